/*
 * Turns pointer events into press, release and click signals, scales the node while it is held and
 * tints the target graphic when the button's own switch is off. pressed_ links the steps:
 * OnPointerDown sets it, and Unpress, reached by release, disabling or switching off, clears it
 * and restores the scale.
 */
#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace vt {

void Button::Awake() {
    if (!target_) target_ = GetNode()->GetComponent<Graphic>();
}

void Button::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) Unpress();
    ApplyTint();
}

bool Button::IsInteractable() const {
    if (!interactable_) return false;
    for (const Node* n = GetNode(); n; n = n->Parent())
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->Interactable()) return false;
    return true;
}

void Button::ApplyTint() {
    if (!target_) return;
    // tinted_ ensures that baseColor_ is read only from an untinted graphic, so the tint is never
    // multiplied in twice.
    if (!interactable_ && !tinted_) {
        baseColor_ = target_->GetColor();
        target_->SetColor(baseColor_ * disabledTint);
        tinted_ = true;
    } else if (interactable_ && tinted_) {
        target_->SetColor(baseColor_);
        tinted_ = false;
    }
}

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    restScale_ = GetNode()->LocalScale();
    if (pressScale != 1) GetNode()->SetLocalScale(restScale_ * pressScale);
    onPress.Invoke();
}

void Button::Unpress() {
    if (!pressed_) return;
    pressed_ = false;
    if (pressScale != 1) GetNode()->SetLocalScale(restScale_);
}

void Button::OnPointerUp(PointerEventData&) {
    // Read before Unpress clears it. A button disabled or switched off while held has already lost
    // the flag and sends no onRelease.
    const bool was = pressed_;
    Unpress();
    if (was) onRelease.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnDisable() { Unpress(); }

}  // namespace vt

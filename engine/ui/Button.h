#pragma once
// A pressable control: press, release and click signals, an interactable switch (greys the
// target graphic), and a small scale-down while pressed.
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventSystem.h"

namespace vt {

class Graphic;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    Signal<> onClick;
    Signal<> onPress;
    Signal<> onRelease;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    // Scale while pressed (1 = none).
    float pressScale = 0.94f;
    // Multiplied into the target graphic's colour when not interactable.
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.6f};
    void SetTargetGraphic(Graphic* g) { target_ = g; }

    // Simulates a click (keyboard, tests).
    void Click();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    void ApplyTint();
    void Unpress();
    bool interactable_ = true;
    bool pressed_ = false;
    Vec2 restScale_{1, 1};
    Graphic* target_ = nullptr;
    Color baseColor_{};
    bool tinted_ = false;
};

}  // namespace vt

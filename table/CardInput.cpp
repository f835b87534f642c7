/*
 * Turns pointer events on table objects into callbacks and card movement. The press, release and
 * click handlers run the callbacks set on them. The drag pair works by steps: the press stores the
 * pointer in the units of DragSpace, each drag event measures the movement from the stored point
 * and moves that point on, and CardDrag adds the movement to every card in the table's
 * SelectedCardsList.
 */
#include "table/CardInput.h"

#include "engine/core/Node.h"
#include "engine/ui/UiSystem.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"
#include "table/TableServices.h"

namespace vantile {

void ButtonPress::OnPointerDown(vt::PointerEventData&) {
    if (!IsEnable) return;
    if (IsAutoScale) GetNode()->SetLocalScale(PressScale);
    if (OnPointerDownEvent) OnPointerDownEvent();
}

void ButtonRelease::OnPointerUp(vt::PointerEventData& e) {
    if (!IsEnable) return;
    if (IsAutoScale) GetNode()->SetLocalScale(ReleaseScale);
    if (OnPointerUpEvent) OnPointerUpEvent();
    if (!DragAction) return;
    if (!e.dragging) {
        DragAction(0);
    } else {
        DragAction(e.position.x > e.pressPosition.x ? -1 : 1);
    }
}

void DoubleClickButton::OnPointerClick(vt::PointerEventData&) { OnBtnClick(); }

void DoubleClickButton::OnBtnClick() {
    TableServices::Get().ClosePromotion();
    if (clickOrNot) {
        clickOrNot = false;
        // With a wait of 0.3 s, a second click 0.2 s after the first finds about 0.1 s left and
        // runs the actions. The flag is already cleared, so a third click counts as a first one.
        if (clickCheckTime > 0)
            for (const auto& action : OnDoubleClick)
                if (action) action();
        return;
    }
    clickOrNot = true;
    clickCheckTime = CheckDoubleTime;
}

void DoubleClickButton::Update(float dt, float) {
    if (!clickOrNot) return;
    clickCheckTime -= dt;
    // Once the wait has run out the next click is a first click again.
    if (clickCheckTime <= 0) clickOrNot = false;
}

const vt::Node* ButtonDrag::DragSpace() const {
    // The canvas's own units: the dragged object itself moves, so its space would drift.
    const vt::Node* root = GetNode();
    while (root->Parent()) root = root->Parent();
    return root;
}

vt::Vec2 ButtonDrag::PointerInDesignUnits(vt::Vec2 screenPixel) const {
    return vt::UiSystem::ScreenToLocal(DragSpace(), screenPixel);
}

const vt::Node* CardDrag::DragSpace() const {
    NewGamePage* table = NewGamePage::Instance();
    if (table && table->View().SelectListStorageTransform) return table->View().SelectListStorageTransform;
    return ButtonDrag::DragSpace();
}

void ButtonDrag::OnPointerDown(vt::PointerEventData& e) { startDragPos = PointerInDesignUnits(e.position); }

void ButtonDrag::OnDrag(vt::PointerEventData& e) {
    const vt::Vec2 now = PointerInDesignUnits(e.position);
    if (!IsEnable) {
        // The stored point follows the pointer even while dragging is off. Otherwise switching
        // IsEnable on in mid-drag would make the cards jump by the whole distance missed.
        startDragPos = now;
        return;
    }
    if (OnDragEvent) OnDragEvent();
    const vt::Vec2 delta = now - startDragPos;
    startDragPos = now;
    OnDragDelta(delta);
}

void CardDrag::OnDragDelta(vt::Vec2 delta) {
    if (!Card) return;
    Card->PlayerDrag = true;
    NewGamePage* table = NewGamePage::Instance();
    if (!table) return;
    for (PokerCard* held : table->SelectedCardsList)
        held->SetCurrentPosition(held->CurrentPosition() + vt::Vec3(delta));
}

// IsEnable is not asked here, so a card whose dragging is switched off still reports its release.
void CardDrag::OnPointerUp(vt::PointerEventData&) {
    if (Card && Card->OnCardReleaseAction) Card->OnCardReleaseAction(Card);
}

}  // namespace vantile

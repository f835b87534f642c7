#pragma once
// The input reporters of the table's objects: a press reporter (every card face), a release
// reporter (the places' backgrounds), a drag reporter that follows the pointer in the table's
// design units, the card's own drag reporter, which carries the held run with the finger and
// reports the release, and the double-tap detector of the table's background.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"

namespace vantile {

class PokerCard;

// On pointer down, while IsEnable: scales its object to PressScale when IsAutoScale, then calls
// OnPointerDownEvent.
class ButtonPress : public vt::Component, public vt::IPointerDownHandler {
public:
    bool IsEnable = true;
    bool IsAutoScale = true;
    float PressScale = 1.1f;
    std::function<void()> OnPointerDownEvent;

    void OnPointerDown(vt::PointerEventData& e) override;

protected:
    bool WantsUpdate() const override { return false; }
};

// On pointer up, while IsEnable: scales its object to ReleaseScale when IsAutoScale, calls
// OnPointerUpEvent, then DragAction (when set) with -1 for a drag that ended to the right of where
// it began, 1 for one that ended to the left or level, 0 when the pointer was not dragged.
class ButtonRelease : public vt::Component, public vt::IPointerDownHandler, public vt::IPointerUpHandler {
public:
    bool IsEnable = true;
    bool IsAutoScale = true;
    float ReleaseScale = 1;
    std::function<void()> OnPointerUpEvent;
    std::function<void(int)> DragAction;

    // Takes the press, so that the release comes back here.
    void OnPointerDown(vt::PointerEventData&) override {}
    void OnPointerUp(vt::PointerEventData& e) override;

protected:
    bool WantsUpdate() const override { return false; }
};

// Two clicks within CheckDoubleTime seconds run the OnDoubleClick actions; a third click starts a
// new wait.
class DoubleClickButton : public vt::Component, public vt::IPointerClickHandler {
public:
    float CheckDoubleTime = 0.3f;
    std::vector<std::function<void()>> OnDoubleClick;
    float clickCheckTime = 0.3f;
    bool clickOrNot = false;

    void OnBtnClick();
    void OnPointerClick(vt::PointerEventData& e) override;

protected:
    void Update(float dt, float unscaledDt) override;
};

// Records the pointer on press; on each drag event, while IsEnable, calls OnDragEvent, then
// OnDragDelta with the movement since the previous event, in the design units of the canvas. The
// flag, not the component's own switch, turns it off: a press must still find it, so that the
// run this very press picks up follows the finger.
class ButtonDrag : public vt::Component, public vt::IPointerDownHandler, public vt::IDragHandler {
public:
    bool IsEnable = true;
    std::function<void()> OnDragEvent;
    vt::Vec2 startDragPos;

    void OnPointerDown(vt::PointerEventData& e) override;
    void OnDrag(vt::PointerEventData& e) override;

protected:
    virtual void OnDragDelta(vt::Vec2 delta) { (void)delta; }
    // The node whose units the delta is in; it must not move with the drag. The canvas's root
    // unless told otherwise.
    virtual const vt::Node* DragSpace() const;
    bool WantsUpdate() const override { return false; }

private:
    vt::Vec2 PointerInDesignUnits(vt::Vec2 screenPixel) const;
};

// The drag reporter of a card face: dragging marks the card dragged and moves every held card by
// the movement; the release calls the card's release action.
class CardDrag : public ButtonDrag, public vt::IPointerUpHandler {
public:
    PokerCard* Card = nullptr;

    void OnPointerUp(vt::PointerEventData& e) override;

protected:
    // The held cards' container: the play area may be drawn larger than the canvas's units.
    const vt::Node* DragSpace() const override;
    void OnDragDelta(vt::Vec2 delta) override;
};

}  // namespace vantile

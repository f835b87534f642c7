#pragma once
// Turns the primary pointer into UI events. A press goes to the nearest handler above the
// topmost raycast target; moving beyond the drag threshold starts a drag on the nearest drag
// handler; the release goes to the pressed object, and a click follows when the release is over
// the same object and no other object took the drag.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vt {

class Node;
class Input;

struct PointerEventData {
    Vec2 position;  // game-screen pixels, y down
    Vec2 pressPosition;
    Vec2 delta;                    // since the previous event
    Node* pointerPress = nullptr;  // the node that took the press
    Node* pointerDrag = nullptr;   // the node that takes the drag
    Node* pointerCurrentRaycast = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    // The position in a node's local space.
    Vec2 LocalPosition(const Node* node) const;
    Vec2 LocalDelta(const Node* node) const;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Told when the press starts, before any drag (scroll views stop their inertia).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
// The selected object (an input field being edited) hears when another press happens.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

class EventSystem {
public:
    static EventSystem& Instance();
    static void Reset();

    // Dispatches this frame's pointer events.
    void Process(const Input& input);
    bool enabled = true;
    float dragThresholdPixels = 10;

    Node* Selected() const { return selected_.Get(); }
    void SetSelected(Node* node);
    bool IsPointerOverUi() const { return pressed_; }
    // The data of the press in progress (valid while the pointer is held).
    const PointerEventData& Current() const { return data_; }

private:
    void Down(Vec2 p);
    void Move(Vec2 p);
    void Up(Vec2 p);

    PointerEventData data_;
    Weak<Node> press_, drag_, click_;
    Weak<Node> selected_;
    bool pressed_ = false;
};

}  // namespace vt

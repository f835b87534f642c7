/*
 * Turns the frame's pointer samples into handler calls on UI nodes. Down raycasts and fixes the
 * press, click and drag nodes for the whole gesture; Move and Up work from those, and Up raycasts
 * again to decide on the click. The nodes are held weakly because a handler may destroy them
 * between steps. One PointerEventData is filled in along the way and handed to the pointer
 * handlers.
 */
#include "engine/ui/EventSystem.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Singletons.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace vt {
namespace {

std::unique_ptr<EventSystem>& Slot() {
    static std::unique_ptr<EventSystem> s;
    return s;
}

// The nearest node from n upwards with a live component implementing T.
template <class T>
Node* FindHandler(Node* n, T** out = nullptr) {
    // Begins with n itself, and a null n gives null, so a raycast that missed needs no special
    // case. A node whose matching components are all disabled is passed over.
    for (; n; n = n->Parent()) {
        for (auto& c : n->Components()) {
            if (auto* h = dynamic_cast<T*>(c.get()); h && c->IsActiveAndEnabled()) {
                if (out) *out = h;
                return n;
            }
        }
    }
    return nullptr;
}

// Calls every live handler of type T on the node (a node may hold several components).
template <class T, class F>
void Execute(Node* n, F&& f) {
    if (!n) return;
    Weak<Node> alive = n;
    const size_t count = n->Components().size();
    // The count taken up front leaves out components added by handlers, and the size is read again
    // in case some were removed. The alive test must precede that read, as a handler may have
    // destroyed the node.
    for (size_t i = 0; i < count && alive && i < n->Components().size(); ++i) {
        Component* c = n->Components()[i].get();
        if (auto* h = dynamic_cast<T*>(c); h && c->IsActiveAndEnabled()) f(*h);
    }
}

}  // namespace

Vec2 PointerEventData::LocalPosition(const Node* node) const {
    return UiSystem::ScreenToLocal(node, position);
}

Vec2 PointerEventData::LocalDelta(const Node* node) const {
    // Converts two points and subtracts, which cancels the node's origin. If a node maps x to (x -
    // 100) / 2, position 160 with delta 20 gives 30 - 20 = 10, while converting 20 directly would
    // give -40.
    return UiSystem::ScreenToLocal(node, position) - UiSystem::ScreenToLocal(node, position - delta);
}

EventSystem& EventSystem::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<EventSystem>();
        Singletons::Track(&EventSystem::Reset);
    }
    return *Slot();
}

// Also drops the selection and any press in progress. References from Instance must not be kept
// across this call.
void EventSystem::Reset() { Slot().reset(); }

void EventSystem::SetSelected(Node* node) {
    Node* old = selected_.Get();
    if (old == node) return;
    // Stored before the old node is told, so OnDeselect already sees the new selection.
    selected_ = node;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::Process(const Input& input) {
    for (const PointerSample& s : input.PointerEvents()) {
        switch (s.phase) {
            case PointerPhase::Down:
                Down(s.position);
                break;
            case PointerPhase::Move:
                Move(s.position);
                break;
            case PointerPhase::Up:
                Up(s.position);
                break;
        }
    }
}

void EventSystem::Down(Vec2 p) {
    // Blocks new presses only; one already in progress still moves and ends normally.
    if (!enabled) return;
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = p;
    pressed_ = true;
    Graphic* hit = UiSystem::Raycast(p);
    Node* target = hit ? hit->GetNode() : nullptr;
    data_.pointerCurrentRaycast = target;
    // A press elsewhere ends the editing of the selected field.
    if (selected_ && (!target || (target != selected_.Get() && !target->IsChildOf(selected_.Get()))))
        SetSelected(nullptr);
    // The searches are independent: a button inside a scroll view can take the press and click
    // while the scroll view takes the drag.
    Node* downNode = FindHandler<IPointerDownHandler>(target);
    Node* clickNode = FindHandler<IPointerClickHandler>(target);
    // A node that handles only clicks still counts as pressed, though it gets no OnPointerDown.
    press_ = downNode ? downNode : clickNode;
    click_ = clickNode;
    drag_ = FindHandler<IDragHandler>(target);
    data_.pointerPress = press_.Get();
    data_.pointerDrag = drag_.Get();
    data_.eligibleForClick = true;
    if (Node* d = drag_.Get())
        Execute<IInitializePotentialDragHandler>(d, [&](auto& h) { h.OnInitializePotentialDrag(data_); });
    if (downNode) Execute<IPointerDownHandler>(downNode, [&](auto& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(Vec2 p) {
    if (!pressed_) return;
    data_.delta = p - data_.position;
    data_.position = p;
    Node* drag = drag_.Get();
    if (!drag) return;
    if (!data_.dragging) {
        // Measured from the press, so slow movement adds up. With a threshold of 10 and a press at
        // (0,0), a move to (6,0) does nothing; (6,8) has length 10 and starts the drag with delta
        // (6,8), not (0,8).
        if ((p - data_.pressPosition).Length() < dragThresholdPixels) return;
        data_.dragging = true;
        // A drag taken by another object cancels the pressed object's click.
        if (Node* press = press_.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data_); });
            // Skipped when one node takes both press and drag, so that node can still be clicked
            // after dragging.
            data_.eligibleForClick = false;
            // Keeps Up from sending a second OnPointerUp.
            press_.Reset();
            data_.pointerPress = nullptr;
        }
        // The first drag step covers the whole way from the press.
        data_.delta = p - data_.pressPosition;
        Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(data_); });
    }
    // Read again because OnBeginDrag may have destroyed the node. The starting move sends OnDrag
    // too, with the same delta.
    if ((drag = drag_.Get())) Execute<IDragHandler>(drag, [&](auto& h) { h.OnDrag(data_); });
}

void EventSystem::Up(Vec2 p) {
    if (!pressed_) return;
    if (p != data_.position) {
        // This last step reaches the up, click and end-drag handlers but sends no OnDrag.
        data_.delta = p - data_.position;
        data_.position = p;
    } else {
        data_.delta = {};
    }
    // Cleared before the handlers run, so IsPointerOverUi is already false inside them.
    pressed_ = false;
    Graphic* hit = UiSystem::Raycast(p);
    Node* over = hit ? hit->GetNode() : nullptr;
    data_.pointerCurrentRaycast = over;
    Node* press = press_.Get();
    if (press) Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data_); });
    // Compares handler nodes, not the graphics hit: pressing a button's label and releasing on its
    // icon is still a click.
    Node* clickNow = FindHandler<IPointerClickHandler>(over);
    if (Node* click = click_.Get(); click && data_.eligibleForClick && clickNow == click)
        Execute<IPointerClickHandler>(click, [&](auto& h) { h.OnPointerClick(data_); });
    if (Node* drag = drag_.Get(); drag && data_.dragging)
        Execute<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(data_); });
    // Cleared last, so the up and click handlers can tell that the release ends a drag.
    data_.dragging = false;
    press_.Reset();
    drag_.Reset();
    click_.Reset();
}

}  // namespace vt

#pragma once
// A scrolled content node inside a viewport: dragged by the pointer (or the mouse wheel), with
// inertia, and either elastic (pulled past an edge it springs back), clamped or unlimited.
// The content is a direct child of the viewport.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventSystem.h"

namespace vt {

class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    void SetContent(Node* content) { content_ = content; }
    Node* Content() const { return content_.Get(); }
    // Defaults to this node.
    void SetViewport(Node* viewport) { viewport_ = viewport; }
    Node* Viewport() const;

    bool horizontal = false;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    float wheelStep = 60;             // design units per wheel notch
    Signal<Vec2> onValueChanged;

    // 0 = content at its start (left/top), 1 = at its end, per axis.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool Dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void Update(float dt, float unscaledDt) override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    // How far the content must move to be back inside the allowed range.
    Vec2 Offset(Vec2 extraMove) const;
    void SetContentPosition(Vec2 p);

    Weak<Node> content_;
    Weak<Node> viewport_;
    Vec2 velocity_{};
    Vec2 dragStartContent_{};
    Vec2 dragStartPointer_{};
    Vec2 prevPosition_{};
    bool dragging_ = false;
};

}  // namespace vt

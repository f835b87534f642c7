/*
 * Moves a content node under a viewport by drag, wheel, inertia and edge correction. Drag events
 * place the content directly, while Update samples its velocity; after the release Update coasts
 * on that velocity or springs back to the edge. Offset is the shared edge rule, and
 * SetContentPosition applies the moves and raises onValueChanged. Methods that use the content's
 * bounds need content_ set, so the entry points test it first.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace vt {
namespace {

// Overshoot grows ever more slowly and stays below the view size. Pulling 100 past the edge of a
// 200-unit view gives (1 - 1/1.275) * 200, about 43; the sign follows the input.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True once the step reaches or passes the target; landing exactly on it with no velocity
    // prevents oscillation.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

Node* ScrollView::Viewport() const { return viewport_ ? viewport_.Get() : GetNode(); }

ScrollView::Bounds ScrollView::ViewBounds() const {
    const Rect r = Viewport()->LocalRect();
    return {r.Min(), r.Max()};
}

// Content corners are scaled and then moved into the parent's space, which is compared directly
// with the viewport's own space. Rotation plays no part.
ScrollView::Bounds ScrollView::ContentBounds() const {
    Node* c = content_.Get();
    const Rect r = c->LocalRect();
    const Vec2 p = c->LocalPosition();
    const Vec2 s = c->LocalScale();
    Bounds b{p + r.Min().Scale(s), p + r.Max().Scale(s)};
    // Content smaller than the view behaves as if it filled it, from its top-left corner.
    const Bounds v = ViewBounds();
    if (b.max.x - b.min.x < v.max.x - v.min.x) b.max.x = b.min.x + (v.max.x - v.min.x);
    if (b.max.y - b.min.y < v.max.y - v.min.y) b.min.y = b.max.y - (v.max.y - v.min.y);
    return b;
}

// Returns the shift that closes any gap between content and view edges once the content has moved
// by extra. With a view from 0 to 100 and content from 20 to 220, x gives -20. Content is never
// smaller than the view here, so an axis cannot have gaps at both ends.
Vec2 ScrollView::Offset(Vec2 extra) const {
    Vec2 off{};
    if (movementType == Movement::Unrestricted) return off;
    const Bounds v = ViewBounds();
    Bounds c = ContentBounds();
    c.min += extra;
    c.max += extra;
    if (horizontal) {
        if (c.min.x > v.min.x)
            off.x = v.min.x - c.min.x;
        else if (c.max.x < v.max.x)
            off.x = v.max.x - c.max.x;
    }
    if (vertical) {
        if (c.max.y < v.max.y)
            off.y = v.max.y - c.max.y;
        else if (c.min.y > v.min.y)
            off.y = v.min.y - c.min.y;
    }
    return off;
}

void ScrollView::SetContentPosition(Vec2 p) {
    Node* c = content_.Get();
    Vec2 cur = c->LocalPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    // Update calls this each frame while not dragging, so an unchanged position must not raise the
    // event.
    if (p == cur) return;
    c->SetLocalPosition(p);
    onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollView::NormalizedPosition() const {
    if (!content_) return {};
    const Bounds v = ViewBounds(), c = ContentBounds();
    const float spanX = (c.max.x - c.min.x) - (v.max.x - v.min.x);
    const float spanY = (c.max.y - c.min.y) - (v.max.y - v.min.y);
    const float nx = spanX > 0 ? (v.min.x - c.min.x) / spanX : 0;
    // Measured downwards from the top: 0 aligns the tops, 1 the bottoms. Content 300 tall in a
    // 100-unit view with its top 50 above gives 50/200 = 0.25. Elastic overshoot can leave the 0
    // to 1 range.
    const float ny = spanY > 0 ? (c.max.y - v.max.y) / spanY : 0;
    return {nx, ny};
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
    if (!content_) return;
    const Bounds v = ViewBounds(), c = ContentBounds();
    const float spanX = (c.max.x - c.min.x) - (v.max.x - v.min.x);
    const float spanY = (c.max.y - c.min.y) - (v.max.y - v.min.y);
    Vec2 p = content_->LocalPosition();
    // Bounds shift one to one with the position, so the wanted edge minus the current edge is the
    // distance to move.
    if (spanX > 0) p.x += (v.min.x - spanX * n.x) - c.min.x;
    if (spanY > 0) p.y += (v.max.y + spanY * n.y) - c.max.y;
    velocity_ = {};
    SetContentPosition(p);
}

void ScrollView::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollView::OnBeginDrag(PointerEventData& e) {
    if (!content_) return;
    dragging_ = true;
    dragStartContent_ = content_->LocalPosition();
    // Anchored at the press, not at the point where the threshold was crossed, so the content
    // catches up with the pointer.
    dragStartPointer_ = UiSystem::ScreenToLocal(Viewport(), e.pressPosition);
    prevPosition_ = dragStartContent_;
}

void ScrollView::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content_) return;
    const Vec2 pointer = UiSystem::ScreenToLocal(Viewport(), e.position);
    // Computed from the drag's start each time, so rubber-band resistance does not build up
    // between events.
    Vec2 pos = dragStartContent_ + (pointer - dragStartPointer_);
    const Vec2 off = Offset(pos - content_->LocalPosition());
    pos += off;
    if (movementType == Movement::Elastic) {
        const Bounds v = ViewBounds();
        // The position already sits at the edge, and off points back inwards, so subracting the
        // damped amount lets the content past the edge by that much.
        if (off.x != 0) pos.x -= RubberDelta(off.x, v.max.x - v.min.x);
        if (off.y != 0) pos.y -= RubberDelta(off.y, v.max.y - v.min.y);
    }
    SetContentPosition(pos);
}

void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::Update(float, float dt) {
    if (!content_) return;
    // The velocity sample below divides by dt.
    if (dt <= 0) return;
    const Input& in = Input::Instance();
    if (in.Wheel() != 0 && !dragging_) {
        const Vec2 local = UiSystem::ScreenToLocal(Viewport(), in.PointerPosition());
        if (Viewport()->LocalRect().Contains(local)) {
            Vec2 step{0, -in.Wheel() * wheelStep};
            if (!vertical) step = {in.Wheel() * wheelStep, 0};
            Vec2 p = content_->LocalPosition() + step;
            // The wheel stops at the edges, even with elastic movement.
            p += Offset(p - content_->LocalPosition());
            velocity_ = {};
            SetContentPosition(p);
        }
    }
    Vec2 pos = content_->LocalPosition();
    if (!dragging_) {
        const Vec2 off = Offset({});
        Vec2 v = velocity_;
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? pos.x : pos.y;
            float& vel = axis == 0 ? v.x : v.y;
            const float o = axis == 0 ? off.x : off.y;
            if (movementType == Movement::Elastic && o != 0) {
                p = SmoothDamp(p, p + o, vel, elasticity, dt);
                if (std::abs(vel) < 1) vel = 0;
            } else if (inertia) {
                // The rate is the share of speed kept per second, independent of frame rate: 0.25
                // over half a second leaves half. Speeds under 1 snap to zero so that coasting
                // ends.
                vel *= std::pow(decelerationRate, dt);
                if (std::abs(vel) < 1) vel = 0;
                p += vel * dt;
            } else {
                vel = 0;
            }
        }
        velocity_ = v;
        if (movementType == Movement::Clamped) pos += Offset(pos - content_->LocalPosition());
        SetContentPosition(pos);
    } else if (inertia) {
        const Vec2 newVel = (pos - prevPosition_) / dt;
        // Blends a fifth of the way to the new sample at dt 0.02, so one jerky frame does not
        // decide the release speed.
        velocity_ = Vec2::Lerp(velocity_, newVel, std::min(1.f, dt * 10));
    }
    prevPosition_ = content_->LocalPosition();
}

}  // namespace vt

/*
 * Changes the scale of its own node a little each frame, either as an endless pulse between two
 * bounds or as a nudge lasting two updates.
 */
#include "table/Effects.h"

#include "engine/core/Node.h"

namespace vantile {

void ScaleEff::Init(float maxScale, float minScale, float speed, bool enable) {
    MaxScale = maxScale;
    MinScale = minScale;
    ScaleSpeed = speed;
    IsEnable = enable;
    SetEnabled(enable);
}

// The third argument is the delay here but the speed in the other overload, which leaves any delay
// still running untouched.
void ScaleEff::Init(float maxScale, float minScale, float delay, float speed) {
    MaxScale = maxScale;
    MinScale = minScale;
    ScaleSpeed = speed;
    delay_ = delay;
    IsEnable = true;
    SetEnabled(true);
}

void ScaleEff::Update(float dt, float) {
    if (!IsEnable) return;
    if (delay_ > 0) {
        delay_ -= dt;
        return;
    }
    vt::Node* n = GetNode();
    vt::Vec2 s = n->LocalScale();
    const float step = ScaleSpeed * dt;
    if (growing_) {
        s.x += step;
        s.y += step;
        // Only x is tested, and after the step, so the scale can pass a bound by up to one step:
        // 0.004 at speed 0.2 and 0.02 s a frame.
        if (s.x >= MaxScale) growing_ = false;
    } else {
        s.x -= step;
        s.y -= step;
        if (s.x <= MinScale) growing_ = true;
    }
    n->SetLocalScale(s);
}

void CardSpecialScale::Update(float, float) {
    if (step_ >= 2) return;
    GetNode()->SetLocalScale(step_ == 0 ? localScale * 1.01f : localScale);
    ++step_;
}

}  // namespace vantile

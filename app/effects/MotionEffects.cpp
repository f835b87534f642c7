/*
 * Moves nodes by small repeated motions. The two wiggling effects count a random wait down in
 * Update, start a shared tween sequence, and draw the next wait when it completes, so the wait and
 * the wiggle never overlap. The spin and the bob instead advance a little each frame on scaled
 * time.
 */
#include "app/effects/MotionEffects.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/Shortcuts.h"

namespace vantile {

namespace {

// The two delays may come in either order (RotateEffect's defaults are 2 and 1).
float DrawWait(float a, float b) { return vt::Random::Range(std::min(a, b), std::max(a, b)); }

// Interface motion runs on unscaled time.
vt::Sequence Wiggle(vt::Node* node) {
    vt::Sequence s = vt::NewSequence();
    s.Append(vt::DoRotate(node, kWiggleAngle, kWiggleLeg))
        .Append(vt::DoRotate(node, 0.f, kWiggleLeg))
        .SetUnscaled()
        .SetTarget(node);
    return s;
}

}  // namespace

void RotateEffect::Start() { wait_ = DrawWait(DelayMin, DelayMax); }

void RotateEffect::Update(float, float unscaledDt) {
    // Switching EnableEffect off freezes the wait where it is; a wiggle already running still
    // plays to its end.
    if (!EnableEffect || wiggle_.IsActive()) return;
    wait_ -= unscaledDt;
    if (wait_ > 0) return;
    wiggle_ = Wiggle(GetNode());
    wiggle_.OnComplete([this] { wait_ = DrawWait(DelayMin, DelayMax); });
}

// The completion callback holds this component's pointer, so the sequence must not outlive it.
void RotateEffect::OnDestroy() { wiggle_.Kill(); }

void ShakeEffect::Start() { wait_ = DrawWait(DelayMin, DelayMax); }

void ShakeEffect::Update(float, float unscaledDt) {
    if (wiggle_.IsActive()) return;
    wait_ -= unscaledDt;
    if (wait_ > 0) return;
    GetNode()->SetLocalScale(ScaleIntial);
    if (!IsRotate) {
        // Without a wiggle there is no completion callback to draw the next wait, so it is drawn
        // here.
        wait_ = DrawWait(DelayMin, DelayMax);
        return;
    }
    wiggle_ = Wiggle(GetNode());
    wiggle_.OnComplete([this] { wait_ = DrawWait(DelayMin, DelayMax); });
}

void ShakeEffect::OnDestroy() { wiggle_.Kill(); }

// Begins at the node's present rotation, so the first frame does not jump.
void RotateXYZ::Start() { angles_ = {0, 0, GetNode()->Rotation()}; }

void RotateXYZ::Update(float dt, float) {
    const float k = Speed * dt;
    angles_ = angles_ + vt::Vec3(RotateV3.x * k, RotateV3.y * k, RotateV3.z * k);
    GetNode()->SetRotation(angles_.z);
}

void UpAndDownEffect::Intial(vt::Vec2 position, float speed, float range, float shift, int direction) {
    origin_ = position;
    speed_ = speed;
    range_ = range;
    direction_ = direction == -1 ? -1 : 1;
    placed_ = true;
    // The magnitude keeps the clamp's bounds in order when range is negative. With range 30, a
    // shift of 50 becomes 30.
    const float r = std::abs(range);
    GetNode()->SetLocalPosition({position.x, position.y + std::clamp(shift, -r, r)});
}

void UpAndDownEffect::Start() {
    // After Intial the node may stand off its origin by the shift, so its position must not be
    // taken as the origin.
    if (!placed_) origin_ = GetNode()->LocalPosition();
    placed_ = true;
}

void UpAndDownEffect::Update(float dt, float) {
    vt::Node* n = GetNode();
    vt::Vec2 p = n->LocalPosition();
    const float end = origin_.y + range_ * static_cast<float>(direction_);
    p.y += speed_ * dt * static_cast<float>(direction_);
    if ((direction_ > 0 && p.y >= end) || (direction_ < 0 && p.y <= end)) {
        // The overshoot is dropped, so it cannot build up. With origin 0, range 100 and speed 100,
        // a 0.05 s frame from y = 98 reaches 103, is set to 100 and turns down.
        p.y = end;
        direction_ = -direction_;
    }
    n->SetLocalPosition(p);
}

}  // namespace vantile

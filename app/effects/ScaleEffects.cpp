/*
 * Moves a node's scale or a picture's alpha a little on each update, with the time step setting
 * the distance. The pulses keep only a direction flag and read the current value back from the
 * node or graphic, so a change made elsewhere carries into the next step. The direction turns once
 * a bound is reached or passed, and the value is not clamped, so it can overshoot by part of a
 * step.
 */
#include "app/effects/ScaleEffects.h"

#include "engine/ui/UiSystem.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"

namespace vantile {

void ScaleEff::Init(float maxScale, float minScale, float speed, bool enable) {
    MaxScale = maxScale;
    MinScale = minScale;
    ScaleSpeed = speed;
    IsEnable = enable;
    SetEnabled(enable);
}

// Here the third argument is the delay and the fourth the speed, while the overload ending in a
// bool takes the speed third.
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
    if (HoldWhenCovered && vt::UiSystem::Covered(GetNode())) return;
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
        // Only x is tested; y takes the same steps, so a difference between the two stays
        // constant.
        if (s.x >= MaxScale) growing_ = false;
    } else {
        s.x -= step;
        s.y -= step;
        if (s.x <= MinScale) growing_ = true;
    }
    n->SetLocalScale(s);
}

void BreathEffect::SetEnable(bool canshow) {
    GetNode()->SetLocalScale(1.f);
    growing_ = true;
    showEffect = canshow;
}

void BreathEffect::Update(float dt, float) {
    if (!showEffect) return;
    vt::Node* n = GetNode();
    vt::Vec2 s = n->LocalScale();
    const float step = growing_ ? ScaleSpeed * dt : -ScaleSpeed * dt;
    s.x += step;
    s.y += step;
    if (growing_ && s.x >= MaxScale) growing_ = false;
    if (!growing_ && s.x <= MinScale) growing_ = true;
    n->SetLocalScale(s);
}

void ColorAlphaEff::Init(float maxScale, float minScale, float delay, float speed) {
    MaxScale = maxScale;
    MinScale = minScale;
    delay_ = delay;
    ScaleSpeed = speed;
}

void ColorAlphaEff::Start() {
    if (!TargetImage) TargetImage = GetNode()->GetComponent<vt::Graphic>();
}

// MaxScale and MinScale are alpha bounds here. A ScaleSpeed of 255 changes alpha by 1 in a second,
// and 51 by 0.2.
void ColorAlphaEff::Update(float dt, float) {
    vt::Graphic* image = TargetImage.Get();
    if (!image) return;
    if (delay_ > 0) {
        delay_ -= dt;
        return;
    }
    // The speed is in steps of a byte of alpha per second.
    const float step = ScaleSpeed * dt / 255.f;
    float a = image->Alpha();
    if (growing_) {
        a += step;
        if (a >= MaxScale) growing_ = false;
    } else {
        a -= step;
        if (a <= MinScale) growing_ = true;
    }
    image->SetAlpha(a);
}

void CardSpecialScale::Update(float, float) {
    if (step_ >= 2) return;
    // Both frames set the scale from localScale, not from the node's current scale, so repeated
    // nudges do not add up.
    GetNode()->SetLocalScale(step_ == 0 ? localScale * 1.01f : localScale);
    ++step_;
}

}  // namespace vantile

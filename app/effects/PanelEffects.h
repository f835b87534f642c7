#pragma once
// A panel's pop-in and the removal of short-lived objects.
#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace vantile {

// On start (and on StartEffect): the scale jumps to InitScale and grows to TargetScale over
// StayTime with UseEase, whatever the game's time scale; then callback runs once and is cleared.
class OpenPanelEffect : public vt::Component {
public:
    float InitScale = 0.f;
    float TargetScale = 1.f;
    float StayTime = 0.5f;
    vt::Ease UseEase = vt::Ease::OutBack;
    std::function<void()> callback;

    void StartEffect();
    bool Playing() const { return pop_.IsActive(); }

protected:
    void Start() override { StartEffect(); }
    void OnDestroy() override { pop_.Kill(); }
    bool WantsUpdate() const override { return false; }

private:
    vt::Tween pop_;
};

// Destroys its node DestroyTime seconds after it starts.
class AutoDestroyElement : public vt::Component {
public:
    float DestroyTime = 3.f;

protected:
    void Update(float dt, float unscaledDt) override;

private:
    float elapsed_ = 0;
    bool gone_ = false;
};

}  // namespace vantile

#pragma once
// Small motions that draw the eye: a wiggle now and then, a steady spin, a bob up and down.
// Waits are drawn from the world's random generator, so a seeded run repeats.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace vantile {

// The wiggle both effects below play: to -20 degrees in 0.2 s and back to 0 in the next 0.2 s.
inline constexpr float kWiggleAngle = -20.f;
inline constexpr float kWiggleLeg = 0.2f;

// While EnableEffect: wait a random time between the two delays, wiggle, and again.
class RotateEffect : public vt::Component {
public:
    bool EnableEffect = true;
    float DelayMin = 2.f;
    float DelayMax = 1.f;

    bool Wiggling() const { return wiggle_.IsActive(); }
    float Wait() const { return wait_; }

protected:
    void Start() override;
    void Update(float dt, float unscaledDt) override;
    void OnDestroy() override;

private:
    float wait_ = 0;
    vt::Sequence wiggle_;
};

// Wait a random time between DelayMin and DelayMax, set the scale to ScaleIntial and, when
// IsRotate, wiggle; and again.
class ShakeEffect : public vt::Component {
public:
    float DelayMin = 4.f;
    float DelayMax = 6.f;
    float ScaleIntial = 1.f;
    bool IsRotate = true;

    bool Wiggling() const { return wiggle_.IsActive(); }
    float Wait() const { return wait_; }

protected:
    void Start() override;
    void Update(float dt, float unscaledDt) override;
    void OnDestroy() override;

private:
    float wait_ = 0;
    vt::Sequence wiggle_;
};

// A steady spin: the angles grow by RotateV3 x Speed degrees per second from those at the start.
// The table is flat, so only z (the axis facing the player) is drawn; x and y are kept for those
// who read Angles().
class RotateXYZ : public vt::Component {
public:
    vt::Vec3 RotateV3{0, 0, 0};
    float Speed = 200.f;

    vt::Vec3 Angles() const { return angles_; }

protected:
    void Start() override;
    void Update(float dt, float unscaledDt) override;

private:
    vt::Vec3 angles_;
};

// Bobbing: y moves at `speed` towards origin.y + range (going up) or origin.y - range (going
// down) and turns back at each end; x stays.
class UpAndDownEffect : public vt::Component {
public:
    // Origin, speed, range, a start offset from the origin (within the range) and the first
    // direction (1 up, -1 down; anything else is up).
    void Intial(vt::Vec2 position, float speed, float range, float shift, int direction);

    float Speed() const { return speed_; }
    float Range() const { return range_; }
    int Direction() const { return direction_; }
    vt::Vec2 Origin() const { return origin_; }

protected:
    void Start() override;
    void Update(float dt, float unscaledDt) override;

private:
    float speed_ = 100.f;
    float range_ = 100.f;
    int direction_ = 1;
    vt::Vec2 origin_{};
    bool placed_ = false;
};

}  // namespace vantile

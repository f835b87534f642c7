#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the progress of its value.
// The usual closed forms; Back eases take an overshoot (1.70158 unless told otherwise).
namespace vt {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuint,
    OutQuint,
    InOutQuint,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// t is clamped to [0, 1]; the result is exactly 0 at 0 and 1 at 1 for every ease.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace vt

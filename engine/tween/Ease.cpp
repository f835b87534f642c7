/*
 * Computes easing curves as closed formulas of progress t, with no state. Ends are answered before
 * the switch, so the formulas only see values between 0 and 1. The InOut forms squeeze the In
 * curve into the first half and the Out curve into the second, meeting at 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace vt {
namespace {

// Four arcs of one parabola, each shifted to its own low point: 0, 0.75, 0.9375 and 0.984375.
// Neighbouring arcs meet at 1; at t = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow5(float x) { return x * x * x * x * x; }

}  // namespace

float EaseValue(Ease ease, float t, float s) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 2 - 2 * t;
            return 1 - u * u * u / 2;
        }
        case Ease::InQuint:
            return Pow5(t);
        case Ease::OutQuint:
            return 1 - Pow5(1 - t);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * Pow5(t) : 1 - Pow5(2 - 2 * t) / 2;
        case Ease::InBack:
            // Dips below 0 before rising: with s = 1.70158, t = 0.5 gives about -0.088. Callers
            // must accept values outside 0..1.
            return (s + 1) * t * t * t - s * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // The larger overshoot makes up for the halved output; with the default, t = 0.25
            // gives about -0.1.
            const float c = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2 * t;
                return u * u * ((c + 1) * u - c) / 2;
            }
            const float u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // For example t = 0.25 gives (1 - OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about
            // 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

}  // namespace vt

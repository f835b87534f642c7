#include "engine/ui/Canvas.h"

#include <algorithm>

namespace vt {

float CanvasScaler::ScaleFactor(float w, float h) const {
    if (followScreenShape) return ScaleFactorFor(w, h, h >= w);
    const float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
    // Custom references keep the same rule: match the side that keeps the reference on screen.
    if (referenceResolution != Vec2{720, 1280} && referenceResolution != Vec2{1280, 720})
        return std::min(sx, sy);
    return ScaleFactorFor(w, h, IsPortraitReference());
}

float CanvasScaler::ScaleFactorFor(float w, float h, bool portrait) {
    if (w <= 0 || h <= 0) return 1;
    const float ratio = std::max(w, h) / std::min(w, h);
    if (portrait) return ratio < 1.7f ? h / 1280.f : w / 720.f;
    return ratio > 1.9f ? h / 720.f : w / 1280.f;
}

}  // namespace vt

#pragma once
// Canvases: a root canvas maps its design units onto the screen; a nested canvas with
// overrideSorting draws (and takes input) at its own sorting order, above or below the others.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vt {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    // Only meaningful on nested canvases; root canvases always sort by their own order.
    bool overrideSorting = false;

protected:
    bool WantsUpdate() const override { return false; }
};

// Scales a root canvas to the screen. The reference is 720 x 1280 (portrait) or 1280 x 720
// (landscape). A portrait canvas matches the screen's height on wide screens (long side / short
// side below 1.7) and its width otherwise; a landscape canvas matches the height on long screens
// (ratio above 1.9) and its width otherwise. So one design unit is 1 / ratio pixels with the
// ratio of the pointer rule: 1280/H, 720/W, 720/H or 1280/W.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{720, 1280};
    // Take 720 x 1280 or 1280 x 720 from the screen's own shape (loading screen, tools).
    bool followScreenShape = false;
    bool IsPortraitReference() const { return referenceResolution.y >= referenceResolution.x; }
    // Pixels per design unit for a screen of this size.
    float ScaleFactor(float screenWidth, float screenHeight) const;
    static float ScaleFactorFor(float screenWidth, float screenHeight, bool portraitReference);
    // Design units per pixel (the pointer rule's ratio).
    static float DesignRatio(float screenWidth, float screenHeight, bool portrait) {
        return 1.f / ScaleFactorFor(screenWidth, screenHeight, portrait);
    }

protected:
    bool WantsUpdate() const override { return false; }
};

// Clips the drawing and the input of its subtree to its rect (axis-aligned).
class RectMask : public Component {
protected:
    bool WantsUpdate() const override { return false; }
};

}  // namespace vt

#pragma once
// The device screen as the game sees it, in pixels, and the platform's rotation rules.
// On desktop the window stands in for the device: its shape is the device's orientation. While
// the rules forbid the window's family (portrait/landscape), the game keeps its current shape,
// letterboxed inside the window, and sees the new shape once the rules allow it.
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace vt {

enum class ScreenOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

class Screen {
public:
    static Screen& Instance();
    static void Reset();  // tests

    // The game's screen size in pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool IsPortraitShape() const { return height_ >= width_; }
    // Where the game's screen lies in the output (window or headless surface), in output pixels.
    Rect Viewport() const { return viewport_; }
    float ViewportScale() const { return viewportScale_; }

    // The output (window drawable or surface) changed size.
    void SetOutputSize(int width, int height);
    int OutputWidth() const { return outW_; }
    int OutputHeight() const { return outH_; }

    // Rotation rules.
    ScreenOrientation RequestedOrientation() const { return requested_; }
    void SetRequestedOrientation(ScreenOrientation o);
    // The current definite orientation (never AutoRotation); Unknown before the first size.
    ScreenOrientation CurrentOrientation() const;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    void SetAutorotate(bool portrait, bool upsideDown, bool left, bool right);

    // Output pixel (window coordinates in drawable pixels) to game-screen pixel.
    Vec2 OutputToScreen(Vec2 p) const;

    // Raised when the game's screen size changes (rotation or resize).
    Signal<int, int>& OnSizeChanged() { return sizeChanged_; }

private:
    bool FamilyAllowed(bool portrait) const;
    void Recompute();

    int outW_ = 720, outH_ = 1280;
    int width_ = 720, height_ = 1280;
    Rect viewport_{0, 0, 720, 1280};
    float viewportScale_ = 1;
    ScreenOrientation requested_ = ScreenOrientation::AutoRotation;
    Signal<int, int> sizeChanged_;
};

}  // namespace vt

/*
 * Fits the game's screen into an output of any shape under the rotation rules. The setters store
 * their input and call Recompute, which settles screen size, viewport and scale together.
 * OutputToScreen undoes that viewport mapping for a point.
 */
#include "engine/platform/Screen.h"

#include <memory>

#include "engine/core/Singletons.h"

namespace vt {
namespace {
std::unique_ptr<Screen>& Slot() {
    static std::unique_ptr<Screen> s;
    return s;
}
}  // namespace

Screen& Screen::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<Screen>();
        Singletons::Track(&Screen::Reset);
    }
    return *Slot();
}

// References taken from Instance() dangle after this; the next call builds a new Screen with
// default values and tracks it again.
void Screen::Reset() { Slot().reset(); }

void Screen::SetOutputSize(int width, int height) {
    // At least 1, so the scale stays above zero and OutputToScreen can divide by it.
    outW_ = width > 0 ? width : 1;
    outH_ = height > 0 ? height : 1;
    Recompute();
}

void Screen::SetRequestedOrientation(ScreenOrientation o) {
    requested_ = o;
    Recompute();
}

void Screen::SetAutorotate(bool portrait, bool upsideDown, bool left, bool right) {
    autorotateToPortrait = portrait;
    autorotateToPortraitUpsideDown = upsideDown;
    autorotateToLandscapeLeft = left;
    autorotateToLandscapeRight = right;
    Recompute();
}

ScreenOrientation Screen::CurrentOrientation() const {
    return IsPortraitShape() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

bool Screen::FamilyAllowed(bool portrait) const {
    switch (requested_) {
        case ScreenOrientation::Portrait:
        case ScreenOrientation::PortraitUpsideDown:
            return portrait;
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight:
            return !portrait;
        case ScreenOrientation::AutoRotation:
        case ScreenOrientation::Unknown:
            break;
    }
    return portrait ? (autorotateToPortrait || autorotateToPortraitUpsideDown)
                    : (autorotateToLandscapeLeft || autorotateToLandscapeRight);
}

void Screen::Recompute() {
    const int oldW = width_, oldH = height_;
    const bool outPortrait = outH_ >= outW_;
    // With neither family allowed (AutoRotation and all four flags off) the output's shape is
    // taken as it is.
    if (FamilyAllowed(outPortrait) || !FamilyAllowed(!outPortrait)) {
        width_ = outW_;
        height_ = outH_;
        viewport_ = {0, 0, static_cast<float>(outW_), static_cast<float>(outH_)};
        viewportScale_ = 1;
    } else {
        // Keep the current family: the previous shape if it is of that family, else its
        // transpose, fitted into the output.
        int w = oldW, h = oldH;
        // Swapped only when the old shape is of the refused family: 1280x720 becomes 720x1280 once
        // only portrait is allowed.
        if ((h >= w) == outPortrait) std::swap(w, h);
        // A 720x1280 screen in a 1280x720 output gets scale min(1.78, 0.5625) = 0.5625 and a
        // 405x720 viewport starting at x 437.5.
        const float s = std::min(static_cast<float>(outW_) / w, static_cast<float>(outH_) / h);
        viewportScale_ = s;
        const float vw = w * s, vh = h * s;
        viewport_ = {(outW_ - vw) / 2, (outH_ - vh) / 2, vw, vh};
        width_ = w;
        height_ = h;
    }
    // Raised last, so listeners already see the new viewport and scale.
    if (width_ != oldW || height_ != oldH) sizeChanged_.Invoke(width_, height_);
}

Vec2 Screen::OutputToScreen(Vec2 p) const {
    return {(p.x - viewport_.x) / viewportScale_, (p.y - viewport_.y) / viewportScale_};
}

}  // namespace vt

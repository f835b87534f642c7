#include <gtest/gtest.h>

#include "media/look/Canvas.h"

namespace vantile::look {
namespace {

// A blurred silhouette is half strong at the shape's edge and fades with distance, the same
// whether it was computed at full or reduced resolution.
TEST(LookCanvas, ShadowsFadeAwayFromTheEdge) {
    for (float blur : {1.f, 4.f, 8.f}) {
        vt::Bitmap b(200, 200);
        Canvas c(b, 1);
        c.Shadow(Path().Rect(60, 60, 80, 80), Hex(0x000000), blur);
        auto alpha = [&](int x) { return b.At(x, 100)[3] / 255.f; };
        EXPECT_NEAR(alpha(100), 1, 0.02f) << blur;
        const int s = static_cast<int>(blur);
        EXPECT_NEAR((alpha(139) + alpha(140)) / 2, 0.5f, 0.05f) << blur;
        EXPECT_NEAR((alpha(139 + s) + alpha(140 + s)) / 2, 0.16f, 0.05f) << blur;
        EXPECT_LT(alpha(140 + static_cast<int>(3.5f * blur) + 1), 0.02f) << blur;
    }
}

}  // namespace
}  // namespace vantile::look

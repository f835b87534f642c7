/*
 * Draws shapes whose area is known by formula and compares the summed pixel coverage with it, then
 * checks single pixels where the geometry gives an exact answer. Paths and stroke outlines become
 * coverage masks; the blending checks use hand-made masks, so they do not depend on the
 * rasterizer. Within the compositing test the steps share one bitmap, so the erase step needs the
 * pixels painted before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "engine/raster/Mask.h"
#include "engine/raster/Paint.h"
#include "engine/raster/Path.h"

namespace vt::raster {
namespace {

// Coverage is the filled share of each pixel, so the sum is an area in square pixels.
float Sum(const Mask& m) { return std::accumulate(m.a.begin(), m.a.end(), 0.f); }

// The shapes drawn into this area lie wholly inside it, so clipping takes nothing from the sums.
const IRect kBig{-10, -10, 300, 300};

TEST(Raster, FilledShapesCoverTheirArea) {
    struct Case {
        const char* what;
        Path path;
        float area;
    };
    // The overlapping squares span x 0 to 30, so 30 * 20 = 600 and not 800. The rounded rectangle
    // loses 100 - 25 * pi at each corner, about 85.8 in all, leaving 1114.2.
    const std::vector<Case> cases = {
        {"whole-pixel rectangle", Path().Rect(10, 10, 20, 30), 600},
        {"fractional rectangle", Path().Rect(10.25f, 10.5f, 20.5f, 30.25f), 20.5f * 30.25f},
        {"circle", Path().Circle(60, 60, 25), vt::kPi * 25 * 25},
        {"ring", Path().Circle(60, 60, 25).Circle(60, 60, 15, true), vt::kPi * (625 - 225)},
        {"two overlapping squares count once", Path().Rect(0, 0, 20, 20).Rect(10, 0, 20, 20), 600},
        {"a hole outside any fill cuts nothing", Path().Rect(0, 0, 20, 20).Rect(40, 40, 10, 10, true), 400},
        {"rounded rectangle", Path().RoundRect(0, 0, 40, 30, 10), 40 * 30 - (4 - vt::kPi) * 100},
    };
    for (const Case& c : cases) {
        const Mask m = Rasterize(c.path, {}, kBig);
        EXPECT_NEAR(Sum(m), c.area, c.area * 0.004f) << c.what;
        for (float v : m.a) ASSERT_TRUE(v >= 0 && v <= 1) << c.what;
    }
}

TEST(Raster, CoverageIsExactInsideAndOutsideAndAtEdges) {
    const Mask m = Rasterize(Path().Rect(10.5f, 10, 20, 10), {}, kBig);
    EXPECT_FLOAT_EQ(m.At(20, 15), 1);
    EXPECT_FLOAT_EQ(m.At(5, 15), 0);
    EXPECT_FLOAT_EQ(m.At(20, 25), 0);
    EXPECT_NEAR(m.At(10, 15), 0.5f, 1e-4f);  // half the pixel is inside
    EXPECT_NEAR(m.At(30, 15), 0.5f, 1e-4f);
    const Mask ring = Rasterize(Path().Circle(60, 60, 25).Circle(60, 60, 15, true), {}, kBig);
    EXPECT_FLOAT_EQ(ring.At(60, 60), 0);
    EXPECT_FLOAT_EQ(ring.At(60, 40), 1);
}

// Large pictures are drawn in bands; a band must produce exactly the rows of the whole.
TEST(Raster, BandsMatchTheWholePicture) {
    Path p;
    p.Circle(50, 50, 40).Star(50, 50, 30, 12, 5, 0, true);
    const Mask whole = Rasterize(p, {}, {0, 0, 100, 100});
    for (int y0 : {0, 17, 33, 50, 81}) {
        // A band keeps picture coordinates: At takes the same y for the band and the whole.
        const Mask band = Rasterize(p, {}, {0, y0, 100, 19});
        for (int y = y0; y < std::min(100, y0 + 19); ++y) {
            for (int x = 0; x < 100; ++x) ASSERT_NEAR(band.At(x, y), whole.At(x, y), 1e-4f) << x << "," << y;
        }
    }
}

TEST(Raster, StrokeCoversItsWidth) {
    const auto outline = StrokeOutline(Flatten(Path().MoveTo(10, 20).LineTo(90, 20), {}), 4, false);
    const Mask m = Rasterize(outline, kBig);
    // 80 long and 4 wide with nothing added at the ends. The line fills y 18 to 22, so rows 18 and
    // 21 are full and row 23 is empty.
    EXPECT_NEAR(Sum(m), 80 * 4, 1);
    EXPECT_FLOAT_EQ(m.At(50, 18), 1);
    EXPECT_FLOAT_EQ(m.At(50, 21), 1);
    EXPECT_FLOAT_EQ(m.At(50, 23), 0);
    // A polyline with a sharp bend keeps its joint filled.
    const auto bent =
        StrokeOutline(Flatten(Path().MoveTo(10, 10).LineTo(50, 50).LineTo(90, 10), {}), 6, true);
    // This pixel lies under both arms of the bend; the overlap must count once and stay at 1.
    EXPECT_FLOAT_EQ(Rasterize(bent, kBig).At(50, 49), 1);
}

TEST(Raster, CompositingKeepsStraightAlpha) {
    vt::Bitmap b(4, 1);
    Mask full{0, 0, 4, 1, {1, 1, 1, 1}};
    // Half-transparent red onto nothing stays pure red at half alpha.
    Composite(b, Mask{0, 0, 1, 1, {1}}, Hex(0xFF0000, 0.5f));
    EXPECT_EQ(b.At(0, 0)[0], 255);
    EXPECT_EQ(b.At(0, 0)[1], 0);
    EXPECT_NEAR(b.At(0, 0)[3], 128, 1);
    // Half-transparent red onto opaque blue mixes them, opaque.
    Composite(b, Mask{1, 0, 1, 1, {1}}, Hex(0x0000FF));
    Composite(b, Mask{1, 0, 1, 1, {1}}, Hex(0xFF0000, 0.5f));
    EXPECT_NEAR(b.At(1, 0)[0], 128, 1);
    EXPECT_NEAR(b.At(1, 0)[2], 127, 1);
    EXPECT_EQ(b.At(1, 0)[3], 255);
    // Half coverage of an opaque colour is the same as half alpha; erasing removes alpha only.
    Composite(b, Mask{2, 0, 1, 1, {0.5f}}, Hex(0x00FF00));
    EXPECT_NEAR(b.At(2, 0)[3], 128, 1);
    EXPECT_EQ(b.At(2, 0)[1], 255);
    Composite(b, full, Color::White(), 0.5f, Blend::Erase);
    // Erasing at half opacity halves alpha from 255 to about 128 and leaves the mixed red as it
    // was.
    EXPECT_NEAR(b.At(1, 0)[3], 128, 1);
    EXPECT_NEAR(b.At(1, 0)[0], 128, 1);
}

TEST(Raster, GradientsRunBetweenTheirStops) {
    vt::Bitmap b(101, 1);
    // The ends sit on the centres of pixels 0 and 100, so pixel x is at x / 100 of the gradient
    // and pixel 50 is halfway, at 127.5.
    Composite(b, Mask{0, 0, 101, 1, std::vector<float>(101, 1.f)},
              Paint::Linear({0.5f, 0}, {100.5f, 0}, {{0, Hex(0x000000)}, {1, Hex(0xFFFFFF)}}));
    EXPECT_LE(b.At(0, 0)[0], 2);
    EXPECT_NEAR(b.At(50, 0)[0], 128, 2);
    EXPECT_GE(b.At(100, 0)[0], 253);
    for (int x = 1; x <= 100; ++x) ASSERT_GE(b.At(x, 0)[0], b.At(x - 1, 0)[0]);
}

TEST(Raster, DownscalingAveragesWithoutDarkFringes) {
    vt::Bitmap src(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) {
            uint8_t* p = src.At(x, y);
            p[0] = 255;
            p[3] = 255;
        }
    }
    const vt::Bitmap half = Downscale(src, 2, 2);
    EXPECT_EQ(half.At(0, 0)[0], 255);
    EXPECT_EQ(half.At(0, 0)[3], 255);
    EXPECT_EQ(half.At(1, 0)[3], 0);
    // Eight of the sixteen pixels are opaque, so alpha is 255 / 2 = 127.5. Red stays at 255
    // because colour is weighted by alpha; a plain mean would halve it too.
    const vt::Bitmap one = Downscale(src, 1, 1);
    EXPECT_EQ(one.At(0, 0)[0], 255);  // transparent pixels add no black
    EXPECT_NEAR(one.At(0, 0)[3], 128, 1);
}

}  // namespace
}  // namespace vt::raster

#pragma once
// A small anti-aliased vector rasteriser drawing into vt::Bitmap (straight alpha). Paths are
// flattened in pixel space and scan-converted with exact area coverage (signed-area
// accumulation), so edges stay smooth at any size without supersampling.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Bitmap.h"

namespace vantile::look {

using vt::Affine;
using vt::Color;
using vt::Vec2;

// 0xRRGGBB with an alpha.
constexpr Color Hex(uint32_t rgb, float alpha = 1.f) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
}
constexpr Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}
// t = 0 keeps c, t = 1 gives white / black.
constexpr Color Lighten(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
constexpr Color Darken(Color c, float t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}

struct IRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    IRect Intersect(const IRect& o) const;
};

// Contours of lines and curves. Every contour is filled as a union with the others, except the
// ones marked as holes, which cut out what lies beneath them in the same path.
class Path {
  public:
    Path& MoveTo(float x, float y);
    Path& LineTo(float x, float y);
    Path& QuadTo(float cx, float cy, float x, float y);
    Path& CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    Path& Close();
    // Marks the contour being built (or the last one) as a hole.
    Path& Hole();

    Path& Rect(float x, float y, float w, float h, bool hole = false);
    Path& RoundRect(float x, float y, float w, float h, float r, bool hole = false);
    // Corners given separately: top-left, top-right, bottom-right, bottom-left.
    Path& RoundRect4(float x, float y, float w, float h, float tl, float tr, float br, float bl,
                     bool hole = false);
    Path& Ellipse(float cx, float cy, float rx, float ry, bool hole = false);
    Path& Circle(float cx, float cy, float r, bool hole = false) {
        return Ellipse(cx, cy, r, r, hole);
    }
    Path& Polygon(const std::vector<Vec2>& points, bool hole = false);
    // A star of n points; rotation in degrees, 0 puts the first point straight up.
    Path& Star(float cx, float cy, float outer, float inner, int n, float rotationDeg = 0,
               bool hole = false);
    // A circular arc from a0 to a1 (degrees, 0 = +x, clockwise on screen since y grows down) as a
    // continuation of the current contour (or a new one).
    Path& ArcTo(float cx, float cy, float r, float a0Deg, float a1Deg);
    // A ring segment (thick arc) as a closed contour, optionally with round ends.
    Path& ArcBand(float cx, float cy, float r, float width, float a0Deg, float a1Deg,
                  bool roundEnds = false);

    Path& Append(const Path& other, const Affine& m = {});
    Path Transformed(const Affine& m) const;
    bool Empty() const { return contours_.empty(); }

    enum class Op : uint8_t { Line, Quad, Cubic };
    struct Segment {
        Op op;
        Vec2 p[3];
    };
    struct Contour {
        Vec2 start;
        std::vector<Segment> segments;
        bool hole = false;
        bool closed = false;
    };
    const std::vector<Contour>& Contours() const { return contours_; }

  private:
    Contour& Current();
    std::vector<Contour> contours_;
    Vec2 last_{};
    bool open_ = false;
};

// A coverage map (0..1) over a rectangle of bitmap pixels.
struct Mask {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<float> a;
    bool Empty() const { return w <= 0 || h <= 0; }
    float At(int px, int py) const;  // bitmap coordinates; 0 outside
};

// One contour flattened to pixel space.
struct Polyline {
    std::vector<Vec2> points;
    bool hole = false;
    bool closed = false;
};

// Scan-converts a path, mapped to pixels by toPixels, into a mask clipped to `clip`.
Mask Rasterize(const Path& path, const Affine& toPixels, const IRect& clip);
Mask Rasterize(const std::vector<Polyline>& lines, const IRect& clip);
// The path's contours flattened to pixel space with the curve tolerance used for filling.
std::vector<Polyline> Flatten(const Path& path, const Affine& toPixels);
// The outline of a stroke along flattened contours: a quad per segment and round joins (and round
// caps when asked), all filled as one union.
std::vector<Polyline> StrokeOutline(const std::vector<Polyline>& lines, float widthPx,
                                    bool roundCaps);
// Gaussian-like blur (three box passes) growing the mask by the blur's reach.
Mask Blur(const Mask& m, float sigmaPx, const IRect& clip);
Mask Offset(Mask m, int dx, int dy);
Mask Rotate180(const Mask& m, int pivotX2, int pivotY2);  // pivot given doubled, in pixels
// Resamples a mask to a new size with area filtering (origin kept).
Mask Resample(const Mask& m, int newW, int newH);
// Tight box of the coverage above a threshold; empty when none.
IRect InkBox(const Mask& m, float threshold = 0.02f);

struct GradientStop {
    float t;
    Color color;
};

// Solid colour or a gradient; gradient geometry is in pixel space.
struct Paint {
    enum class Kind : uint8_t { Solid, Linear, Radial } kind = Kind::Solid;
    Color color{};
    std::vector<GradientStop> stops;
    Vec2 p0{}, p1{};  // linear: start and end; radial: centre and (rx, ry)
    Paint() = default;
    Paint(Color c) : color(c) {}  // NOLINT: a colour is a paint
    static Paint Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops);
    static Paint Radial(Vec2 centre, float rx, float ry, std::vector<GradientStop> stops);
    Color At(float px, float py) const;
};

enum class Blend : uint8_t { Normal, Erase };

// Composites a paint through a mask into the bitmap.
void Composite(vt::Bitmap& target, const Mask& mask, const Paint& paint, float opacity = 1,
               Blend blend = Blend::Normal, const IRect* clip = nullptr);
// Source-over of one straight-alpha colour into a pixel.
inline uint8_t ToByte(float v) {
    return static_cast<uint8_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.f + 0.5f);
}
inline void BlendPixel(uint8_t* dst, float r, float g, float b, float a) {
    if (a <= 0) return;
    if (a >= 0.999f) {
        dst[0] = ToByte(r);
        dst[1] = ToByte(g);
        dst[2] = ToByte(b);
        dst[3] = 255;
        return;
    }
    constexpr float inv255 = 1.f / 255.f;
    if (dst[3] == 255) {
        const float k = (1 - a) * inv255;
        dst[0] = ToByte(r * a + dst[0] * k);
        dst[1] = ToByte(g * a + dst[1] * k);
        dst[2] = ToByte(b * a + dst[2] * k);
        return;
    }
    const float da = dst[3] * inv255;
    const float k = da * (1 - a);
    const float oa = a + k;
    if (oa <= 1e-6f) return;
    const float io = 1.f / oa;
    dst[0] = ToByte((r * a + dst[0] * inv255 * k) * io);
    dst[1] = ToByte((g * a + dst[1] * inv255 * k) * io);
    dst[2] = ToByte((b * a + dst[2] * inv255 * k) * io);
    dst[3] = ToByte(oa);
}

// Draws src into the destination rectangle (pixels) with filtering suited to the scale; rotate180
// turns it half a turn. Premultiplied filtering keeps transparent edges clean.
void DrawBitmap(vt::Bitmap& target, const vt::Bitmap& src, float dx, float dy, float dw, float dh,
                float opacity = 1, bool rotate180 = false, bool plainBilinear = false);
// Box-filtered copy at a new size.
vt::Bitmap Downscale(const vt::Bitmap& src, int w, int h);

}  // namespace vantile::look

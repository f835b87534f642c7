#pragma once
// Paints (solid colours and gradients) composited through masks into bitmaps with straight
// alpha, and bitmaps drawn into bitmaps.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/raster/Mask.h"
#include "engine/resources/Bitmap.h"

namespace vt::raster {

// 0xRRGGBB with an alpha.
constexpr Color Hex(uint32_t rgb, float alpha = 1.f) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
}
constexpr Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
// t = 0 keeps c, t = 1 gives white / black.
constexpr Color Lighten(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
constexpr Color Darken(Color c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }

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
inline uint8_t ToByte(float v) { return static_cast<uint8_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.f + 0.5f); }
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

}  // namespace vt::raster

/*
 * Turns a paint and a coverage mask into pixels of a straight-alpha bitmap, and resamples one
 * bitmap into another. Composite clips the work to a box, picks a colour function for the paint's
 * kind and hands both to CompositeBox, which blends or erases pixel by pixel. Gradients are first
 * baked into a table by PreparedPaint, using Paint::At as the single definition of their colours.
 * DrawBitmap averages whole blocks for exact reductions and otherwise takes bilinear samples; both
 * routes sum alpha-weighted colour and finish in BlendPixel.
 */
#include "engine/raster/Paint.h"

#include <algorithm>
#include <cmath>

namespace vt::raster {
namespace {

// Near-zero alpha carries no usable colour, so it yields transparent black instead of dividing by
// almost nothing.
Color Unpremultiply(float r, float g, float b, float a) {
    if (a <= 1e-6f) return {0, 0, 0, 0};
    return {r / a, g / a, b / a, a};
}

}  // namespace

// ---- Paint and compositing ----

Paint Paint::Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
    Paint p;
    p.kind = Kind::Linear;
    p.p0 = from;
    p.p1 = to;
    p.stops = std::move(stops);
    return p;
}

Paint Paint::Radial(Vec2 centre, float rx, float ry, std::vector<GradientStop> stops) {
    Paint p;
    p.kind = Kind::Radial;
    p.p0 = centre;
    // Radii are divisors in At and Composite, so they are kept above zero here.
    p.p1 = {std::max(rx, 1e-3f), std::max(ry, 1e-3f)};
    p.stops = std::move(stops);
    return p;
}

// Stops must be sorted by ascending t, because the end checks and the search both rely on it.
Color Paint::At(float px, float py) const {
    // A solid paint that has stops takes the first stop's colour, not the color field; a gradient
    // without stops falls back to color.
    if (kind == Kind::Solid || stops.empty()) return stops.empty() ? color : stops.front().color;
    float t;
    if (kind == Kind::Linear) {
        const Vec2 d = p1 - p0;
        const float len2 = std::max(d.SqrLength(), 1e-6f);
        // Projects the point onto the gradient line. From (10,0) to (30,0), a point at x = 15
        // gives 5 * 20 / 400 = 0.25.
        t = ((px - p0.x) * d.x + (py - p0.y) * d.y) / len2;
    } else {
        // Scaling each axis by its radius makes t = 1 fall exactly on the ellipse.
        const float dx = (px - p0.x) / p1.x, dy = (py - p0.y) / p1.y;
        t = std::sqrt(dx * dx + dy * dy);
    }
    if (t <= stops.front().t) return stops.front().color;
    if (t >= stops.back().t) return stops.back().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        // The first stop at or past t closes the interval. With stops at 0.2 and 0.6, t = 0.3
        // blends a quarter of the way. Two stops sharing a position give a hard edge.
        if (t <= stops[i].t) {
            const float span = std::max(stops[i].t - stops[i - 1].t, 1e-6f);
            return Color::Lerp(stops[i - 1].color, stops[i].color, (t - stops[i - 1].t) / span);
        }
    }
    return stops.back().color;
}

namespace {

// Gradients are looked up in a table over their span; linear ones step along a row.
constexpr int kLut = 1024;

// Holds a reference to the paint, so it must not outlive it. For a solid or stopless paint the
// table stays empty and Look must not be called.
struct PreparedPaint {
    const Paint& paint;
    std::vector<Color> lut;
    float t0 = 0, tScale = 1;  // stops span mapped onto the table
    explicit PreparedPaint(const Paint& p) : paint(p) {
        if (p.kind == Paint::Kind::Solid || p.stops.empty()) return;
        t0 = p.stops.front().t;
        const float span = std::max(p.stops.back().t - t0, 1e-6f);
        // Using kLut - 1 intervals puts the first entry on the first stop and the last entry on
        // the last stop.
        tScale = static_cast<float>(kLut - 1) / span;
        lut.resize(kLut);
        // A linear copy running from (0,0) to (1,0) makes At(x, 0) evaluate t = x, so one loop
        // fills the table for radial paints too.
        Paint probe = p;
        probe.kind = Paint::Kind::Linear;
        probe.p0 = {0, 0};
        probe.p1 = {1, 0};
        for (int i = 0; i < kLut; ++i)
            lut[static_cast<size_t>(i)] = probe.At(t0 + static_cast<float>(i) / tScale, 0);
    }
    const Color& Look(float t) const {
        // Rounds to the nearest entry: with stops spanning 0 to 1, t = 0.25 gives 255.75, hence
        // entry 256. Clamping the index extends the end colours beyond the stops.
        const int i = static_cast<int>((t - t0) * tScale + 0.5f);
        return lut[static_cast<size_t>(std::clamp(i, 0, kLut - 1))];
    }
};

}  // namespace

namespace {

// Source-over with straight alpha; colour channels given in 0..255.
inline void Over(uint8_t* px, float r, float g, float b, float a) {
    if (a >= 0.999f) {
        px[0] = static_cast<uint8_t>(r + 0.5f);
        px[1] = static_cast<uint8_t>(g + 0.5f);
        px[2] = static_cast<uint8_t>(b + 0.5f);
        px[3] = 255;
    } else if (px[3] == 255) {
        // Over an opaque pixel the result stays opaque, so a plain lerp is enough and alpha is not
        // written. 100 towards 200 at a = 0.25 stores 125.
        px[0] = static_cast<uint8_t>(px[0] + (r - px[0]) * a + 0.5f);
        px[1] = static_cast<uint8_t>(px[1] + (g - px[1]) * a + 0.5f);
        px[2] = static_cast<uint8_t>(px[2] + (b - px[2]) * a + 0.5f);
    } else {
        const float da = px[3] * (1.f / 255.f);
        // k is the part of the old pixel still visible through the new one. Half-transparent over
        // half-transparent gives k = 0.25 and a combined alpha of 0.75, by which the weighted
        // colours are then divided.
        const float k = da * (1 - a);
        const float oa = a + k;
        if (oa <= 1e-6f) return;
        const float io = 1.f / oa;
        px[0] = static_cast<uint8_t>(std::min(255.f, (r * a + px[0] * k) * io + 0.5f));
        px[1] = static_cast<uint8_t>(std::min(255.f, (g * a + px[1] * k) * io + 0.5f));
        px[2] = static_cast<uint8_t>(std::min(255.f, (b * a + px[2] * k) * io + 0.5f));
        px[3] = static_cast<uint8_t>(std::min(255.f, oa * 255.f + 0.5f));
    }
}

// The box must lie inside both the mask and the target, since nothing is bounds-checked here.
// colorAt receives whole bitmap coordinates and runs only for pixels with noticeable coverage.
template <class ColorAt>
void CompositeBox(vt::Bitmap& target, const Mask& mask, const IRect& box, float opacity, Blend blend,
                  ColorAt&& colorAt) {
    for (int y = box.y; y < box.y + box.h; ++y) {
        // Converts bitmap coordinates to a mask index: in a mask 10 wide at x = 5, box.x = 8 on
        // the third row starts at 2 * 10 + 3 = 23.
        const float* row = &mask.a[static_cast<size_t>(y - mask.y) * mask.w + (box.x - mask.x)];
        uint8_t* px = target.At(box.x, y);
        for (int i = 0; i < box.w; ++i, px += 4) {
            const float cov = row[i];
            if (cov <= 1e-4f) continue;
            const Color c = colorAt(box.x + i, y);
            const float a = std::min(1.f, c.a * cov * opacity);
            if (blend == Blend::Erase) {
                // Erasing scales alpha alone and leaves the colour bytes. The paint's own alpha
                // still counts, its colour does not: 200 erased at a = 0.25 becomes 150.
                px[3] = static_cast<uint8_t>(px[3] * (1.f - a) + 0.5f);
            } else if (a > 0) {
                Over(px, std::clamp(c.r, 0.f, 1.f) * 255.f, std::clamp(c.g, 0.f, 1.f) * 255.f,
                     std::clamp(c.b, 0.f, 1.f) * 255.f, a);
            }
        }
    }
}

}  // namespace

void Composite(vt::Bitmap& target, const Mask& mask, const Paint& paint, float opacity, Blend blend,
               const IRect* clip) {
    if (mask.Empty() || target.Empty()) return;
    // This intersection provides the bounds CompositeBox depends on; the optional clip can only
    // shrink it.
    IRect box = IRect{mask.x, mask.y, mask.w, mask.h}.Intersect({0, 0, target.width, target.height});
    if (clip) box = box.Intersect(*clip);
    if (box.Empty()) return;
    if (paint.kind == Paint::Kind::Solid || paint.stops.empty()) {
        // The position is irrelevant in this case, so the colour is evaluated once.
        const Color fixed = paint.At(0, 0);
        CompositeBox(target, mask, box, opacity, blend, [&](int, int) { return fixed; });
        return;
    }
    const PreparedPaint pp(paint);
    if (paint.kind == Paint::Kind::Linear) {
        const Vec2 d = paint.p1 - paint.p0;
        const float len2 = std::max(d.SqrLength(), 1e-6f);
        // Dividing by the squared length up front leaves two multiplications per pixel for the
        // same t as in At. The added 0.5 samples at pixel centres.
        const float kx = d.x / len2, ky = d.y / len2;
        CompositeBox(target, mask, box, opacity, blend, [&](int x, int y) {
            return pp.Look((static_cast<float>(x) + 0.5f - paint.p0.x) * kx +
                           (static_cast<float>(y) + 0.5f - paint.p0.y) * ky);
        });
        return;
    }
    const float ix = 1.f / paint.p1.x, iy = 1.f / paint.p1.y;
    CompositeBox(target, mask, box, opacity, blend, [&](int x, int y) {
        const float rx = (static_cast<float>(x) + 0.5f - paint.p0.x) * ix;
        const float ry = (static_cast<float>(y) + 0.5f - paint.p0.y) * iy;
        return pp.Look(std::sqrt(rx * rx + ry * ry));
    });
}

void DrawBitmap(vt::Bitmap& target, const vt::Bitmap& src, float dx, float dy, float dw, float dh,
                float opacity, bool rotate180, bool plainBilinear) {
    if (src.Empty() || target.Empty() || dw <= 0 || dh <= 0) return;
    // Source pixels per destination pixel: above 1 shrinks, below 1 enlarges.
    const float sx = static_cast<float>(src.width) / dw, sy = static_cast<float>(src.height) / dh;
    const int k = static_cast<int>(std::lround(sx));
    // The block route needs the same whole factor on both axes and a whole-pixel origin, so that
    // blocks line up with target pixels. Drawing 400x200 into 100x50 gives k = 4.
    if (!plainBilinear && !rotate180 && k >= 2 && std::abs(sx - static_cast<float>(k)) < 1e-4f &&
        std::abs(sy - static_cast<float>(k)) < 1e-4f && dx == std::floor(dx) && dy == std::floor(dy)) {
        // Whole-number reductions (previews drawn at a multiple of their size) average blocks.
        const int ox = static_cast<int>(dx), oy = static_cast<int>(dy);
        const int ow = src.width / k, oh = src.height / k;
        const float inv = 1.f / static_cast<float>(k * k * 255);
        // Starting at -oy skips rows that would land above the target; columns are treated
        // likewise.
        for (int y = std::max(0, -oy); y < oh && y + oy < target.height; ++y) {
            for (int x = std::max(0, -ox); x < ow && x + ox < target.width; ++x) {
                float acc[4] = {0, 0, 0, 0};
                for (int j = 0; j < k; ++j) {
                    const uint8_t* p = src.At(x * k, y * k + j);
                    for (int i = 0; i < k; ++i, p += 4) {
                        const float a = p[3];
                        // Weighting by alpha keeps the hidden colour of transparent pixels out of
                        // the average.
                        acc[0] += p[0] * a;
                        acc[1] += p[1] * a;
                        acc[2] += p[2] * a;
                        acc[3] += a;
                    }
                }
                const float a = acc[3] * inv;
                if (a <= 0) continue;
                // The sums hold colour byte times alpha byte, hence the extra 255. One opaque red
                // pixel among three transparent ones gives alpha 0.25 and red still 1.
                const float ia = 1.f / (acc[3] * 255.f);
                BlendPixel(target.At(x + ox, y + oy), acc[0] * ia, acc[1] * ia, acc[2] * ia, a * opacity);
            }
        }
        return;
    }
    // Enough samples per pixel to step at most about one source pixel: a scale of 2.5 takes 3,
    // enlarging takes 1. The small bias stops rounding noise from adding a sample.
    const int nx = plainBilinear ? 1 : std::max(1, static_cast<int>(std::ceil(sx - 1e-3f)));
    const int ny = plainBilinear ? 1 : std::max(1, static_cast<int>(std::ceil(sy - 1e-3f)));
    const IRect box = IRect{static_cast<int>(std::floor(dx)), static_cast<int>(std::floor(dy)),
                            static_cast<int>(std::ceil(dx + dw)) - static_cast<int>(std::floor(dx)),
                            static_cast<int>(std::ceil(dy + dh)) - static_cast<int>(std::floor(dy))}
                          .Intersect({0, 0, target.width, target.height});
    auto texel = [&](int x, int y, float* acc, float w) {
        // Samples outside the source add neither colour nor alpha, so borders fade out rather than
        // repeat the edge.
        if (x < 0 || y < 0 || x >= src.width || y >= src.height) return;
        const uint8_t* p = src.At(x, y);
        const float a = p[3] / 255.f * w;
        acc[0] += p[0] / 255.f * a;
        acc[1] += p[1] / 255.f * a;
        acc[2] += p[2] / 255.f * a;
        acc[3] += a;
    };
    const float inv = 1.f / static_cast<float>(nx * ny);
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            // Pixels whose centre lies outside the destination rectangle are left alone.
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            if (cx < dx || cy < dy || cx > dx + dw || cy > dy + dh) continue;
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < ny; ++j) {
                for (int i = 0; i < nx; ++i) {
                    const float ox =
                        static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / static_cast<float>(nx);
                    const float oy =
                        static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / static_cast<float>(ny);
                    float u = (ox - dx) * sx, v = (oy - dy) * sy;
                    if (rotate180) {
                        u = static_cast<float>(src.width) - u;
                        v = static_cast<float>(src.height) - v;
                    }
                    // Texel centres sit at half coordinates, so u = 2.5 must become 2.0 to hit
                    // texel 2 exactly.
                    u -= 0.5f;
                    v -= 0.5f;
                    // Floor, unlike a cast, sends -0.25 to -1 and keeps the fraction at 0.75,
                    // within 0 to 1.
                    const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
                    const float fu = u - static_cast<float>(u0), fv = v - static_cast<float>(v0);
                    texel(u0, v0, acc, (1 - fu) * (1 - fv) * inv);
                    texel(u0 + 1, v0, acc, fu * (1 - fv) * inv);
                    texel(u0, v0 + 1, acc, (1 - fu) * fv * inv);
                    texel(u0 + 1, v0 + 1, acc, fu * fv * inv);
                }
            }
            const Color c = Unpremultiply(acc[0], acc[1], acc[2], acc[3]);
            BlendPixel(target.At(x, y), c.r, c.g, c.b, c.a * opacity);
        }
    }
}

// Stretches the whole source to the requested size without keeping proportions; sizes below 1 are
// raised to 1.
vt::Bitmap Downscale(const vt::Bitmap& src, int w, int h) {
    vt::Bitmap out(std::max(1, w), std::max(1, h));
    DrawBitmap(out, src, 0, 0, static_cast<float>(out.width), static_cast<float>(out.height));
    return out;
}

}  // namespace vt::raster

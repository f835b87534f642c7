// Table backgrounds. background_0 is a light, neutral picture that the table tints with one of
// five colours; 5-9 are full pictures in portrait and landscape. Smooth fields are evaluated on a
// coarse grid and interpolated, with per-pixel grain on top, to stay cheap at full screen size.
#include <cmath>
#include <cstdint>

#include "media/look/Canvas.h"
#include "media/look/Drawers.h"
#include "media/look/Palette.h"
#include "media/look/Shapes.h"
#include "media/look/ThemeArt.h"

namespace vantile::look {
namespace {

// Paints full-canvas pictures from formulas. What looks random is an integer hash of coordinates
// and fixed seeds, so a given canvas size and scale gives the same picture each time.
// DrawBackground picks a painter by number, DrawThemeBackground by the theme's scene, and the
// preview runs DrawBackground on a larger bitmap and shrinks it. PaintField and Wood write opaque
// pixels straight into the target bitmap within the clip, so they must run before the translucent
// shapes that go on top through the Canvas.
uint32_t Mix32(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// The shift leaves 24 bits, which a float holds exactly, and the division by 2^24 gives a value
// from 0 up to but not including 1. Mixing y with the seed before x joins in keeps (x, y) and (y,
// x) from giving the same value. Negative coordinates wrap as unsigned numbers.
float Hash01(int x, int y, uint32_t seed) {
    return static_cast<float>(
               Mix32(static_cast<uint32_t>(x) * 0x9E3779B1U ^ Mix32(static_cast<uint32_t>(y) + seed)) >> 8) /
           16777216.f;
}

// Per-pixel grain in -1..1: one integer mix per pixel.
inline float Grain(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 0x8DA6B343U ^ static_cast<uint32_t>(y) * 0xD8163841U ^ seed * 0xCB1AB31FU;
    h ^= h >> 15;
    h *= 0x2C1B3C6DU;
    h ^= h >> 12;
    // The low 16 bits map evenly onto the range: 0 gives -1 and 65535 gives 65535 / 32767.5 - 1 =
    // 1.
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.f;
}

// Eases t so that its slope is zero at 0 and at 1; with a plain linear blend the noise would show
// creases along its cell borders. For example 0.25 becomes 0.0625 * 2.5 = 0.156.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// Blends the hashes of the four lattice points around (x, y), so the result stays within 0..1.
// Uses floor rather than a cast because a cast rounds negative coordinates towards zero, which
// would break the pattern there.
float ValueNoise(float x, float y, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    const float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

// Sums octaves of noise, each about twice as fine and half as strong as the one before. Dividing
// by the summed weights (0.5 + 0.25 + 0.125 + 0.0625 = 0.9375 for four) brings the result back to
// 0..1, which is why callers subtract 0.5 to get a centred wobble. Needs at least one octave, or
// it divides zero by zero.
float Fbm(float x, float y, uint32_t seed, int octaves = 4) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += ValueNoise(x, y, seed + static_cast<uint32_t>(o) * 101U) * amp;
        norm += amp;
        // The factor is not exactly 2 and the position is shifted, so the lattice points of
        // successive octaves do not fall on top of each other.
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 5.3f;
        amp *= 0.5f;
    }
    return sum / norm;
}

// Clamps t because callers pass sums that leave 0..1: Vignette reaches 1.2, and the wood tone can
// fall below zero.
Color Lerp3(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.f, 1.f)); }

// Fills the clip with a colour field sampled every `step` pixels (design-unit coordinates passed
// to f) plus per-pixel grain.
template <class F>
void PaintField(Canvas& c, int step, float grain, uint32_t seed, F&& f) {
    vt::Bitmap& bmp = c.Target();
    const IRect clip = c.Clip();
    if (clip.Empty()) return;
    const float unit = c.PixelScale();
    // Grid nodes sit at multiples of step counted from the bitmap's origin, not from the clip, so
    // a picture painted clip by clip samples the same nodes. The extra node gives the last pixel a
    // right neighbour: with a clip from 0, 100 wide, and step 8, gx1 is 13, and pixel 99 falls at
    // 12.4, between nodes 12 and 13.
    const int gx0 = clip.x / step, gx1 = (clip.x + clip.w) / step + 1;
    const int gy0 = clip.y / step, gy1 = (clip.y + clip.h) / step + 1;
    const int gw = gx1 - gx0 + 1, gh = gy1 - gy0 + 1;
    std::vector<Color> grid(static_cast<size_t>(gw) * gh);
    for (int gy = 0; gy < gh; ++gy) {
        for (int gx = 0; gx < gw; ++gx) {
            // Dividing by the pixel scale hands f design units, so the pattern keeps its
            // proportions at any resolution, while the grain below goes by raw pixels.
            grid[static_cast<size_t>(gy) * gw + gx] =
                f(static_cast<float>((gx + gx0) * step) / unit, static_cast<float>((gy + gy0) * step) / unit);
        }
    }
    const float inv = 1.f / static_cast<float>(step);
    std::vector<Color> row(static_cast<size_t>(gw));
    for (int y = clip.y; y < clip.y + clip.h; ++y) {
        const float fy = static_cast<float>(y) * inv - static_cast<float>(gy0);
        // The cap keeps iy + 1 inside the grid, which has at least two rows because gy1 is always
        // greater than gy0.
        const int iy = std::min(static_cast<int>(fy), gh - 2);
        const float ty = fy - static_cast<float>(iy);
        for (int gx = 0; gx < gw; ++gx) {
            // The vertical blend is done once per grid column for each pixel row, which leaves
            // only the horizontal blend for the inner loop.
            row[static_cast<size_t>(gx)] = Color::Lerp(grid[static_cast<size_t>(iy) * gw + gx],
                                                       grid[static_cast<size_t>(iy + 1) * gw + gx], ty);
        }
        uint8_t* px = bmp.At(clip.x, y);
        for (int x = clip.x; x < clip.x + clip.w; ++x, px += 4) {
            const float fx = static_cast<float>(x) * inv - static_cast<float>(gx0);
            const int ix = std::min(static_cast<int>(fx), gw - 2);
            const float tx = fx - static_cast<float>(ix);
            const Color& a = row[static_cast<size_t>(ix)];
            const Color& b = row[static_cast<size_t>(ix) + 1];
            // One grain value goes to all three channels, so it changes the brightness and not the
            // hue. A grain of 0.012 is about 3 steps of 255 either way.
            const float g = grain * Grain(x, y, seed);
            px[0] = ToByte(a.r + (b.r - a.r) * tx + g);
            px[1] = ToByte(a.g + (b.g - a.g) * tx + g);
            px[2] = ToByte(a.b + (b.b - a.b) * tx + g);
            px[3] = 255;
        }
    }
}

// 0 in the middle of the picture, about 1 in the corners; elliptical so it suits both shapes.
float Vignette(float x, float y, float w, float h) {
    // Both offsets run from -1 to 1 across the picture, so the middle of an edge gives 0.5 and a
    // corner 1. The cap at 1.2 matters only for grid nodes that lie beyond the edge.
    const float dx = (x / w - 0.5f) * 2, dy = (y / h - 0.5f) * 2;
    return std::min(1.2f, (dx * dx + dy * dy) * 0.5f);
}

void LightPicture(Canvas& c) {
    const float w = c.Width(), h = c.Height();
    PaintField(c, 8, 0.012f, 11, [&](float x, float y) {
        const float v = Vignette(x, y, w, h);
        const float mottle = (Fbm(x / 160.f, y / 160.f, 3) - 0.5f) * 0.05f;
        const float top = std::max(0.f, 1.f - y / (h * 0.45f)) * 0.04f;
        const float l = std::clamp(0.98f - v * 0.3f + mottle + top, 0.f, 1.f);
        return Color{l, l, l, 1};
    });
}

void Felt(Canvas& c) {
    const float w = c.Width(), h = c.Height();
    const Color centre = Hex(0x2A8A52), edge = Hex(0x0C3F24);
    PaintField(c, 8, 0.035f, 21, [&](float x, float y) {
        const float v = Vignette(x, y, w, h);
        Color col = Lerp3(centre, edge, v * 0.95f);
        // The mottle moves green by up to 0.04 and red and blue by 0.6 of that, so light patches
        // look greener rather than greyer.
        const float m = (Fbm(x / 90.f, y / 90.f, 5) - 0.5f) * 0.08f;
        col = {col.r + m * 0.6f, col.g + m, col.b + m * 0.6f, 1};
        return col;
    });
}

// Reads the sine from a table built on the first call, since Wood needs it for every pixel. The
// table has 4096 steps to a turn and one closing entry, so the last step also has a right
// neighbour to interpolate towards.
inline float FastSin(float x) {
    static const std::vector<float> table = [] {
        std::vector<float> t(4097);
        for (size_t i = 0; i < t.size(); ++i) t[i] = std::sin(static_cast<float>(i) * 2.f * vt::kPi / 4096.f);
        return t;
    }();
    float u = x * (4096.f / (2.f * vt::kPi));
    u -= std::floor(u / 4096.f) * 4096.f;
    const int i = static_cast<int>(u);
    const float f = u - static_cast<float>(i);
    return table[static_cast<size_t>(i)] +
           (table[static_cast<size_t>(i) + 1] - table[static_cast<size_t>(i)]) * f;
}

// Does its own pixel loop instead of using PaintField, because rings, streaks and seams are too
// fine for a grid of 8 pixels. Only the slow noise is sampled coarsely; everything that depends on
// one axis alone is tabled beforehand. DrawBackground and the Maple theme both use it.
void Wood(Canvas& c, bool landscape) {
    vt::Bitmap& bmp = c.Target();
    const IRect clip = c.Clip();
    const float unit = c.PixelScale();
    const float w = c.Width(), h = c.Height();
    constexpr float plank = 144;  // planks run along the long side of the screen
    const Color light = Hex(0xC08850), dark = Hex(0x6E3F1E), gap = Hex(0x2E1A0C);
    // Slowly varying noise on a coarse table keeps the per-pixel work to a few multiplies.
    constexpr int step = 8;
    // The columns cover the whole bitmap from x = 0 while the rows start at the clip. That is why
    // fy subtracts gy0 further down and fx subtracts nothing.
    const int gw = bmp.width / step + 3;
    const int gy0 = clip.y / step, gy1 = (clip.y + clip.h) / step + 2;
    const int gh = gy1 - gy0 + 1;
    std::vector<float> warp(static_cast<size_t>(gw) * gh), tone(static_cast<size_t>(gw) * gh);
    for (int gy = 0; gy < gh; ++gy) {
        for (int gx = 0; gx < gw; ++gx) {
            const float x = static_cast<float>(gx * step) / unit,
                        y = static_cast<float>((gy + gy0) * step) / unit;
            const float along = landscape ? x : y, across = landscape ? y : x;
            // The noise is stretched about four times further along the plank than across it,
            // which makes it read as grain. The warp is 0 to 18 design units and later pushes the
            // rings sideways.
            warp[static_cast<size_t>(gy) * gw + gx] = Fbm(along / 300.f, across / 70.f, 31, 3) * 18.f;
            tone[static_cast<size_t>(gy) * gw + gx] = Fbm(along / 140.f, across / 40.f, 37, 2);
        }
    }
    // Fine streaks across the grain: one noise value per pixel across, shared along the plank.
    const float acrossSpan = landscape ? h : w;
    // The 64 spare entries leave room for the shift of 32 and for the warp added when the table is
    // read.
    const int streakLen = static_cast<int>(acrossSpan * unit) + 64;
    std::vector<float> streak(static_cast<size_t>(streakLen));
    for (int i = 0; i < streakLen; ++i) {
        const float a = static_cast<float>(i) / unit;
        streak[static_cast<size_t>(i)] =
            ValueNoise(a / 1.3f, 0.5f, 53) * 0.45f + ValueNoise(a / 5.f, 1.5f, 59) * 0.55f;
    }
    // Per plank: its own ring frequency and tone, and the slow bend of its rings along it.
    const int planks = static_cast<int>(acrossSpan / plank) + 2;
    const int alongLen = landscape ? bmp.width : bmp.height;
    std::vector<float> freq(static_cast<size_t>(planks)), offset(static_cast<size_t>(planks));
    std::vector<float> bend(static_cast<size_t>(planks) * alongLen);
    for (int p = 0; p < planks; ++p) {
        const float seedA = Hash01(p, 7, 41);
        // The frequency is 0.25 to 0.40 radians per design unit, so rings lie about 25 down to 16
        // units apart, depending on the plank.
        freq[static_cast<size_t>(p)] = 0.25f + 0.15f * seedA;
        offset[static_cast<size_t>(p)] = (Hash01(p, 3, 43) - 0.5f) * 0.3f;
        for (int i = 0; i < alongLen; ++i) {
            // The bend is an angle of up to 2.4 radians, added to the ring's phase as one moves
            // along the plank. The seed shifts where each plank starts on the curve, so neighbours
            // do not bend in step.
            bend[static_cast<size_t>(p) * alongLen + i] =
                FastSin((static_cast<float>(i) / unit + seedA * 900.f) / 110.f) * 2.4f;
        }
    }
    std::vector<float> vignetteX(static_cast<size_t>(bmp.width));
    for (int x = 0; x < bmp.width; ++x) {
        const float d = (static_cast<float>(x) / unit / w - 0.5f) * 2;
        // The vignette is a sum of an x part and a y part, so each is worked out once per column
        // or row and merely added per pixel. The sum and its cap match Vignette.
        vignetteX[static_cast<size_t>(x)] = d * d * 0.5f;
    }
    for (int py = clip.y; py < clip.y + clip.h; ++py) {
        const float fy = static_cast<float>(py) / step - static_cast<float>(gy0);
        const int iy = std::clamp(static_cast<int>(fy), 0, gh - 2);
        const float ty = fy - static_cast<float>(iy);
        const float dvy = (static_cast<float>(py) / unit / h - 0.5f) * 2;
        const float vignetteY = dvy * dvy * 0.5f;
        uint8_t* px = bmp.At(clip.x, py);
        for (int pxi = clip.x; pxi < clip.x + clip.w; ++pxi, px += 4) {
            const float fx = static_cast<float>(pxi) / step;
            const int ix = std::min(static_cast<int>(fx), gw - 2);
            const float tx = fx - static_cast<float>(ix);
            const size_t gi = static_cast<size_t>(iy) * gw + ix;
            const float wv = (warp[gi] * (1 - tx) + warp[gi + 1] * tx) * (1 - ty) +
                             (warp[gi + gw] * (1 - tx) + warp[gi + gw + 1] * tx) * ty;
            const float tv = (tone[gi] * (1 - tx) + tone[gi + 1] * tx) * (1 - ty) +
                             (tone[gi + gw] * (1 - tx) + tone[gi + gw + 1] * tx) * ty;
            const float across = static_cast<float>(landscape ? py : pxi) / unit;
            const int plankIndex = std::min(static_cast<int>(across / plank), planks - 1);
            const float inPlank = across - static_cast<float>(plankIndex) * plank;
            const size_t pi = static_cast<size_t>(plankIndex);
            const float rings = 0.5f + 0.5f * FastSin((inPlank + wv) * freq[pi] +
                                                      bend[pi * alongLen + (landscape ? pxi : py)]);
            // The streaks follow 0.6 of the warp, so they wander with the rings but less. The
            // clamp keeps the index in the table whatever the warp adds.
            const int si = std::clamp(static_cast<int>((across + wv * 0.6f) * unit) + 32, 0, streakLen - 1);
            // The terms together run from about -0.35 to 1.15; Lerp3 cuts off what lies outside
            // 0..1.
            float t = 0.3f + rings * 0.2f + (tv - 0.5f) * 0.55f + offset[pi] +
                      (streak[static_cast<size_t>(si)] - 0.5f) * 0.45f;
            Color col = Lerp3(dark, light, t);
            const float v = std::min(1.2f, vignetteX[static_cast<size_t>(pxi)] + vignetteY);
            const float shade = 1.f - v * 0.45f;
            col = {col.r * shade, col.g * shade, col.b * shade, 1};
            // Dark seams between planks, softened over a couple of pixels.
            const float edgeDist = std::min(inPlank, plank - inPlank) * unit;
            // The distance is in pixels, so the seam stays equally thin at every scale: pure gap
            // colour at the border, half and half at 1.25 pixels, plain wood from 2.5. It comes
            // after the shading, so the gap colour itself is not darkened by the vignette.
            if (edgeDist < 2.5f) col = Color::Lerp(gap, col, edgeDist / 2.5f);
            const float g = Grain(pxi, py, 47) * 0.015f;
            px[0] = ToByte(col.r + g);
            px[1] = ToByte(col.g + g);
            px[2] = ToByte(col.b + g);
            px[3] = 255;
        }
    }
}

void Lattice(Canvas& c) {
    const float w = c.Width(), h = c.Height();
    const Color top = Hex(0x1B4F8F), bottom = Hex(0x0B2446);
    PaintField(c, 8, 0.01f, 51, [&](float x, float y) {
        Color col = Lerp3(top, bottom, y / h);
        // The glow is full in the middle and gone where the vignette reaches 1 / 1.4, about 0.71,
        // so the corners keep the plain gradient.
        const float glow = std::max(0.f, 1.f - Vignette(x, y, w, h) * 1.4f);
        return Color::Lerp(col, Hex(0x2D6FB8), glow * 0.35f);
    });
    // Thin diagonal lines and small diamonds at their crossings.
    const float period = 64;
    Path lines;
    // Starts at -h because a diagonal that begins that far left still crosses the lower left of
    // the picture. Each pass adds two mirrored lines at 45 degrees.
    for (float d = -h; d < w + h; d += period) {
        lines.MoveTo(d, 0).LineTo(d + h, h);
        lines.MoveTo(d + h, 0).LineTo(d, h);
    }
    c.Stroke(lines, 1.2f, WithAlpha(Color::White(), 0.05f), false);
    Path dots;
    for (float y = 0; y <= h + period; y += period / 2) {
        const int row = static_cast<int>(y / (period / 2));
        // Odd rows start half a period in, which staggers the diamonds like the crossings of a
        // diagonal net.
        for (float x = (row % 2) ? period / 2 : 0; x <= w + period; x += period) {
            dots.Polygon({{x, y - 4}, {x + 4, y}, {x, y + 4}, {x - 4, y}});
        }
    }
    c.Fill(dots, WithAlpha(Color::White(), 0.08f));
}

void Bokeh(Canvas& c) {
    const float w = c.Width(), h = c.Height();
    const Color top = Hex(0x2A1B4F), mid = Hex(0x5A2A6F), bottom = Hex(0x9A4560);
    PaintField(c, 8, 0.012f, 61, [&](float x, float y) {
        const float t = y / h;
        // Two gradients joined at 55% of the height; both give the middle colour there, so no edge
        // shows.
        Color col = t < 0.55f ? Lerp3(top, mid, t / 0.55f) : Lerp3(mid, bottom, (t - 0.55f) / 0.45f);
        return Color::Lerp(col, Darken(col, 0.4f), Vignette(x, y, w, h) * 0.6f);
    });
    // Jittered on a grid so the lights spread over the whole picture.
    const int cols = w > h ? 8 : 5, rows = w > h ? 5 : 8;
    for (int i = 0; i < cols * rows; ++i) {
        // Each light lands at a random spot in its own cell: in column 3 of 5 with a hash of 0.4,
        // x is 3.4 / 5 = 0.68 of the width. The second argument of Hash01 numbers the separate
        // draws for one light.
        const float x = (static_cast<float>(i % cols) + Hash01(i, 1, 71)) / static_cast<float>(cols) * w;
        const float y = (static_cast<float>(i / cols) + Hash01(i, 2, 71)) / static_cast<float>(rows) * h;
        // Multiplying two hashes favours small lights: two middling values of 0.5 give 14 + 22.5 =
        // 36.5, while the limit is 104.
        const float r = 14 + Hash01(i, 3, 71) * Hash01(i, 4, 71) * 90;
        const float a = 0.05f + Hash01(i, 5, 71) * 0.1f;
        const Color tint = Hash01(i, 6, 71) < 0.5f ? Hex(0xFFC38A) : Hex(0xF5A3FF);
        // The disc stays nearly even out to 85% of its radius and then fades to nothing, which
        // gives the look of an out-of-focus light instead of a plain glow.
        c.Fill(
            Path().Circle(x, y, r),
            c.Radial({x, y}, r,
                     {{0, WithAlpha(tint, a)}, {0.85f, WithAlpha(tint, a * 0.8f)}, {1, WithAlpha(tint, 0)}}));
    }
}

void SuitPattern(Canvas& c) {
    const float w = c.Width(), h = c.Height();
    const Color top = Hex(0x126070), bottom = Hex(0x08303B);
    PaintField(c, 8, 0.012f, 81, [&](float x, float y) {
        Color col = Lerp3(top, bottom, y / h);
        return Color::Lerp(col, Darken(col, 0.45f), Vignette(x, y, w, h) * 0.7f);
    });
    const float step = 80;
    Path pattern;
    int row = 0;
    for (float y = step / 2; y < h + step; y += step * 0.75f, ++row) {
        int col = 0;
        for (float x = (row % 2) ? step : step / 2; x < w + step; x += step, ++col) {
            // Moving two suits on per row keeps a suit from standing next to itself in the row
            // below: row 0 begins with 0, row 1 with 2, row 2 with 0 again. The cast relies on 0
            // to 3 being values of SuitShape.
            const int suit = (col + row * 2) % 4;
            const float s = 22;
            pattern.Append(SuitPath(static_cast<SuitShape>(suit)),
                           Affine::Translate({x, y}) * Affine::RotateDeg(-12) * Affine::Scale({s, s}));
        }
    }
    c.Fill(pattern, WithAlpha(Color::White(), 0.06f));
}

}  // namespace

// The last two digits choose the picture and 100 or more means landscape, so 106 is wood with
// planks running sideways. Only Wood needs the flag; the others adapt to the canvas's width and
// height. A number without a case gets the light picture.
void DrawBackground(Canvas& c, int variant) {
    const bool landscape = variant >= 100;
    switch (variant % 100) {
        case 5:
            Felt(c);
            break;
        case 6:
            Wood(c, landscape);
            break;
        case 7:
            Lattice(c);
            break;
        case 8:
            Bokeh(c);
            break;
        case 9:
            SuitPattern(c);
            break;
        default:
            LightPicture(c);
            break;
    }
}

void DrawBackgroundPreview(Canvas& c, int background) {
    // Drawn at twice the preview's resolution and filtered down, so fine grain does not alias.
    const float shown = 720.f;
    // Lays the picture out as 720 design units wide whatever the preview's size: a target 180
    // pixels wide gives a bitmap of 360 and a scale of 0.5.
    const float unit = static_cast<float>(c.Target().width) * 2.f / shown;
    vt::Bitmap full(c.Target().width * 2, c.Target().height * 2);
    Canvas big(full, unit);
    // Backgrounds below 5 share picture 0 and differ only in the tint multiplied in afterwards.
    DrawBackground(big, background >= 5 ? background : 0);
    if (background < 5) {
        // The same colours the table tints background_0 with.
        static const Color kTints[] = {vt::Color::Rgb255(71, 184, 248), vt::Color::Rgb255(105, 193, 61),
                                       vt::Color::Rgb255(248, 214, 71), vt::Color::Rgb255(253, 153, 61),
                                       vt::Color::Rgb255(61, 134, 253)};
        const Color t = kTints[std::clamp(background, 0, 4)];
        for (size_t i = 0; i < full.pixels.size(); i += 4) {
            // Adding 0.5 rounds to the nearest value where the cast alone would round down. The
            // fourth byte, alpha, is left as it is.
            full.pixels[i] = static_cast<uint8_t>(full.pixels[i] * t.r + 0.5f);
            full.pixels[i + 1] = static_cast<uint8_t>(full.pixels[i + 1] * t.g + 0.5f);
            full.pixels[i + 2] = static_cast<uint8_t>(full.pixels[i + 2] * t.b + 0.5f);
        }
    }
    c.DrawImage(full, 0, 0, c.Width(), c.Height());
    // The full rectangle and the rounded one inside it leave just the four corners between them to
    // erase. This has to follow DrawImage, which would otherwise fill the corners again.
    Path corners;
    corners.Rect(0, 0, c.Width(), c.Height());
    corners.RoundRect(0, 0, c.Width(), c.Height(), 14, true);
    c.Erase(corners);
}

// ---- Theme backgrounds ------------------------------------------------------------------------

namespace {

// A smooth field from centre to edge colour with a soft mottle, vignetted.
void ThemeField(Canvas& c, Color centre, Color edge, float mottle, uint32_t seed, bool vertical) {
    const float w = c.Width(), h = c.Height();
    PaintField(c, 8, 0.02f, seed, [&](float x, float y) {
        // The vertical form takes 0.7 from the height and 0.3 from the vignette: the middle of the
        // top edge gets 0.15, the middle of the bottom edge 0.85 and the bottom corners 1.
        const float v = vertical ? std::clamp(y / h, 0.f, 1.f) * 0.7f + Vignette(x, y, w, h) * 0.3f
                                 : Vignette(x, y, w, h);
        Color col = Lerp3(centre, edge, v);
        const float m = (Fbm(x / 110.f, y / 110.f, seed) - 0.5f) * mottle;
        return Color{col.r + m, col.g + m, col.b + m, 1};
    });
}

void Blossoms(Canvas& c, uint32_t seed, Color petal, int count) {
    const float w = c.Width(), h = c.Height();
    // Rounds the row count up so that every flower has a cell; a count that is no multiple of cols
    // leaves the last row partly empty.
    const int cols = w > h ? 6 : 4, rows = (count + cols - 1) / cols;
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i % cols) + Hash01(i, 1, seed)) / static_cast<float>(cols) * w;
        const float y = (static_cast<float>(i / cols) + Hash01(i, 2, seed)) / static_cast<float>(rows) * h;
        const float r = 10 + Hash01(i, 3, seed) * 22;
        const float a = 0.10f + Hash01(i, 4, seed) * 0.14f;
        Path flower;
        for (int k = 0; k < 5; ++k) {
            // The random turn uses only i, so all five petals rotate together and stay 72 degrees
            // apart.
            const float ang = (static_cast<float>(k) * 72.f + Hash01(i, 5, seed) * 72.f) * kRad;
            flower.Circle(x + std::cos(ang) * r * 0.55f, y + std::sin(ang) * r * 0.55f, r * 0.5f);
        }
        c.Fill(flower, WithAlpha(petal, a));
        c.Fill(Path().Circle(x, y, r * 0.18f), WithAlpha(Hex(0xFFE08A), a * 1.5f));
    }
}

}  // namespace

// Each scene first lays an opaque base, then its translucent ornaments. The switch has no default,
// so a scene value without a case leaves the canvas untouched. The landscape flag matters to Maple
// and Blossom alone.
void DrawThemeBackground(Canvas& c, const ThemeStyle& t, bool landscape) {
    const float w = c.Width(), h = c.Height();
    switch (t.scene) {
        case ThemeScene::Meadow: {
            ThemeField(c, Hex(0x3C9A4E), Hex(0x123F1E), 0.07f, 101, false);
            // Sunlight from the top corner.
            c.Fill(Path().Rect(0, 0, w, h),
                   c.Radial({w * 0.2f, 0}, std::max(w, h) * 0.8f,
                            {{0, WithAlpha(Hex(0xFFF4B8), 0.18f)}, {1, WithAlpha(Hex(0xFFF4B8), 0)}}));
            Path grass;
            for (int i = 0; i < 90; ++i) {
                // The blades are rooted in the lowest 18% of the picture and their tips lean from
                // 3.6 units left to 8.4 right, so most bend the same way.
                const float x = Hash01(i, 1, 103) * w, y = h - Hash01(i, 2, 103) * h * 0.18f;
                const float len = 20 + Hash01(i, 3, 103) * 40;
                grass.MoveTo(x, y).QuadTo(x + 6, y - len * 0.6f, x + 12 * (Hash01(i, 4, 103) - 0.3f),
                                          y - len);
            }
            c.Stroke(grass, 2, WithAlpha(Hex(0x9BE07A), 0.16f));
            break;
        }
        case ThemeScene::Ocean: {
            ThemeField(c, Hex(0x1F6FB2), Hex(0x071C3F), 0.05f, 111, true);
            Path waves;
            for (float y = 40; y < h; y += 46) {
                waves.MoveTo(-20, y);
                // Each pass draws one crest and one trough and ends where the next begins, so the
                // line is unbroken. A quadratic curve reaches half the height of its control
                // point, so the waves rise and fall 4.5 units, not 9. Starting at -20 hides the
                // line's end outside the picture.
                for (float x = -20; x < w + 40; x += 60)
                    waves.QuadTo(x + 15, y - 9, x + 30, y).QuadTo(x + 45, y + 9, x + 60, y);
            }
            c.Stroke(waves, 2.2f, WithAlpha(Hex(0x9FD8FF), 0.08f), false);
            break;
        }
        case ThemeScene::Maple: {
            Wood(c, landscape);
            // A translucent wash over the whole picture turns the shared wood red-brown and leaves
            // its grain visible.
            c.Fill(Path().Rect(0, 0, w, h),
                   c.Linear({0, 0}, {w, h},
                            {{0, WithAlpha(Hex(0xC2410C), 0.22f)}, {1, WithAlpha(Hex(0x3A1206), 0.35f)}}));
            for (int i = 0; i < 14; ++i) {
                const float x = Hash01(i, 1, 121) * w, y = Hash01(i, 2, 121) * h;
                const float s = 26 + Hash01(i, 3, 121) * 30;
                Path leaf;
                leaf.Append(SuitPath(SuitShape::Spade), Affine::Translate({x, y}) *
                                                            Affine::RotateDeg(Hash01(i, 4, 121) * 360) *
                                                            Affine::Scale({s, s}));
                // Filled one by one because the colour alternates between odd and even leaves.
                c.Fill(leaf, WithAlpha(i % 2 ? Hex(0xF59E0B) : Hex(0xDC2626), 0.22f));
            }
            break;
        }
        case ThemeScene::Midnight: {
            ThemeField(c, Hex(0x2B2F6B), Hex(0x070A1F), 0.04f, 131, true);
            // Two paths because each group is filled in its own colour: every ninth star, 18 of
            // the 160, goes to the brighter and larger set.
            Path stars, bright;
            for (int i = 0; i < 160; ++i) {
                const float x = Hash01(i, 1, 133) * w, y = Hash01(i, 2, 133) * h;
                (i % 9 == 0 ? bright : stars).Circle(x, y, i % 9 == 0 ? 2.2f : 1.1f);
            }
            c.Fill(stars, WithAlpha(Color::White(), 0.45f));
            c.Fill(bright, WithAlpha(Hex(0xFFF3C4), 0.8f));
            const float mx = w * 0.82f, my = h * 0.1f;
            c.Fill(Path().Circle(mx, my, 70),
                   c.Radial({mx, my}, 70,
                            {{0, WithAlpha(Hex(0xFFF3C4), 0.25f)}, {1, WithAlpha(Hex(0xFFF3C4), 0)}}));
            c.Fill(Path().Circle(mx, my, 30), Hex(0xF4EBC8, 0.85f));
            // Covers the upper right of the moon's disc with a dark one and so leaves a crescent;
            // it must be drawn after the disc.
            c.Fill(Path().Circle(mx + 12, my - 6, 26), Hex(0x1A1E4A, 0.95f));
            break;
        }
        case ThemeScene::Blossom: {
            ThemeField(c, Hex(0xC77DA8), Hex(0x5B3A78), 0.04f, 141, true);
            // The counts fill the grid in Blossoms exactly: 6 columns by 5 rows when wide, 4 by 7
            // when tall.
            Blossoms(c, 143, Hex(0xFFE4F0), landscape ? 30 : 28);
            break;
        }
        case ThemeScene::Deco: {
            ThemeField(c, Hex(0x155C45), Hex(0x04211A), 0.03f, 151, false);
            Path arcs;
            const float step = 120;
            int row = 0;
            for (float y = 0; y < h + step; y += step / 2, ++row) {
                for (float x = (row % 2) ? step / 2 : 0; x < w + step; x += step) {
                    // Gives four nested arcs, with radii 16, 30, 44 and 58. With rows half a step
                    // apart and odd rows shifted by as much, they overlap like fish scales.
                    for (float r = 16; r <= step / 2; r += 14) {
                        arcs.MoveTo(x - r, y);
                        // Two curves, left to top and top to right, with their control points at
                        // the corners of the surrounding box, approximate the upper half of a
                        // circle.
                        arcs.QuadTo(x - r, y - r, x, y - r).QuadTo(x + r, y - r, x + r, y);
                    }
                }
            }
            c.Stroke(arcs, 1.4f, WithAlpha(t.accent, 0.13f), false);
            break;
        }
    }
}

}  // namespace vantile::look

/*
 * Turns vector shapes into antialiased coverage masks and paints those masks, or whole bitmaps,
 * onto a target bitmap. A Path collects contours, Flatten transforms them and cuts curves into
 * polylines, and Rasterize feeds the edges to an Accumulator that yields a Mask. StrokeOutline can
 * stand between the last two steps to turn lines into fillable pieces. Masks carry their own
 * position in target pixels, so blurring, shifting, rotating and clipping need no extra
 * bookkeeping before Composite combines one with a Paint. DrawBitmap is a separate route that
 * resamples finished pixels.
 */
#include "app/look/Raster.h"

#include <algorithm>
#include <cmath>

namespace vantile::look {
namespace {

// Largest gap allowed between a curve and its chords. It is in output pixels because Flatten
// transforms the control points before it counts segments.
constexpr float kCurveTolerancePx = 0.15f;
constexpr float kDegToRad = vt::kPi / 180.f;

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// A cubic with second difference d, cut into n chords, strays from them by at most 0.75 * d / n²,
// and solving that for n gives this formula. An argument of 10 gives sqrt(50) = 7.07, so 8
// segments. The clamp gives a straight curve one segment and caps huge ones at 200, beyond which
// the tolerance no longer holds.
int SegmentsFor(float secondDifference) {
    const float n = std::ceil(std::sqrt(secondDifference * 0.75f / kCurveTolerancePx));
    return std::clamp(static_cast<int>(n), 1, 200);
}

// Shoelace sum, with the last point joined back to the first. The points (0,0), (1,0), (1,1),
// (0,1) give +1 and the reverse order gives -1; Rasterize uses the sign alone. Doubles keep the
// small differences of large products from being lost.
float SignedArea(const std::vector<Vec2>& p) {
    double s = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % n];
        s += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(s * 0.5);
}

// Signed-area accumulation over one row-major buffer; a row has two spare cells because edges
// are clamped to the box's right side and may touch the cell after it.
class Accumulator {
  public:
    // Each cell stores how much coverage changes from the pixel on its left, so an edge touches
    // just the cells it crosses and Resolve fills in everything to its right.
    Accumulator(int w, int h)
        : w_(w), h_(h), stride_(w + 2), cells_(static_cast<size_t>(stride_) * h, 0.f) {}

    // Adds one edge, given relative to the box's corner. Going down adds coverage to the pixels on
    // its right and going up removes it, so a closed outline cancels out beyond its far side.
    // Nearly horizontal edges cover no height and are skipped, which also keeps the slope's
    // division away from zero.
    void Line(Vec2 p0, Vec2 p1) {
        if (std::abs(p0.y - p1.y) <= 1e-7f) return;
        float dir = 1;
        if (p0.y > p1.y) {
            std::swap(p0, p1);
            dir = -1;
        }
        if (p1.y <= 0 || p0.y >= static_cast<float>(h_)) return;
        const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        float x = p0.x;
        // Moves the starting x to where the edge enters the top row. With p0.y = -2 and a slope of
        // 0.5, x grows by 1.
        if (p0.y < 0) x -= p0.y * dxdy;
        const int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
        const int yEnd = std::min(h_, static_cast<int>(std::ceil(p1.y)));
        const float fw = static_cast<float>(w_);
        for (int y = yStart; y < yEnd; ++y) {
            float* row = &cells_[static_cast<size_t>(y) * stride_];
            // Height of the edge inside this row, below 1 where the edge starts or ends partway
            // through it.
            const float dy =
                std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
            const float xnext = x + dxdy * dy;
            const float d = dy * dir;
            // A part left of the box is pushed onto column 0, so it still covers the row from
            // there on. Dropping it instead would leave shapes cut by the left side unfilled. A
            // part past the right side lands in the spare cells, which Resolve does not read.
            float x0 = std::clamp(std::min(x, xnext), 0.f, fw);
            float x1 = std::clamp(std::max(x, xnext), 0.f, fw);
            const float x0floor = std::floor(x0);
            const int x0i = static_cast<int>(x0floor);
            const float x1ceil = std::ceil(x1);
            const int x1i = static_cast<int>(x1ceil);
            // The edge stays within one pixel column here, so its mean x splits the change between
            // two cells. A full-height edge at x = 3.25 adds 0.75 to cell 3 and 0.25 to cell 4:
            // pixel 3 is three quarters covered and those after it fully.
            if (x1i <= x0i + 1) {
                const float xmf = 0.5f * (x0 + x1) - x0floor;
                row[x0i] += d - d * xmf;
                row[x0i + 1] += d * xmf;
            } else {
                // The edge crosses several columns, and s is the share of its height spent in a
                // full one. From x = 0.5 to 2.5 over a whole row, s is 0.5 and the cells get
                // 0.0625, 0.4375, 0.4375 and 0.0625. Their running sum is 0.0625, 0.5, 0.9375, 1,
                // the covered area of each pixel. The shares must add up to d, or an error would
                // smear along the rest of the row.
                const float s = 1.f / (x1 - x0);
                const float x0f = x0 - x0floor;
                const float a0 = 0.5f * s * (1.f - x0f) * (1.f - x0f);
                const float x1f = x1 - x1ceil + 1.f;
                const float am = 0.5f * s * x1f * x1f;
                row[x0i] += d * a0;
                if (x1i == x0i + 2) {
                    row[x0i + 1] += d * (1.f - a0 - am);
                } else {
                    const float a1 = s * (1.5f - x0f);
                    row[x0i + 1] += d * (a1 - a0);
                    for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
                    const float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
                    row[x1i - 1] += d * (1.f - a2 - am);
                }
                row[x1i] += d * am;
            }
            x = xnext;
        }
    }

    // Sums each row from the left to turn changes into coverage. The clamp applies to the output
    // and not to the running sum, so two overlapping fills count as 2 inside, show as 1, and still
    // return to 0 after both right edges.
    void Resolve(Mask& m) const {
        m.a.assign(static_cast<size_t>(w_) * h_, 0.f);
        for (int y = 0; y < h_; ++y) {
            const float* row = &cells_[static_cast<size_t>(y) * stride_];
            float* out = &m.a[static_cast<size_t>(y) * w_];
            float acc = 0;
            for (int x = 0; x < w_; ++x) {
                acc += row[x];
                out[x] = std::clamp(acc, 0.f, 1.f);
            }
        }
    }

  private:
    int w_, h_, stride_;
    std::vector<float> cells_;
};

// Resizes n values to m along one axis; the strides let Resample use it for rows and columns
// alike.
void Resample1D(const float* src, int n, int srcStride, float* dst, int m, int dstStride) {
    const float scale = static_cast<float>(n) / static_cast<float>(m);
    if (scale <= 1.f) {
        for (int j = 0; j < m; ++j) {
            // Enlarging interpolates between sample centres and reads zero past either end, so
            // borders fade out. Going from 2 values to 4, the first output sits at u = -0.25 and
            // gets 0.75 of the first input.
            const float u = (static_cast<float>(j) + 0.5f) * scale - 0.5f;
            const int i0 = static_cast<int>(std::floor(u));
            const float f = u - static_cast<float>(i0);
            const float a = (i0 >= 0 && i0 < n) ? src[i0 * srcStride] : 0.f;
            const float b = (i0 + 1 >= 0 && i0 + 1 < n) ? src[(i0 + 1) * srcStride] : 0.f;
            dst[j * dstStride] = a + (b - a) * f;
        }
        return;
    }
    for (int j = 0; j < m; ++j) {
        // Shrinking averages the stretch of input under each output, with partly covered samples
        // weighted by their overlap. From 3 values to 2, the first output is (first + 0.5 *
        // second) / 1.5.
        const float lo = static_cast<float>(j) * scale;
        const float hi = lo + scale;
        float sum = 0;
        for (int i = static_cast<int>(lo); i < n && static_cast<float>(i) < hi; ++i) {
            const float overlap =
                std::min(hi, static_cast<float>(i + 1)) - std::max(lo, static_cast<float>(i));
            if (overlap > 0) sum += src[i * srcStride] * overlap;
        }
        dst[j * dstStride] = sum / scale;
    }
}

// Running-sum box blur of radius r along one axis. The vertical pass walks whole rows at once so
// it reads memory in order.
void BoxPass(std::vector<float>& a, int w, int h, int r, bool horizontal,
             std::vector<float>& line) {
    // The divisor stays at the full window size even near the borders, so whatever lies outside
    // counts as zero and edges fade.
    const float inv = 1.f / static_cast<float>(2 * r + 1);
    if (horizontal) {
        line.resize(static_cast<size_t>(w));
        for (int l = 0; l < h; ++l) {
            float* base = &a[static_cast<size_t>(l) * w];
            // The blur writes in place, but the sliding sum still needs the old values behind it,
            // so it reads from this copy.
            std::copy_n(base, w, line.begin());
            float sum = 0;
            for (int i = 0; i <= r && i < w; ++i) sum += line[static_cast<size_t>(i)];
            for (int i = 0; i < w; ++i) {
                base[i] = sum * inv;
                // Slides the window from i to i + 1. With r = 2 and i = 3, value 6 enters and
                // value 1 leaves, which makes the window 2 to 6 for i = 4.
                const int add = i + r + 1;
                const int sub = i - r;
                if (add < w) sum += line[static_cast<size_t>(add)];
                if (sub >= 0) sum -= line[static_cast<size_t>(sub)];
            }
        }
        return;
    }
    // The vertical pass needs old rows above and below, so the scratch buffer takes the whole
    // image, and there is one running sum for each column.
    line.assign(a.begin(), a.end());
    std::vector<float> sum(static_cast<size_t>(w), 0.f);
    for (int i = 0; i <= r && i < h; ++i) {
        const float* src = &line[static_cast<size_t>(i) * w];
        for (int x = 0; x < w; ++x) sum[static_cast<size_t>(x)] += src[x];
    }
    for (int y = 0; y < h; ++y) {
        float* out = &a[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) out[x] = sum[static_cast<size_t>(x)] * inv;
        const int add = y + r + 1, sub = y - r;
        if (add < h) {
            const float* src = &line[static_cast<size_t>(add) * w];
            for (int x = 0; x < w; ++x) sum[static_cast<size_t>(x)] += src[x];
        }
        if (sub >= 0) {
            const float* src = &line[static_cast<size_t>(sub) * w];
            for (int x = 0; x < w; ++x) sum[static_cast<size_t>(x)] -= src[x];
        }
    }
}

// Convolves along one axis with a kernel of odd length centred on its middle entry. Samples
// outside the buffer are left out without rescaling, which treats them as zero, as BoxPass does.
// The cost grows with the kernel, and Blur comes here just for small radii.
void GaussPass(std::vector<float>& a, int w, int h, const std::vector<float>& k, bool horizontal,
               std::vector<float>& line) {
    const int r = static_cast<int>(k.size() / 2);
    line.assign(a.begin(), a.end());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int i = -r; i <= r; ++i) {
                const int sx = horizontal ? x + i : x, sy = horizontal ? y : y + i;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                sum += line[static_cast<size_t>(sy) * w + sx] * k[static_cast<size_t>(i + r)];
            }
            a[static_cast<size_t>(y) * w + x] = sum;
        }
    }
}

Color Unpremultiply(float r, float g, float b, float a) {
    // Nearly transparent sums hold no usable colour and would divide by about zero, so they become
    // transparent black.
    if (a <= 1e-6f) return {0, 0, 0, 0};
    return {r / a, g / a, b / a, a};
}

}  // namespace

// Boxes that do not meet give a size of zero, never a negative one, though x and y may then lie
// outside both.
IRect IRect::Intersect(const IRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// ---- Path ----

Path::Contour& Path::Current() {
    // Drawing with no open contour starts one at the last point, so a LineTo after Close continues
    // from the start of the closed contour. The returned reference lasts until contours_ grows.
    if (!open_) MoveTo(last_.x, last_.y);
    return contours_.back();
}

Path& Path::MoveTo(float x, float y) {
    // The previous contour is left unclosed if Close was not called. Filling joins its ends
    // anyway, but StrokeOutline leaves the gap and may cap it.
    contours_.push_back({{x, y}, {}, false, false});
    last_ = {x, y};
    open_ = true;
    return *this;
}

Path& Path::LineTo(float x, float y) {
    // The end point sits in the last slot an operation uses: the first for a line, the second for
    // a quad, the third for a cubic. Flatten reads them by that layout and ignores the zeroed
    // rest.
    Current().segments.push_back({Op::Line, {{x, y}, {}, {}}});
    last_ = {x, y};
    return *this;
}

Path& Path::QuadTo(float cx, float cy, float x, float y) {
    Current().segments.push_back({Op::Quad, {{cx, cy}, {x, y}, {}}});
    last_ = {x, y};
    return *this;
}

Path& Path::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    Current().segments.push_back({Op::Cubic, {{c1x, c1y}, {c2x, c2y}, {x, y}}});
    last_ = {x, y};
    return *this;
}

// Does nothing when no contour is open, so calling it twice is harmless. Moving last_ back to the
// start is what lets Current carry on from there.
Path& Path::Close() {
    if (open_) {
        contours_.back().closed = true;
        last_ = contours_.back().start;
        open_ = false;
    }
    return *this;
}

// Marks the most recently started contour, closed or not, so it must come after that contour's
// MoveTo and before the next one.
Path& Path::Hole() {
    if (!contours_.empty()) contours_.back().hole = true;
    return *this;
}

Path& Path::Rect(float x, float y, float w, float h, bool hole) {
    MoveTo(x, y).LineTo(x + w, y).LineTo(x + w, y + h).LineTo(x, y + h).Close();
    if (hole) Hole();
    return *this;
}

Path& Path::RoundRect(float x, float y, float w, float h, float r, bool hole) {
    return RoundRect4(x, y, w, h, r, r, r, r, hole);
}

Path& Path::RoundRect4(float x, float y, float w, float h, float tl, float tr, float br, float bl,
                       bool hole) {
    // Radii stop at half the shorter side so that neighbouring corners cannot overlap. A 40 by 20
    // box turns a radius of 15 into 10, which makes its short sides full half circles.
    const float lim = std::min(w, h) * 0.5f;
    tl = std::clamp(tl, 0.f, lim);
    tr = std::clamp(tr, 0.f, lim);
    br = std::clamp(br, 0.f, lim);
    bl = std::clamp(bl, 0.f, lim);
    // Handle length, as a fraction of the radius, with which a cubic closely follows a quarter
    // circle. ArcTo's formula gives the same value for a 90 degree step.
    constexpr float k = 0.5522847f;
    MoveTo(x + tl, y);
    LineTo(x + w - tr, y);
    // A zero radius needs no curve, because the line before it already ends at the corner itself.
    if (tr > 0) CubicTo(x + w - tr + tr * k, y, x + w, y + tr - tr * k, x + w, y + tr);
    LineTo(x + w, y + h - br);
    if (br > 0) CubicTo(x + w, y + h - br + br * k, x + w - br + br * k, y + h, x + w - br, y + h);
    LineTo(x + bl, y + h);
    if (bl > 0) CubicTo(x + bl - bl * k, y + h, x, y + h - bl + bl * k, x, y + h - bl);
    LineTo(x, y + tl);
    if (tl > 0) CubicTo(x, y + tl - tl * k, x + tl - tl * k, y, x + tl, y);
    Close();
    if (hole) Hole();
    return *this;
}

Path& Path::Ellipse(float cx, float cy, float rx, float ry, bool hole) {
    constexpr float k = 0.5522847f;
    MoveTo(cx + rx, cy);
    CubicTo(cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry);
    CubicTo(cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy);
    CubicTo(cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry);
    CubicTo(cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy);
    Close();
    if (hole) Hole();
    return *this;
}

Path& Path::Polygon(const std::vector<Vec2>& points, bool hole) {
    // Returning here also keeps the hole flag off whatever contour was drawn earlier.
    if (points.empty()) return *this;
    MoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) LineTo(points[i].x, points[i].y);
    Close();
    if (hole) Hole();
    return *this;
}

// Alternates outer and inner points every 180 / n degrees, so a five-pointed star has ten points
// 36 degrees apart. With y pointing down, the -90 puts the first tip straight up. An n of zero or
// less gives no points, and Polygon then adds nothing.
Path& Path::Star(float cx, float cy, float outer, float inner, int n, float rotationDeg,
                 bool hole) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 2 * n; ++i) {
        const float ang =
            (rotationDeg - 90.f + 180.f * static_cast<float>(i) / static_cast<float>(n)) *
            kDegToRad;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + r * std::cos(ang), cy + r * std::sin(ang)});
    }
    return Polygon(pts, hole);
}

Path& Path::ArcTo(float cx, float cy, float r, float a0Deg, float a1Deg) {
    const float total = a1Deg - a0Deg;
    // Uses pieces of at most 90 degrees, since one cubic follows a longer arc poorly. The small
    // subtraction stops rounding from adding a piece: 0 to 270 gives 3, not 4.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(total) / 90.f - 1e-4f)));
    const float step = total / static_cast<float>(pieces) * kDegToRad;
    // A sweep to a smaller angle makes step and k negative, which turns the handles around with
    // it, so both directions share the code below.
    const float k = 4.f / 3.f * std::tan(step / 4.f);
    float a = a0Deg * kDegToRad;
    const Vec2 first{cx + r * std::cos(a), cy + r * std::sin(a)};
    // An open contour is joined to the arc by a straight line. ArcBand relies on this to connect
    // its outer edge to its inner one.
    if (!open_) {
        MoveTo(first.x, first.y);
    } else {
        LineTo(first.x, first.y);
    }
    for (int i = 0; i < pieces; ++i) {
        const float b = a + step;
        const Vec2 p0{cx + r * std::cos(a), cy + r * std::sin(a)};
        const Vec2 p3{cx + r * std::cos(b), cy + r * std::sin(b)};
        const Vec2 t0{-std::sin(a), std::cos(a)};
        const Vec2 t1{-std::sin(b), std::cos(b)};
        CubicTo(p0.x + t0.x * r * k, p0.y + t0.y * r * k, p3.x - t1.x * r * k, p3.y - t1.y * r * k,
                p3.x, p3.y);
        a = b;
    }
    return *this;
}

Path& Path::ArcBand(float cx, float cy, float r, float width, float a0Deg, float a1Deg,
                    bool roundEnds) {
    const float ro = r + width / 2, ri = r - width / 2;
    // Without this, an open contour would be joined to the band by a stray line. The outer arc
    // then runs forwards and the inner one backwards, so the two form a single outline.
    Close();
    ArcTo(cx, cy, ro, a0Deg, a1Deg);
    ArcTo(cx, cy, ri, a1Deg, a0Deg);
    Close();
    if (roundEnds) {
        for (float ang : {a0Deg, a1Deg}) {
            const float t = ang * kDegToRad;
            // The end discs are contours of their own that overlap the band. When filled, the
            // overlap saturates at full coverage.
            Circle(cx + r * std::cos(t), cy + r * std::sin(t), width / 2);
        }
    }
    return *this;
}

// Adds transformed copies of the other path's contours, with their hole and closed flags. Moving
// the control points is enough, because an affine map of a Bézier curve is the curve of its mapped
// points. The current point is not taken from the other path, so a later LineTo starts from this
// path's own last point.
Path& Path::Append(const Path& other, const Affine& m) {
    Close();
    for (const Contour& c : other.contours_) {
        Contour out{m.Apply(c.start), {}, c.hole, c.closed};
        out.segments.reserve(c.segments.size());
        for (const Segment& s : c.segments)
            out.segments.push_back({s.op, {m.Apply(s.p[0]), m.Apply(s.p[1]), m.Apply(s.p[2])}});
        contours_.push_back(std::move(out));
    }
    open_ = false;
    return *this;
}

Path Path::Transformed(const Affine& m) const {
    Path p;
    p.Append(*this, m);
    return p;
}

// ---- Flattening and scan conversion ----

std::vector<Polyline> Flatten(const Path& path, const Affine& m) {
    // The transform comes first, so the number of segments suits the final size: a curve drawn
    // larger gets more of them.
    std::vector<Polyline> out;
    for (const Path::Contour& c : path.Contours()) {
        Polyline line;
        line.hole = c.hole;
        line.closed = c.closed;
        Vec2 cur = m.Apply(c.start);
        line.points.push_back(cur);
        for (const Path::Segment& s : c.segments) {
            switch (s.op) {
                case Path::Op::Line:
                    cur = m.Apply(s.p[0]);
                    line.points.push_back(cur);
                    break;
                case Path::Op::Quad: {
                    const Vec2 p1 = m.Apply(s.p[0]), p2 = m.Apply(s.p[1]);
                    const Vec2 dd = cur - p1 * 2 + p2;
                    const int n = SegmentsFor(dd.Length());
                    // Starts at 1 because the curve's first point is already in the list as the
                    // end of the previous segment.
                    for (int i = 1; i <= n; ++i) {
                        const float t = static_cast<float>(i) / static_cast<float>(n);
                        line.points.push_back(Lerp(Lerp(cur, p1, t), Lerp(p1, p2, t), t));
                    }
                    cur = p2;
                    break;
                }
                case Path::Op::Cubic: {
                    const Vec2 p1 = m.Apply(s.p[0]), p2 = m.Apply(s.p[1]), p3 = m.Apply(s.p[2]);
                    // A cubic's second derivative is largest at one of its ends, so the larger of
                    // the two differences bounds the whole curve. The factor of 1.5 adds a margin,
                    // bringing the bound down to about 0.1 pixel.
                    const float dd =
                        std::max((cur - p1 * 2 + p2).Length(), (p1 - p2 * 2 + p3).Length());
                    const int n = SegmentsFor(dd * 1.5f);
                    for (int i = 1; i <= n; ++i) {
                        const float t = static_cast<float>(i) / static_cast<float>(n);
                        const float u = 1 - t;
                        line.points.push_back(cur * (u * u * u) + p1 * (3 * u * u * t) +
                                              p2 * (3 * u * t * t) + p3 * (t * t * t));
                    }
                    cur = p3;
                    break;
                }
            }
        }
        // A contour with just a start point has nothing to fill or stroke and is dropped.
        if (line.points.size() >= 2) out.push_back(std::move(line));
    }
    return out;
}

Mask Rasterize(const std::vector<Polyline>& lines, const IRect& clip) {
    Mask m;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Polyline& l : lines) {
        for (const Vec2& p : l.points) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // Without any points the bounds keep their starting values, and the result is an empty mask.
    if (minX > maxX) return m;
    const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    // The box is rounded outwards with one column and row to spare: x from 2.3 to 5.6 gives
    // columns 2 to 6. Clipping it here also limits the memory and work spent on shapes that are
    // mostly out of view.
    const IRect box = IRect{x0, y0, static_cast<int>(std::ceil(maxX)) - x0 + 1,
                            static_cast<int>(std::ceil(maxY)) - y0 + 1}
                          .Intersect(clip);
    if (box.Empty()) return m;
    m.x = box.x;
    m.y = box.y;
    m.w = box.w;
    m.h = box.h;
    Accumulator acc(box.w, box.h);
    const Vec2 origin{static_cast<float>(box.x), static_cast<float>(box.y)};
    for (const Polyline& l : lines) {
        // Fills accumulate positive coverage and holes negative, whatever way they were drawn.
        const float area = SignedArea(l.points);
        // With y pointing down, a positive area means the left side runs upwards, which Line
        // counts as negative, so such a fill is reversed. A hole takes away one layer of coverage,
        // so where two fills overlap it leaves the area filled.
        const bool reverse = l.hole ? area < 0 : area > 0;
        const size_t n = l.points.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = l.points[i] - origin;
            // The wrap back to point 0 closes open lines as well; an unclosed edge would leave
            // coverage running to the end of the row.
            Vec2 b = l.points[(i + 1) % n] - origin;
            if (reverse) std::swap(a, b);
            acc.Line(a, b);
        }
    }
    acc.Resolve(m);
    return m;
}

Mask Rasterize(const Path& path, const Affine& toPixels, const IRect& clip) {
    return Rasterize(Flatten(path, toPixels), clip);
}

// Builds a stroke from one rectangle for each segment plus a disc at each joint, all returned as
// separate fills. The pieces overlap freely because Rasterize limits coverage to 1, so a joint
// needs no mitre or bevel computed. The input must already be in pixels, as Flatten returns it.
std::vector<Polyline> StrokeOutline(const std::vector<Polyline>& lines, float widthPx,
                                    bool roundCaps) {
    std::vector<Polyline> out;
    const float hw = widthPx / 2;
    auto disc = [&](Vec2 c) {
        Polyline p;
        // Wider strokes get rounder discs, within limits: a width of 10 gives 12 sides, while thin
        // strokes stop at 8.
        const int n = std::clamp(static_cast<int>(hw * 2.5f), 8, 64);
        for (int i = 0; i < n; ++i) {
            const float a = 2 * vt::kPi * static_cast<float>(i) / static_cast<float>(n);
            p.points.push_back({c.x + hw * std::cos(a), c.y + hw * std::sin(a)});
        }
        p.closed = true;
        out.push_back(std::move(p));
    };
    for (const Polyline& l : lines) {
        std::vector<Vec2> pts = l.points;
        // Repeating the first point makes the loop below draw the closing side. It is skipped when
        // the line already ends there, or when two points would just retrace one segment.
        if (l.closed && pts.size() > 2 && !(pts.front() == pts.back())) pts.push_back(pts.front());
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vec2 a = pts[i], b = pts[i + 1];
            const Vec2 d = b - a;
            const float len = d.Length();
            if (len < 1e-5f) continue;
            // The segment's normal scaled to half the width. The length test above keeps
            // coincident points from dividing by zero.
            const Vec2 nrm{-d.y / len * hw, d.x / len * hw};
            out.push_back({{a + nrm, b + nrm, b - nrm, a - nrm}, false, true});
            // The last point of an open line gets no disc here, so it stays flat unless round caps
            // are asked for. On a closed line the last point is also the first, so its disc rounds
            // the starting joint too.
            const bool interior = i + 1 < pts.size() - 1 || l.closed;
            if (interior) disc(b);
        }
        if (!l.closed && roundCaps && !pts.empty()) {
            disc(pts.front());
            disc(pts.back());
        }
    }
    return out;
}

// Takes target pixels, not mask cells, and reads as uncovered outside the mask's box.
float Mask::At(int px, int py) const {
    const int lx = px - x, ly = py - y;
    if (lx < 0 || ly < 0 || lx >= w || ly >= h) return 0;
    return a[static_cast<size_t>(ly) * w + lx];
}

Mask Blur(const Mask& src, float sigmaPx, const IRect& clip) {
    // A negligible blur hands back the source as it is, without applying the clip.
    if (src.Empty() || sigmaPx <= 0.01f) return src;
    // Three box passes of radius r spread like a Gaussian of variance r(r + 1); small blurs, where
    // whole-pixel boxes are too coarse, use the Gaussian itself.
    const bool small = sigmaPx < 2.5f;
    // For large blurs this solves r(r + 1) = sigma² and rounds. A sigma of 4.5 gives 4.03, so r =
    // 4, whose variance of 20 is close to the wanted 20.25. The small case cuts the Gaussian off
    // at three sigmas.
    const int r =
        small
            ? static_cast<int>(std::ceil(sigmaPx * 3))
            : static_cast<int>(std::lround((std::sqrt(4.f * sigmaPx * sigmaPx + 1.f) - 1.f) / 2.f));
    // Room for the blur to spread: each box pass reaches r further, so three need 3r, or 13 with
    // the spare pixel when r is 4.
    const int pad = small ? r + 1 : 3 * r + 1;
    const IRect grown =
        IRect{src.x - pad, src.y - pad, src.w + 2 * pad, src.h + 2 * pad}.Intersect(clip);
    Mask m;
    if (grown.Empty()) return m;
    m.x = grown.x;
    m.y = grown.y;
    m.w = grown.w;
    m.h = grown.h;
    m.a.assign(static_cast<size_t>(m.w) * m.h, 0.f);
    // Copies the source into the grown box. Source pixels outside the clip are dropped before
    // blurring, so they add nothing to the pixels inside it.
    for (int y = 0; y < src.h; ++y) {
        const int ty = src.y + y - m.y;
        if (ty < 0 || ty >= m.h) continue;
        for (int x = 0; x < src.w; ++x) {
            const int tx = src.x + x - m.x;
            if (tx >= 0 && tx < m.w)
                m.a[static_cast<size_t>(ty) * m.w + tx] = src.a[static_cast<size_t>(y) * src.w + x];
        }
    }
    std::vector<float> line;
    if (small) {
        std::vector<float> k(static_cast<size_t>(2 * r + 1));
        float sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += k[static_cast<size_t>(i + r)] =
                std::exp(-0.5f * static_cast<float>(i * i) / (sigmaPx * sigmaPx));
        // Weights that add up to 1 keep the inside of a large solid area at full coverage.
        for (float& v : k) v /= sum;
        GaussPass(m.a, m.w, m.h, k, true, line);
        GaussPass(m.a, m.w, m.h, k, false, line);
        return m;
    }
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(m.a, m.w, m.h, r, true, line);
        BoxPass(m.a, m.w, m.h, r, false, line);
    }
    return m;
}

// Moves the mask's box and leaves its coverage alone, which is why whole-pixel shifts cost no
// resampling.
Mask Offset(Mask m, int dx, int dy) {
    m.x += dx;
    m.y += dy;
    return m;
}

// The pivot is passed doubled, so a centre between two pixels is still a whole number. A mask
// covering x from 2 to 5 with pivotX2 = 10 lands on 5 to 8. Reading the buffer backwards reverses
// rows and columns in one go.
Mask Rotate180(const Mask& src, int pivotX2, int pivotY2) {
    Mask m;
    m.w = src.w;
    m.h = src.h;
    m.x = pivotX2 - (src.x + src.w);
    m.y = pivotY2 - (src.y + src.h);
    m.a.assign(src.a.rbegin(), src.a.rend());
    return m;
}

// Resizes the rows into tmp first, then its columns. The top left corner stays put, so a caller
// who wants the mask centred must shift it afterwards.
Mask Resample(const Mask& src, int newW, int newH) {
    Mask m;
    if (src.Empty() || newW <= 0 || newH <= 0) return m;
    std::vector<float> tmp(static_cast<size_t>(newW) * src.h);
    for (int y = 0; y < src.h; ++y)
        Resample1D(&src.a[static_cast<size_t>(y) * src.w], src.w, 1,
                   &tmp[static_cast<size_t>(y) * newW], newW, 1);
    m.x = src.x;
    m.y = src.y;
    m.w = newW;
    m.h = newH;
    m.a.assign(static_cast<size_t>(newW) * newH, 0.f);
    for (int x = 0; x < newW; ++x)
        Resample1D(&tmp[static_cast<size_t>(x)], src.h, newW, &m.a[static_cast<size_t>(x)], newH,
                   newW);
    return m;
}

// Finds the smallest box, in target pixels, around coverage strictly above the threshold. The
// starting bounds are inside out, so x1 still being -1 means that nothing qualified.
IRect InkBox(const Mask& m, float threshold) {
    int x0 = m.w, y0 = m.h, x1 = -1, y1 = -1;
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            if (m.a[static_cast<size_t>(y) * m.w + x] > threshold) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return {};
    return {m.x + x0, m.y + y0, x1 - x0 + 1, y1 - y0 + 1};
}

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
    // For radial paints p1 holds the two radii, not a point. The lower limit keeps At and
    // Composite from dividing by zero.
    p.p1 = {std::max(rx, 1e-3f), std::max(ry, 1e-3f)};
    p.stops = std::move(stops);
    return p;
}

// Stops must be in rising order of t. Positions before the first or after the last take that
// stop's colour, and a paint without stops falls back to its plain colour.
Color Paint::At(float px, float py) const {
    if (kind == Kind::Solid || stops.empty()) return stops.empty() ? color : stops.front().color;
    float t;
    if (kind == Kind::Linear) {
        const Vec2 d = p1 - p0;
        const float len2 = std::max(d.SqrLength(), 1e-6f);
        // Projects the point onto the gradient's axis: from (0,0) to (100,0), x = 25 gives t =
        // 0.25 whatever y is.
        t = ((px - p0.x) * d.x + (py - p0.y) * d.y) / len2;
    } else {
        const float dx = (px - p0.x) / p1.x, dy = (py - p0.y) / p1.y;
        t = std::sqrt(dx * dx + dy * dy);
    }
    if (t <= stops.front().t) return stops.front().color;
    if (t >= stops.back().t) return stops.back().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            // Two stops at the same t make a hard edge, and the lower limit keeps the division
            // there finite.
            const float span = std::max(stops[i].t - stops[i - 1].t, 1e-6f);
            return Color::Lerp(stops[i - 1].color, stops[i].color, (t - stops[i - 1].t) / span);
        }
    }
    return stops.back().color;
}

namespace {

// Gradients are looked up in a table over their span; linear ones step along a row.
constexpr int kLut = 1024;

// Saves Composite from searching the stops for every pixel. It refers to the paint without owning
// it, so the paint must outlive it. The table stays empty for solid paints, and Look must not be
// called for those.
struct PreparedPaint {
    const Paint& paint;
    std::vector<Color> lut;
    float t0 = 0, tScale = 1;  // stops span mapped onto the table
    explicit PreparedPaint(const Paint& p) : paint(p) {
        if (p.kind == Paint::Kind::Solid || p.stops.empty()) return;
        t0 = p.stops.front().t;
        const float span = std::max(p.stops.back().t - t0, 1e-6f);
        tScale = static_cast<float>(kLut - 1) / span;
        lut.resize(kLut);
        // On an axis from (0,0) to (1,0), At's x is t itself, so the same colour lookup fills the
        // table for linear and radial paints.
        Paint probe = p;
        probe.kind = Paint::Kind::Linear;
        probe.p0 = {0, 0};
        probe.p1 = {1, 0};
        for (int i = 0; i < kLut; ++i)
            lut[static_cast<size_t>(i)] = probe.At(t0 + static_cast<float>(i) / tScale, 0);
    }
    const Color& Look(float t) const {
        // Rounds to the nearest entry: with stops from 0 to 1, t = 0.5 gives 512. The clamp
        // repeats the end colours beyond the stops.
        const int i = static_cast<int>((t - t0) * tScale + 0.5f);
        return lut[static_cast<size_t>(std::clamp(i, 0, kLut - 1))];
    }
};

}  // namespace

namespace {

// Source-over with straight alpha; colour channels given in 0..255.
inline void Over(uint8_t* px, float r, float g, float b, float a) {
    // Nearly full alpha overwrites the pixel and makes it fully opaque. Adding 0.5 before the cast
    // rounds to the nearest byte instead of down.
    if (a >= 0.999f) {
        px[0] = static_cast<uint8_t>(r + 0.5f);
        px[1] = static_cast<uint8_t>(g + 0.5f);
        px[2] = static_cast<uint8_t>(b + 0.5f);
        px[3] = 255;
    } else if (px[3] == 255) {
        // An opaque target stays opaque, so a plain mix is enough: 100 under 200 at alpha 0.25
        // becomes 125.
        px[0] = static_cast<uint8_t>(px[0] + (r - px[0]) * a + 0.5f);
        px[1] = static_cast<uint8_t>(px[1] + (g - px[1]) * a + 0.5f);
        px[2] = static_cast<uint8_t>(px[2] + (b - px[2]) * a + 0.5f);
    } else {
        // On a translucent target, k is the part of the old pixel that still shows. Half alpha
        // over half alpha gives k = 0.25 and a total of 0.75, so the new colour weighs two thirds
        // and the old one third. Dividing by the total returns the colour to straight alpha.
        const float da = px[3] * (1.f / 255.f);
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

// Rows are indexed without bounds checks, so the box must lie inside both the mask and the target;
// Composite makes sure of that. The colour is a callback taking pixel positions, and it is asked
// for just where there is coverage.
template <class ColorAt>
void CompositeBox(vt::Bitmap& target, const Mask& mask, const IRect& box, float opacity,
                  Blend blend, ColorAt&& colorAt) {
    for (int y = box.y; y < box.y + box.h; ++y) {
        const float* row = &mask.a[static_cast<size_t>(y - mask.y) * mask.w + (box.x - mask.x)];
        uint8_t* px = target.At(box.x, y);
        for (int i = 0; i < box.w; ++i, px += 4) {
            const float cov = row[i];
            if (cov <= 1e-4f) continue;
            const Color c = colorAt(box.x + i, y);
            const float a = std::min(1.f, c.a * cov * opacity);
            if (blend == Blend::Erase) {
                // Erasing scales down the target's alpha and leaves its colour bytes alone. Of the
                // paint, just its alpha matters.
                px[3] = static_cast<uint8_t>(px[3] * (1.f - a) + 0.5f);
            } else if (a > 0) {
                Over(px, std::clamp(c.r, 0.f, 1.f) * 255.f, std::clamp(c.g, 0.f, 1.f) * 255.f,
                     std::clamp(c.b, 0.f, 1.f) * 255.f, a);
            }
        }
    }
}

}  // namespace

// Clips the work to the mask, the target and the optional clip, then picks the cheapest way to
// colour the pixels. Solid paints take one fixed colour, while gradients go through the lookup
// table.
void Composite(vt::Bitmap& target, const Mask& mask, const Paint& paint, float opacity, Blend blend,
               const IRect* clip) {
    if (mask.Empty() || target.Empty()) return;
    IRect box =
        IRect{mask.x, mask.y, mask.w, mask.h}.Intersect({0, 0, target.width, target.height});
    if (clip) box = box.Intersect(*clip);
    if (box.Empty()) return;
    if (paint.kind == Paint::Kind::Solid || paint.stops.empty()) {
        const Color fixed = paint.At(0, 0);
        CompositeBox(target, mask, box, opacity, blend, [&](int, int) { return fixed; });
        return;
    }
    const PreparedPaint pp(paint);
    if (paint.kind == Paint::Kind::Linear) {
        // Dividing by the squared length once up front leaves two multiplications for each pixel.
        // Sampling at + 0.5 reads the gradient at pixel centres.
        const Vec2 d = paint.p1 - paint.p0;
        const float len2 = std::max(d.SqrLength(), 1e-6f);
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

// Stretches the source over the given rectangle and blends it in. The result is smooth both ways:
// enlarging interpolates, and shrinking averages several samples for each target pixel unless
// plainBilinear is set.
void DrawBitmap(vt::Bitmap& target, const vt::Bitmap& src, float dx, float dy, float dw, float dh,
                float opacity, bool rotate180, bool plainBilinear) {
    if (src.Empty() || target.Empty() || dw <= 0 || dh <= 0) return;
    const float sx = static_cast<float>(src.width) / dw, sy = static_cast<float>(src.height) / dh;
    const int k = static_cast<int>(std::lround(sx));
    // The shortcut needs the same whole reduction on both axes and a whole-pixel position, so that
    // each target pixel matches exactly one k by k block. A 200 by 100 source drawn at 100 by 50
    // qualifies with k = 2.
    if (!plainBilinear && !rotate180 && k >= 2 && std::abs(sx - static_cast<float>(k)) < 1e-4f &&
        std::abs(sy - static_cast<float>(k)) < 1e-4f && dx == std::floor(dx) &&
        dy == std::floor(dy)) {
        // Whole-number reductions (previews drawn at a multiple of their size) average blocks.
        const int ox = static_cast<int>(dx), oy = static_cast<int>(dy);
        const int ow = src.width / k, oh = src.height / k;
        const float inv = 1.f / static_cast<float>(k * k * 255);
        // The start values skip blocks that would land left of or above the target.
        for (int y = std::max(0, -oy); y < oh && y + oy < target.height; ++y) {
            for (int x = std::max(0, -ox); x < ow && x + ox < target.width; ++x) {
                float acc[4] = {0, 0, 0, 0};
                for (int j = 0; j < k; ++j) {
                    const uint8_t* p = src.At(x * k, y * k + j);
                    for (int i = 0; i < k; ++i, p += 4) {
                        // Colours are weighted by alpha, so transparent pixels do not tint the
                        // average. One opaque red pixel among four gives pure red at alpha 0.25,
                        // not a darker red.
                        const float a = p[3];
                        acc[0] += p[0] * a;
                        acc[1] += p[1] * a;
                        acc[2] += p[2] * a;
                        acc[3] += a;
                    }
                }
                const float a = acc[3] * inv;
                if (a <= 0) continue;
                const float ia = 1.f / (acc[3] * 255.f);
                BlendPixel(target.At(x + ox, y + oy), acc[0] * ia, acc[1] * ia, acc[2] * ia,
                           a * opacity);
            }
        }
        return;
    }
    // Takes enough samples to touch each source pixel when shrinking: a ratio of 2.5 needs 3 along
    // that axis. The small subtraction keeps rounding noise from turning an exact 2 into 3, and
    // enlarging needs just 1.
    const int nx = plainBilinear ? 1 : std::max(1, static_cast<int>(std::ceil(sx - 1e-3f)));
    const int ny = plainBilinear ? 1 : std::max(1, static_cast<int>(std::ceil(sy - 1e-3f)));
    const IRect box = IRect{static_cast<int>(std::floor(dx)), static_cast<int>(std::floor(dy)),
                            static_cast<int>(std::ceil(dx + dw)) - static_cast<int>(std::floor(dx)),
                            static_cast<int>(std::ceil(dy + dh)) - static_cast<int>(std::floor(dy))}
                          .Intersect({0, 0, target.width, target.height});
    // Adds one source pixel with its weight, its colour multiplied by alpha. Positions outside the
    // source add nothing, so the picture's borders soften instead of repeating the edge pixels.
    auto texel = [&](int x, int y, float* acc, float w) {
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
                    // Spreads the samples evenly within the pixel: with three, they fall at 1/6,
                    // 1/2 and 5/6 of its width.
                    const float ox = static_cast<float>(x) +
                                     (static_cast<float>(i) + 0.5f) / static_cast<float>(nx);
                    const float oy = static_cast<float>(y) +
                                     (static_cast<float>(j) + 0.5f) / static_cast<float>(ny);
                    float u = (ox - dx) * sx, v = (oy - dy) * sy;
                    if (rotate180) {
                        // Mirroring both coordinates amounts to a half turn around the picture's
                        // centre.
                        u = static_cast<float>(src.width) - u;
                        v = static_cast<float>(src.height) - v;
                    }
                    // Pixel values belong to pixel centres, so the half shift makes u = 0 mean the
                    // centre of the first column. The fractions then split the sample among its
                    // four neighbours, with weights adding up to inv.
                    u -= 0.5f;
                    v -= 0.5f;
                    const int u0 = static_cast<int>(std::floor(u)),
                              v0 = static_cast<int>(std::floor(v));
                    const float fu = u - static_cast<float>(u0), fv = v - static_cast<float>(v0);
                    texel(u0, v0, acc, (1 - fu) * (1 - fv) * inv);
                    texel(u0 + 1, v0, acc, fu * (1 - fv) * inv);
                    texel(u0, v0 + 1, acc, (1 - fu) * fv * inv);
                    texel(u0 + 1, v0 + 1, acc, fu * fv * inv);
                }
            }
            // The sums are premultiplied, while BlendPixel is given straight colour here, as in
            // the block path above.
            const Color c = Unpremultiply(acc[0], acc[1], acc[2], acc[3]);
            BlendPixel(target.At(x, y), c.r, c.g, c.b, c.a * opacity);
        }
    }
}

// A requested size below 1 becomes 1, so the result has at least one pixel. Width and height scale
// separately, so keeping the proportions is up to the caller.
vt::Bitmap Downscale(const vt::Bitmap& src, int w, int h) {
    vt::Bitmap out(std::max(1, w), std::max(1, h));
    DrawBitmap(out, src, 0, 0, static_cast<float>(out.width), static_cast<float>(out.height));
    return out;
}

}  // namespace vantile::look

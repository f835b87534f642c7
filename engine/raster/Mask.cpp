/*
 * Turns vector outlines into grids of pixel coverage and then blurs, moves, turns, scales and
 * measures those grids. A path is flattened into polylines in pixel space, optionally widened into
 * stroke pieces, and scan-converted: edges go into an Accumulator first, and a single Resolve
 * afterwards sums them into the mask. A mask holds its rows one after another in a and carries its
 * position in x and y, so results stay in the same pixel space as the clip rectangles. The
 * functions share no state; each hands back a new mask or list.
 */
#include "engine/raster/Mask.h"

#include <algorithm>
#include <cmath>

namespace vt::raster {
namespace {

// Upper limit, in pixels, for how far a chord may stray from its curve. SegmentsFor divides by it,
// so a smaller value gives more points.
constexpr float kCurveTolerancePx = 0.15f;

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Chord error shrinks with the square of the segment count, hence the root. A second difference of
// 20 px gives sqrt(20 * 0.75 / 0.15) = 10 segments. A straight, evenly spaced curve gives 0 and is
// raised to 1; the cap of 200 bounds the work for huge curves, which may then exceed the
// tolerance.
int SegmentsFor(float secondDifference) {
    const float n = std::ceil(std::sqrt(secondDifference * 0.75f / kCurveTolerancePx));
    return std::clamp(static_cast<int>(n), 1, 200);
}

// Shoelace sum, including the edge from the last point back to the first. The sign tells the
// direction: with y pointing down, positive is clockwise on screen. Doubles are used because large
// products nearly cancel.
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
    Accumulator(int w, int h) : w_(w), h_(h), stride_(w + 2), cells_(static_cast<size_t>(stride_) * h, 0.f) {}

    // Adds one edge as changes in coverage: a cell holds how much its pixel differs from the one
    // to its left. Downward edges add and upward ones subtract, so a left side going down and a
    // right side going up enclose positive coverage.
    void Line(Vec2 p0, Vec2 p1) {
        // A level edge covers no height and would divide by zero in the slope below.
        if (std::abs(p0.y - p1.y) <= 1e-7f) return;
        float dir = 1;
        if (p0.y > p1.y) {
            std::swap(p0, p1);
            dir = -1;
        }
        // Only edges above or below the box can be dropped. One to the left still changes the
        // coverage of the whole row, so it goes on to the clamp.
        if (p1.y <= 0 || p0.y >= static_cast<float>(h_)) return;
        const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        float x = p0.x;
        // Moves x along the slope to where the edge enters row 0; p0.y is negative, so from y = -2
        // with slope 0.5 x grows by 1.
        if (p0.y < 0) x -= p0.y * dxdy;
        const int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
        const int yEnd = std::min(h_, static_cast<int>(std::ceil(p1.y)));
        const float fw = static_cast<float>(w_);
        for (int y = yStart; y < yEnd; ++y) {
            float* row = &cells_[static_cast<size_t>(y) * stride_];
            const float dy =
                std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
            const float xnext = x + dxdy * dy;
            const float d = dy * dir;
            // An edge left of the box collapses onto column 0 and still fills the row; one to the
            // right lands in the spare cells, which Resolve doesn't read. x itself stays unclamped
            // so that the next row continues on the true line.
            float x0 = std::clamp(std::min(x, xnext), 0.f, fw);
            float x1 = std::clamp(std::max(x, xnext), 0.f, fw);
            const float x0floor = std::floor(x0);
            const int x0i = static_cast<int>(x0floor);
            const float x1ceil = std::ceil(x1);
            const int x1i = static_cast<int>(x1ceil);
            // The edge stays within one pixel column here. A full-height vertical edge at x = 2.25
            // has xmf = 0.25: cell 2 gets 0.75 and cell 3 gets 0.25, so the running sum reads
            // 0.75, then 1.
            if (x1i <= x0i + 1) {
                const float xmf = 0.5f * (x0 + x1) - x0floor;
                row[x0i] += d - d * xmf;
                row[x0i + 1] += d * xmf;
            } else {
                // The edge crosses several columns, s being the share of its height per column.
                // From x = 0.5 to 2.5 with d = 1, s is 0.5 and the end triangles a0 and am are
                // 0.0625. Cells 0 to 3 get 0.0625, 0.4375, 0.4375 and 0.0625, so the coverage runs
                // 0.0625, 0.5, 0.9375, 1. The shares must add up to d, or the error would smear
                // across the rest of the row.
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

    // Integrates each row from left to right. Only the output is clamped, not acc: where two fills
    // overlap the sum is 2 and is written as 1, and the later closing edges still bring it back to
    // 0. A hole takes away 1, so it does not open where two fills lie on top of each other.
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

// Resizes one row or column of n samples to m; the strides let the same code walk either axis.
// Both n and m must be positive.
void Resample1D(const float* src, int n, int srcStride, float* dst, int m, int dstStride) {
    const float scale = static_cast<float>(n) / static_cast<float>(m);
    if (scale <= 1.f) {
        for (int j = 0; j < m; ++j) {
            // Enlarging interpolates between sample centres, with zero beyond the ends, so borders
            // fade. For n = 2 and m = 4, the first output has u = -0.25 and becomes 0.75 of
            // src[0].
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
        // Shrinking averages the source span under each output, weighting partly covered samples.
        // For n = 3 and m = 2, the first output is (src[0] + 0.5 * src[1]) / 1.5.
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
void BoxPass(std::vector<float>& a, int w, int h, int r, bool horizontal, std::vector<float>& line) {
    // The divisor is the full window even at the borders, so what lies outside counts as zero.
    const float inv = 1.f / static_cast<float>(2 * r + 1);
    if (horizontal) {
        line.resize(static_cast<size_t>(w));
        for (int l = 0; l < h; ++l) {
            float* base = &a[static_cast<size_t>(l) * w];
            // The results overwrite the row, while the running sum still needs the unblurred
            // values to its left.
            std::copy_n(base, w, line.begin());
            float sum = 0;
            for (int i = 0; i <= r && i < w; ++i) sum += line[static_cast<size_t>(i)];
            for (int i = 0; i < w; ++i) {
                base[i] = sum * inv;
                // Slides the window on to i + 1. With r = 1, the sum at i = 0 holds samples 0 and
                // 1; sample 2 then joins and nothing leaves until i = 1.
                const int add = i + r + 1;
                const int sub = i - r;
                if (add < w) sum += line[static_cast<size_t>(add)];
                if (sub >= 0) sum -= line[static_cast<size_t>(sub)];
            }
        }
        return;
    }
    line.assign(a.begin(), a.end());
    // One running sum per column, all advanced together row by row.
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

void GaussPass(std::vector<float>& a, int w, int h, const std::vector<float>& k, bool horizontal,
               std::vector<float>& line) {
    // The kernel has odd length 2r + 1 with its centre at index r. Samples outside the grid are
    // skipped, which counts them as zero.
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

}  // namespace

IRect IRect::Intersect(const IRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that don't meet give a size of 0, never a negative one.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// ---- Flattening and scan conversion ----

std::vector<Polyline> Flatten(const Path& path, const Affine& m) {
    std::vector<Polyline> out;
    for (const Path::Contour& c : path.Contours()) {
        Polyline line;
        line.hole = c.hole;
        line.closed = c.closed;
        // Points are transformed before the curves are split, so the tolerance is measured in
        // output pixels at any scale.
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
                    for (int i = 1; i <= n; ++i) {
                        const float t = static_cast<float>(i) / static_cast<float>(n);
                        line.points.push_back(Lerp(Lerp(cur, p1, t), Lerp(p1, p2, t), t));
                    }
                    cur = p2;
                    break;
                }
                case Path::Op::Cubic: {
                    const Vec2 p1 = m.Apply(s.p[0]), p2 = m.Apply(s.p[1]), p3 = m.Apply(s.p[2]);
                    // A cubic's chord error is at most 0.75 * dd / n². The factor 1.5 makes n² at
                    // least 7.5 * dd, which keeps the error within 0.1 px until the segment cap is
                    // reached.
                    const float dd = std::max((cur - p1 * 2 + p2).Length(), (p1 - p2 * 2 + p3).Length());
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
        // A contour with a start but no segments has no edge to fill or stroke.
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
    // Still at the starting extremes, so there were no points at all.
    if (minX > maxX) return m;
    const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    const IRect box =
        IRect{x0, y0, static_cast<int>(std::ceil(maxX)) - x0 + 1, static_cast<int>(std::ceil(maxY)) - y0 + 1}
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
        // Brings fills to negative area and holes to positive, the directions in which
        // Accumulator::Line adds and subtracts coverage.
        const bool reverse = l.hole ? area < 0 : area > 0;
        const size_t n = l.points.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = l.points[i] - origin;
            // The wrap closes the outline even when the polyline is marked open, since an unclosed
            // shape would leak coverage to the right.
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

// Builds a stroke from overlapping pieces: a rectangle per segment and a disc at each joint.
// Rasterized together as fills, their overlaps are cut to 1 by the clamp in Resolve.
std::vector<Polyline> StrokeOutline(const std::vector<Polyline>& lines, float widthPx, bool roundCaps) {
    std::vector<Polyline> out;
    const float hw = widthPx / 2;
    auto disc = [&](Vec2 c) {
        Polyline p;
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
        // Repeats the first point so the closing segment gets its rectangle too, unless the points
        // already end where they began.
        if (l.closed && pts.size() > 2 && !(pts.front() == pts.back())) pts.push_back(pts.front());
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vec2 a = pts[i], b = pts[i + 1];
            const Vec2 d = b - a;
            const float len = d.Length();
            if (len < 1e-5f) continue;
            // The segment's normal, scaled to half the width: for d = (10, 0) and hw = 2 it is (0,
            // 2), giving a band 4 px high.
            const Vec2 nrm{-d.y / len * hw, d.x / len * hw};
            out.push_back({{a + nrm, b + nrm, b - nrm, a - nrm}, false, true});
            // In an open line of three points only the middle one gets a disc. A closed line gets
            // one at its last end as well, which is the joint at its start.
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

// Takes coordinates in the shared pixel space, not relative to the mask; anything outside reads as
// 0.
float Mask::At(int px, int py) const {
    const int lx = px - x, ly = py - y;
    if (lx < 0 || ly < 0 || lx >= w || ly >= h) return 0;
    return a[static_cast<size_t>(ly) * w + lx];
}

Mask Blur(const Mask& src, float sigmaPx, const IRect& clip) {
    // A negligible blur returns the source as it is, without applying the clip.
    if (src.Empty() || sigmaPx <= 0.01f) return src;
    // Three box passes of radius r spread like a Gaussian of variance r(r + 1); small blurs, where
    // whole-pixel boxes are too coarse, use the Gaussian itself.
    const bool small = sigmaPx < 2.5f;
    // Solves r(r + 1) = sigma² for the box radius. Sigma 2.5 gives 2.05, rounded to 2, whose
    // variance of 6 is close to the wanted 6.25.
    const int r = small
                      ? static_cast<int>(std::ceil(sigmaPx * 3))
                      : static_cast<int>(std::lround((std::sqrt(4.f * sigmaPx * sigmaPx + 1.f) - 1.f) / 2.f));
    // Room for the spread: three box passes each reach r pixels further, the single Gaussian
    // reaches r once, and one pixel is spare.
    const int pad = small ? r + 1 : 3 * r + 1;
    const IRect grown = IRect{src.x - pad, src.y - pad, src.w + 2 * pad, src.h + 2 * pad}.Intersect(clip);
    Mask m;
    if (grown.Empty()) return m;
    m.x = grown.x;
    m.y = grown.y;
    m.w = grown.w;
    m.h = grown.h;
    m.a.assign(static_cast<size_t>(m.w) * m.h, 0.f);
    for (int y = 0; y < src.h; ++y) {
        const int ty = src.y + y - m.y;
        // Source pixels outside the clip are dropped before blurring, so they don't bleed back in
        // across its edge.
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
        // Makes the weights add up to 1, so the interior of a large shape keeps its coverage.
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

Mask Offset(Mask m, int dx, int dy) {
    m.x += dx;
    m.y += dy;
    return m;
}

// The pivot is given doubled, so it can lie on a pixel edge or a pixel centre. A mask covering 2
// to 5 turned with pivotX2 = 10, that is about 5, covers 5 to 8. Reading the buffer backwards
// flips rows and columns at once.
Mask Rotate180(const Mask& src, int pivotX2, int pivotY2) {
    Mask m;
    m.w = src.w;
    m.h = src.h;
    m.x = pivotX2 - (src.x + src.w);
    m.y = pivotY2 - (src.y + src.h);
    m.a.assign(src.a.rbegin(), src.a.rend());
    return m;
}

Mask Resample(const Mask& src, int newW, int newH) {
    Mask m;
    if (src.Empty() || newW <= 0 || newH <= 0) return m;
    // Rows are resized first, into a grid of the new width and old height; the columns of that
    // grid follow. The top left corner stays where it was.
    std::vector<float> tmp(static_cast<size_t>(newW) * src.h);
    for (int y = 0; y < src.h; ++y)
        Resample1D(&src.a[static_cast<size_t>(y) * src.w], src.w, 1, &tmp[static_cast<size_t>(y) * newW],
                   newW, 1);
    m.x = src.x;
    m.y = src.y;
    m.w = newW;
    m.h = newH;
    m.a.assign(static_cast<size_t>(newW) * newH, 0.f);
    for (int x = 0; x < newW; ++x)
        Resample1D(&tmp[static_cast<size_t>(x)], src.h, newW, &m.a[static_cast<size_t>(x)], newH, newW);
    return m;
}

IRect InkBox(const Mask& m, float threshold) {
    // The extremes start inverted, so the first pixel above the threshold sets all four, and x1
    // stays -1 when there is none.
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
    // Back to shared pixel space; the + 1 is there because x1 and y1 are the last inked pixels
    // themselves, so columns 3 to 5 give a width of 3.
    return {m.x + x0, m.y + y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace vt::raster

/*
 * Builds vector paths as a list of contours, each a start point followed by line, quadratic or
 * cubic segments. The shape helpers reduce to the basic pen calls, which share two pieces of
 * state: last_, the pen position, and open_, whether the last contour still accepts segments.
 * Closing a contour ends it, and the next segment starts a new one. Hole marks whichever contour
 * is last, so it has to follow its shape directly.
 */
#include "engine/raster/Path.h"

#include <algorithm>
#include <cmath>

namespace vt::raster {
namespace {

constexpr float kDegToRad = vt::kPi / 180.f;

}  // namespace

// ---- Path ----

Path::Contour& Path::Current() {
    // Drawing after Close begins a fresh contour at the pen position, which Close has set to the
    // old contour's start.
    if (!open_) MoveTo(last_.x, last_.y);
    return contours_.back();
}

Path& Path::MoveTo(float x, float y) {
    // The previous contour is left as it is; if it was not closed, its closed flag stays false.
    contours_.push_back({{x, y}, {}, false, false});
    last_ = {x, y};
    open_ = true;
    return *this;
}

Path& Path::LineTo(float x, float y) {
    // The end point sits in the last slot the op uses: the first for a line, the second for a
    // quadratic, the third for a cubic.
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

Path& Path::Close() {
    // Without an open contour this does nothing, so helpers can call it freely before starting a
    // shape.
    if (open_) {
        contours_.back().closed = true;
        last_ = contours_.back().start;
        open_ = false;
    }
    return *this;
}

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
    // No radius may exceed half the shorter side, or neighbouring corners would overlap: in a
    // 100x40 box a radius of 30 becomes 20. Width and height must not be negative, because clamp
    // needs ordered bounds.
    const float lim = std::min(w, h) * 0.5f;
    tl = std::clamp(tl, 0.f, lim);
    tr = std::clamp(tr, 0.f, lim);
    br = std::clamp(br, 0.f, lim);
    bl = std::clamp(bl, 0.f, lim);
    // Handle length, as a fraction of the radius, for a quarter circle drawn as one cubic; ArcTo's
    // formula gives the same value for 90 degrees.
    constexpr float k = 0.5522847f;
    MoveTo(x + tl, y);
    LineTo(x + w - tr, y);
    // A square corner gets no curve, since the lines already meet there.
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
    // Four quarter curves, starting and ending at the point of greatest x for a positive rx.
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
    // Returning before Hole matters: otherwise an empty polygon would mark the preceding contour
    // as a hole.
    if (points.empty()) return *this;
    MoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) LineTo(points[i].x, points[i].y);
    Close();
    if (hole) Hole();
    return *this;
}

Path& Path::Star(float cx, float cy, float outer, float inner, int n, float rotationDeg, bool hole) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 2 * n; ++i) {
        // Points alternate between the radii every 180 / n degrees, 36 for five tips. The -90 puts
        // the first tip at the smallest y when rotation is zero. A count of zero or less adds
        // nothing.
        const float ang =
            (rotationDeg - 90.f + 180.f * static_cast<float>(i) / static_cast<float>(n)) * kDegToRad;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + r * std::cos(ang), cy + r * std::sin(ang)});
    }
    return Polygon(pts, hole);
}

Path& Path::ArcTo(float cx, float cy, float r, float a0Deg, float a1Deg) {
    const float total = a1Deg - a0Deg;
    // One cubic covers at most about a quarter turn: 270 degrees takes 3 pieces, 100 takes 2. The
    // small bias keeps rounding noise from adding a piece.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(total) / 90.f - 1e-4f)));
    const float step = total / static_cast<float>(pieces) * kDegToRad;
    // The sign follows the sweep, so with a decreasing angle k is negative and the handles point
    // the other way without a special case.
    const float k = 4.f / 3.f * std::tan(step / 4.f);
    float a = a0Deg * kDegToRad;
    const Vec2 first{cx + r * std::cos(a), cy + r * std::sin(a)};
    if (!open_) {
        MoveTo(first.x, first.y);
    } else {
        // An open contour is joined to the arc by a straight line, which ArcBand uses for its end
        // edge.
        LineTo(first.x, first.y);
    }
    for (int i = 0; i < pieces; ++i) {
        const float b = a + step;
        const Vec2 p0{cx + r * std::cos(a), cy + r * std::sin(a)};
        const Vec2 p3{cx + r * std::cos(b), cy + r * std::sin(b)};
        const Vec2 t0{-std::sin(a), std::cos(a)};
        const Vec2 t1{-std::sin(b), std::cos(b)};
        CubicTo(p0.x + t0.x * r * k, p0.y + t0.y * r * k, p3.x - t1.x * r * k, p3.y - t1.y * r * k, p3.x,
                p3.y);
        a = b;
    }
    return *this;
}

Path& Path::ArcBand(float cx, float cy, float r, float width, float a0Deg, float a1Deg, bool roundEnds) {
    const float ro = r + width / 2, ri = r - width / 2;
    // Without this, the outer arc would be joined by a line to whatever contour was still open.
    Close();
    ArcTo(cx, cy, ro, a0Deg, a1Deg);
    // Running the inner arc backwards makes one ring-shaped outline: the joining line forms one
    // end and Close the other. Radius 50 and width 10 give arcs at 55 and 45.
    ArcTo(cx, cy, ri, a1Deg, a0Deg);
    Close();
    if (roundEnds) {
        for (float ang : {a0Deg, a1Deg}) {
            const float t = ang * kDegToRad;
            // The caps are separate contours overlapping the band, so a Hole call afterwards would
            // mark only the last cap.
            Circle(cx + r * std::cos(t), cy + r * std::sin(t), width / 2);
        }
    }
    return *this;
}

// Copies contours with their hole and closed flags, mapping control points along with end points.
// The other path must not be this one, since growing the list while iterating over it would
// invalidate the loop.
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

}  // namespace vt::raster

#pragma once
// Vector paths for the rasteriser: contours of lines, quadratic and cubic curves, with the
// shapes the pictures are built from.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace vt::raster {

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
    Path& Circle(float cx, float cy, float r, bool hole = false) { return Ellipse(cx, cy, r, r, hole); }
    Path& Polygon(const std::vector<Vec2>& points, bool hole = false);
    // A star of n points; rotation in degrees, 0 puts the first point straight up.
    Path& Star(float cx, float cy, float outer, float inner, int n, float rotationDeg = 0, bool hole = false);
    // A circular arc from a0 to a1 (degrees, 0 = +x, clockwise on screen since y grows down) as a
    // continuation of the current contour (or a new one).
    Path& ArcTo(float cx, float cy, float r, float a0Deg, float a1Deg);
    // A ring segment (thick arc) as a closed contour, optionally with round ends.
    Path& ArcBand(float cx, float cy, float r, float width, float a0Deg, float a1Deg, bool roundEnds = false);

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

}  // namespace vt::raster

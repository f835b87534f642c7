#pragma once
// A curve through control points, walked at constant speed: Point(u) for u in [0, 1] lies at the
// fraction u of the curve's length from its first point. Straight segments, or a uniform
// Catmull-Rom curve that passes through every point. Closed curves run back to the first point.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace vt {

enum class SplineType { Linear, CatmullRom };

class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<Vec2> points, SplineType type = SplineType::CatmullRom, bool closed = false);

    void Set(std::vector<Vec2> points, SplineType type = SplineType::CatmullRom, bool closed = false);
    const std::vector<Vec2>& Points() const { return points_; }
    SplineType Type() const { return type_; }
    bool Closed() const { return closed_; }
    float Length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }

    // The point at the fraction u of the length (clamped to [0, 1]). No points give (0, 0).
    Vec2 Point(float u) const;
    // The point at curve parameter p in [0, segment count]: p = i lies on control point i.
    Vec2 PointAtParameter(float p) const;
    size_t SegmentCount() const;

private:
    Vec2 Control(long i) const;
    void BuildTable();

    std::vector<Vec2> points_;
    SplineType type_ = SplineType::CatmullRom;
    bool closed_ = false;
    // Arc-length table: samples of the curve parameter and the length up to each.
    std::vector<float> cumulative_;
    std::vector<float> parameter_;
};

}  // namespace vt

/*
 * Keeps a polyline or Catmull-Rom curve together with a table that maps length along it to the
 * curve parameter. Set stores the points and rebuilds the table, so the two stay in step. Point
 * looks up a length in the table and passes the parameter it finds to PointAtParameter, which
 * evaluates the segment from its control points.
 */
#include "engine/tween/Spline.h"

#include <algorithm>
#include <cmath>

namespace vt {
namespace {
// Samples per curved segment for the length table; the speed error between samples stays well
// below a design unit for card-sized figures.
constexpr int kSamplesPerSegment = 24;
}  // namespace

Spline::Spline(std::vector<Vec2> points, SplineType type, bool closed) {
    Set(std::move(points), type, closed);
}

void Spline::Set(std::vector<Vec2> points, SplineType type, bool closed) {
    points_ = std::move(points);
    type_ = type;
    closed_ = closed && points_.size() > 1;
    BuildTable();
}

size_t Spline::SegmentCount() const {
    if (points_.size() < 2) return 0;
    return closed_ ? points_.size() : points_.size() - 1;
}

// Callers make sure of at least two points, since an open end reads two of them. The doubled
// modulo wraps negative indexes: -1 with 4 points gives 3.
Vec2 Spline::Control(long i) const {
    const long n = static_cast<long>(points_.size());
    if (closed_) return points_[static_cast<size_t>(((i % n) + n) % n)];
    // Open ends get a mirrored neighbour so the curve leaves and arrives along the end segments.
    if (i < 0) return points_[0] * 2 - points_[1];
    if (i >= n) return points_[n - 1] * 2 - points_[n - 2];
    return points_[static_cast<size_t>(i)];
}

Vec2 Spline::PointAtParameter(float p) const {
    if (points_.empty()) return {};
    const size_t segments = SegmentCount();
    if (segments == 0) return points_[0];
    p = std::clamp(p, 0.f, static_cast<float>(segments));
    long i = static_cast<long>(p);
    // The very end, p equal to the segment count, belongs to the last segment at t = 1.
    if (i >= static_cast<long>(segments)) i = static_cast<long>(segments) - 1;
    const float t = p - static_cast<float>(i);
    const Vec2 p1 = Control(i), p2 = Control(i + 1);
    if (type_ == SplineType::Linear) return Vec2::Lerp(p1, p2, t);
    const Vec2 p0 = Control(i - 1), p3 = Control(i + 2);
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

void Spline::BuildTable() {
    cumulative_.clear();
    parameter_.clear();
    const size_t segments = SegmentCount();
    if (segments == 0) return;
    // On a straight segment length grows evenly with the parameter, so its two ends are enough.
    const int steps = type_ == SplineType::Linear ? 1 : kSamplesPerSegment;
    cumulative_.reserve(segments * steps + 1);
    parameter_.reserve(segments * steps + 1);
    cumulative_.push_back(0);
    parameter_.push_back(0);
    Vec2 prev = PointAtParameter(0);
    float length = 0;
    for (size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= steps; ++k) {
            const float p = static_cast<float>(s) + static_cast<float>(k) / static_cast<float>(steps);
            const Vec2 q = PointAtParameter(p);
            length += Vec2::Distance(prev, q);
            prev = q;
            cumulative_.push_back(length);
            parameter_.push_back(p);
        }
    }
}

// Straight segments through (0, 0), (10, 0) and (10, 30) have the lengths 0, 10, 40 in the table.
// u = 0.5 asks for 20, a third of the way from 10 to 40, so the parameter is 1.333 and the point
// (10, 10).
Vec2 Spline::Point(float u) const {
    if (points_.empty()) return {};
    if (cumulative_.size() < 2) return points_[0];
    const float total = cumulative_.back();
    if (total <= 0 || u <= 0) return points_[0];
    if (u >= 1) return closed_ ? points_[0] : points_.back();
    const float s = std::clamp(u, 0.f, 1.f) * total;
    // First sample at or beyond s; interpolate the parameter inside the sample step.
    auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), s);
    if (it == cumulative_.end()) --it;
    const size_t i = static_cast<size_t>(it - cumulative_.begin());
    const float l0 = cumulative_[i - 1], l1 = cumulative_[i];
    // Repeated points give samples of equal length; f = 0 then avoids dividing by zero.
    const float f = l1 > l0 ? (s - l0) / (l1 - l0) : 0.f;
    return PointAtParameter(parameter_[i - 1] + (parameter_[i] - parameter_[i - 1]) * f);
}

}  // namespace vt

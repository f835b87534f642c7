#pragma once
// "BezierLine": the heart the heart show runs around, a closed chain of cubic Bezier segments
// drawn for this game, in design units around the origin.
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace vantile {

class BezierLine {
public:
    using Segment = std::array<vt::Vec2, 4>;  // start, two handles, end

    // The heart: its lower tip at the bottom, its two lobes above.
    static const BezierLine& Heart();

    explicit BezierLine(std::vector<Segment> segments);
    // The point at parameter t in [0, 1] along the whole chain, by length.
    vt::Vec2 Point(float t) const;
    float Length() const { return length_; }

private:
    std::vector<Segment> segments_;
    std::vector<vt::Vec2> table_;  // fine samples, evenly spaced in the curve parameter
    std::vector<float> cumulative_;
    float length_ = 0;
};

}  // namespace vantile

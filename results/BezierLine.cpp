/*
 * Samples a chain of cubic curves once, when it is built, and keeps the running length at each
 * sample, so that equal steps of the parameter later cover equal distances along the path.
 */
#include "results/BezierLine.h"

#include <algorithm>

namespace vantile {

namespace {

vt::Vec2 Cubic(const BezierLine::Segment& s, float t) {
    const float u = 1 - t;
    return s[0] * (u * u * u) + s[1] * (3 * u * u * t) + s[2] * (3 * u * t * t) + s[3] * (t * t * t);
}

constexpr int kSamplesPerSegment = 64;

}  // namespace

const BezierLine& BezierLine::Heart() {
    // Right half from the tip up over the lobe to the dip, and the left half mirrored back.
    static const BezierLine heart({
        {{{0, -250}, {70, -170}, {270, -60}, {250, 95}}},
        {{{250, 95}, {235, 230}, {60, 255}, {0, 150}}},
        {{{0, 150}, {-60, 255}, {-235, 230}, {-250, 95}}},
        {{{-250, 95}, {-270, -60}, {-70, -170}, {0, -250}}},
    });
    return heart;
}

BezierLine::BezierLine(std::vector<Segment> segments) : segments_(std::move(segments)) {
    for (const Segment& s : segments_)
        for (int i = 0; i < kSamplesPerSegment; ++i)
            table_.push_back(Cubic(s, float(i) / kSamplesPerSegment));
    // The loop takes each segment from t = 0 to 63/64, so a joint between two segments is stored
    // once and only the last end is still missing. The heart's four segments give 4 * 64 + 1 = 257
    // points.
    if (!segments_.empty()) table_.push_back(segments_.back()[3]);
    cumulative_.assign(table_.size(), 0);
    for (size_t i = 1; i < table_.size(); ++i)
        cumulative_[i] = cumulative_[i - 1] + vt::Vec2::Distance(table_[i - 1], table_[i]);
    length_ = cumulative_.empty() ? 0 : cumulative_.back();
}

vt::Vec2 BezierLine::Point(float t) const {
    if (table_.empty()) return {};
    const float at = std::clamp(t, 0.f, 1.f) * length_;
    // Finds the end of the piece that holds the target length. With running lengths 0, 10, 30 and
    // a target of 15, i is 2 and f is 5 / 20 = 0.25.
    const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), at);
    if (it == cumulative_.begin()) return table_.front();
    if (it == cumulative_.end()) return table_.back();
    const size_t i = static_cast<size_t>(it - cumulative_.begin());
    const float span = cumulative_[i] - cumulative_[i - 1];
    const float f = span > 0 ? (at - cumulative_[i - 1]) / span : 0;
    return table_[i - 1] + (table_[i] - table_[i - 1]) * f;
}

}  // namespace vantile

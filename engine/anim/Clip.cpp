/*
 * Keeps each track's keys in time order and reads a value out of a track at a given time. Add does
 * the sorting that Sample's binary search relies on and notes the latest key time, which Length
 * weighs against the one set by hand.
 */
#include "engine/anim/Clip.h"

#include <algorithm>

namespace vt {

float AnimationClip::Length() const { return std::max(length_, lastKey_); }

AnimationClip& AnimationClip::Add(Track track) {
    // Stable, so of two keys at the same time the one given last rules from that time on, which
    // makes a jump.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    if (!track.keys.empty()) lastKey_ = std::max(lastKey_, track.keys.back().time);
    tracks_.push_back(std::move(track));
    return *this;
}

void AnimationClip::Sample(const Track& track, float time, float out[4]) {
    const std::vector<Key>& keys = track.keys;
    if (keys.empty()) {
        std::fill(out, out + 4, 0.f);
        return;
    }
    // The first key later than the time; the segment runs from the key before it.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    if (next == keys.begin() || next == keys.end()) {
        const Key& held = next == keys.begin() ? keys.front() : keys.back();
        std::copy(held.value, held.value + 4, out);
        return;
    }
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    // Keys at 0.1 and 0.3 sampled at 0.15 give 0.05 / 0.2 = 0.25 before easing.
    const float t = EaseValue(a.ease, span > 0 ? (time - a.time) / span : 1.f);
    for (int i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
}

}  // namespace vt

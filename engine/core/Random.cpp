/*
 * Draws advance the current world's generator, or the caller's own in Value(engine), so results
 * repeat only with the same seed and order of calls.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace vt {

std::mt19937& Random::Engine() { return World::Get().RandomEngine(); }

void Random::Seed(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns without drawing, so the sequence stays put.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() { return Value(Engine()); }

float Random::Value(std::mt19937& engine) {
    // 24 random bits give every float step in [0, 1] including both ends.
    const uint32_t bits = engine() >> 8;
    // The largest draw, 16777215, is also the divisor, giving exactly 1.
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

}  // namespace vt

#pragma once
// Draws from the current world's random generator. Seedable so tests and replays repeat exactly.
#include <cstdint>
#include <random>

namespace vt {

class Random {
public:
    static void Seed(uint32_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    // Float in [0, 1] from a generator of the caller's own.
    static float Value(std::mt19937& engine);
    static std::mt19937& Engine();
};

}  // namespace vt

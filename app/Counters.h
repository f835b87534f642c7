#pragma once
// Stored counters stop at their type's limits instead of wrapping round: a count read from a
// record may already stand at its maximum (years of play, or a record edited by hand), and an
// overflowing signed addition is undefined behaviour.
#include <limits>

namespace vantile {

template <class Int>
constexpr Int AddSaturated(Int value, Int n) {
    Int sum{};
    if (!__builtin_add_overflow(value, n, &sum)) return sum;
    return n > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

}  // namespace vantile

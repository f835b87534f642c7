#pragma once
// Reads a table written as "vantile-cli replay" prints it: eight column lines (cards as short
// names from the first card to the exposed one; an empty line for an empty column), then
// "free cells: ..." and "foundations: ..." with four entries each ("--" for an empty place, a
// foundation's top card otherwise). Lines after them (state, score, steps) are ignored.
#include <optional>
#include <string>
#include <string_view>

#include "rules/Position.h"

namespace vantile::rules {

// The position, or nothing with the reason in error: a malformed line, an unknown card, or a
// deck that is not every card exactly once.
std::optional<Position> ReadPositionText(std::string_view text, std::string* error = nullptr);

}  // namespace vantile::rules

#pragma once
// The table as the maintainers' commands print it: the eight columns as "vantile-cli deal" prints
// a deal (cards as short names separated by single spaces, from the first card to the exposed
// card, an empty column as an empty line), then
//     free cells: AS -- -- 7H
//     foundations: 2H -- -- --
//     state: Playing
//     score: 20
//     steps: 3
// with "--" for an empty place and the foundations' top cards.
#include <string>

#include "app/GameState.h"
#include "rules/Position.h"

namespace vantile::cli {

std::string TableText(const rules::Position& table, GameState state, int score, int steps);

}  // namespace vantile::cli

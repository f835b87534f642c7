#pragma once
// A game shared as one line of text: the deal number, then the moves played so far in the move
// notation ("1 6a 6b 5b 52 78v2"), what "copy deal" writes, "paste deal" and
// "vantile-cli replay" read.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Notation.h"
#include "rules/StepAction.h"

namespace vantile::rules {

struct SharedGame {
    int Deal = 0;
    std::vector<NotationMove> Moves;
};

// The line of a deal and its history; nothing, with the reason in error, when a record cannot
// be written as a move (a magic move).
std::optional<std::string> ShareLine(int deal, std::span<const StepAction> history,
                                     std::string* error = nullptr);
// The deal and moves of a line; nothing, with the reason in error, for a line that is not one.
std::optional<SharedGame> ParseShareLine(std::string_view line, std::string* error = nullptr);

}  // namespace vantile::rules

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

// What is wrong with a line that is not a deal line, for a message in the player's language:
// the kind and the word at fault (a deal number or a move, cut to a short excerpt).
struct ShareLineFault {
    enum class Kind { None, TooLong, Empty, NotADealNumber, NotAMove };
    Kind kind = Kind::None;
    std::string word;
};

// The line of a deal and its history; nothing, with the reason in error, when a record cannot
// be written as a move (a magic move).
std::optional<std::string> ShareLine(int deal, std::span<const StepAction> history,
                                     std::string* error = nullptr);
// The deal and moves of a line; nothing, with the reason in error (and in fault), for a line
// that is not one.
std::optional<SharedGame> ParseShareLine(std::string_view line, std::string* error = nullptr,
                                         ShareLineFault* fault = nullptr);

}  // namespace vantile::rules

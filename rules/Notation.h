#pragma once
// Moves written in the usual notation of this game: a source and a destination, columns 1-8,
// free cells a-d, the foundations h. A move between columns may give the number of cards after
// "v" in hexadecimal ("26v4" moves four cards from column 2 to column 6); without it the cards
// are those that fit the destination, and a move into an empty column is one card, as solvers
// write it ("45"; a run goes there only as "45v2").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Position.h"

namespace vantile::rules {

// The destination "h": whichever foundation takes the card.
inline constexpr int kAnyFoundation = -3;

struct NotationMove {
    int From = kNoPlace;  // a column 0-7 or a free cell 12-15
    int To = kNoPlace;    // a column, a free cell or kAnyFoundation
    int Count = 0;        // cards given after "v"; 0 when not given

    // The move as written: "26v4", "3a", "bh".
    std::string ToString() const;
    friend bool operator==(const NotationMove&, const NotationMove&) = default;
};

// One move (letters in either case). Nothing, with the reason in error when given, for a text
// that is not a move.
std::optional<NotationMove> ParseNotationMove(std::string_view text, std::string* error = nullptr);
// Moves separated by spaces, tabs, newlines or commas.
std::optional<std::vector<NotationMove>> ParseNotationMoves(std::string_view text,
                                                            std::string* error = nullptr);

// The place a notation letter or digit names: '1'-'8' columns, 'a'-'d' free cells, 'h' the
// foundations; kNoPlace for any other character.
int NotationPlace(char c);

}  // namespace vantile::rules

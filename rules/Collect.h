#pragma once
// Cards going up to the foundations without the player: the safe-card rule of the automatic
// collection, the steps of collection and collect-all, the solved-position test, the win test
// and the magic card's choice of the next needed card.
#include <array>
#include <functional>
#include <optional>

#include "rules/Position.h"

namespace vantile::rules {

// Indexed by suit: the number of the top card of that suit's foundation, 0 when none holds it.
using FoundationLevels = std::array<int, kSuitCount>;
FoundationLevels FoundationLevelsBySuit(const Position& table);

// A card no longer needed on the table: the next card of its suit that is a 2 (or an ace), or
// one whose two foundations of the other colour have both reached its number - 1.
bool CheckCanAutoCollectCard(const FoundationLevels& numberList, Suit suit, int number);
inline bool CheckCanAutoCollectCard(const FoundationLevels& numberList, Card card) {
    return CheckCanAutoCollectCard(numberList, card.CardSuit, card.CardNumber);
}

// One card going to a foundation: from a column (Index its row, the last) or a free cell
// (Index 0), To the foundation's place 8-11.
struct CollectMove {
    int From = kNoPlace;
    int To = kNoPlace;
    int Index = 0;
    friend bool operator==(const CollectMove&, const CollectMove&) = default;
};

// The next step of the automatic collection: the first column (0-7) whose exposed card is safe,
// else the first free cell (0-3) whose card is safe. At most one card per step.
std::optional<CollectMove> AutoCollectStep(const Position& table);
// The next step of collect-all: the first column whose exposed card fits a foundation, else the
// first free cell whose card does, safe or not.
std::optional<CollectMove> CollectAllStep(const Position& table);

// The solved-position test: the foundations can be completed by taking only the columns' exposed
// cards (one after the other upwards) and the free-cell cards, with no move between columns.
bool CheckCanAutoCollect(const Position& table);

// All four foundations hold their king.
bool CheckIsWin(const Position& table);

// The card the magic charge takes. While a foundation is empty, the ace of one of the suits not on
// a foundation yet, chosen by pick(count), which returns 0 to count - 1 (Spade, Heart, Club,
// Diamond order, missing suits only). Otherwise the next card of the lowest foundation (the lower
// index on a tie). An empty card when every foundation is complete.
Card FindOnCardToCollection(const Position& table, const std::function<int(int count)>& pick);

// Where a card lies: free cells 0-3 first, then columns 0-7 each from its first card down (the
// order in which the magic charge looks). Index is the row in the column, 0 for a free cell.
struct CardLocation {
    int Place = kNoPlace;
    int Index = 0;
    friend bool operator==(const CardLocation&, const CardLocation&) = default;
};
std::optional<CardLocation> FindCard(const Position& table, Card card);

// The magic move itself: takes the card at the location straight to its foundation, wherever it
// lies in its column. The move, or nothing when the card does not fit any foundation.
std::optional<CollectMove> UseMagicToCollect(Position& table, CardLocation where);

// Carries out a collection step on the table.
void ApplyCollectMove(Position& table, const CollectMove& move);

}  // namespace vantile::rules

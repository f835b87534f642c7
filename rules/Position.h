#pragma once
// A table position as card values: the eight columns, the four free cells and the four
// foundations. Every rule is a function over it, so the same rules serve the table, the hint
// search and a solver. The table fills one from its containers; the held run, if any, is not
// part of it (the cards are out of their column while they are held).
#include <array>
#include <string>

#include "rules/Cards.h"
#include "rules/FixedList.h"

namespace vantile::rules {

// Place indices, shared with the card objects, the move records and the hints.
inline constexpr int kColumnCount = 8;
inline constexpr int kFoundationCount = 4;
inline constexpr int kTempCellCount = 4;
inline constexpr int kPlaceCount = 16;
inline constexpr int kFirstFoundation = 8;
inline constexpr int kFirstTempCell = 12;
inline constexpr int kDeckPlace = -2;  // not on the table
inline constexpr int kNoPlace = -1;    // no destination

constexpr bool IsColumnPlace(int place) { return place >= 0 && place < kColumnCount; }
constexpr bool IsFoundationPlace(int place) {
    return place >= kFirstFoundation && place < kFirstFoundation + kFoundationCount;
}
constexpr bool IsTempCellPlace(int place) {
    return place >= kFirstTempCell && place < kFirstTempCell + kTempCellCount;
}
constexpr bool IsTablePlace(int place) { return place >= 0 && place < kPlaceCount; }
constexpr int FoundationPlace(int foundation) { return kFirstFoundation + foundation; }
constexpr int TempCellPlace(int cell) { return kFirstTempCell + cell; }

// "column 3", "foundation 0", "free cell 2" (indices within their kind), for messages.
std::string PlaceName(int place);

// A column from its first card (top of the screen) to its exposed card. It can hold every card.
using Column = FixedList<Card, kDeckSize>;

struct Position {
    std::array<Column, kColumnCount> Columns{};
    std::array<Card, kTempCellCount> TempCells{};  // an empty card is an empty cell
    // The top card of each foundation (empty when it holds none). A foundation always holds its
    // suit from the ace up to this card, so the top is all the rules need.
    std::array<Card, kFoundationCount> Foundations{};

    int EmptyTempCells() const;
    int EmptyColumns() const;
    // Cards at a place; a foundation holds as many as its top card's number.
    int CountAt(int place) const;
    // The card a move from the place would take: a column's exposed card, a free cell's card or a
    // foundation's top; an empty card when there is none.
    Card Top(int place) const;
    int CardCount() const;

    friend bool operator==(const Position&, const Position&) = default;
};

// A card fits a foundation whose top is the card one lower of its suit; an empty one takes an ace.
constexpr bool FitsOnFoundation(Card card, Card foundationTop) {
    if (foundationTop.Empty()) return card.CardNumber == kAce;
    return card.CardSuit == foundationTop.CardSuit && card.CardNumber == foundationTop.CardNumber + 1;
}
// A card (the head of a run) fits below a column's exposed card of the other colour, one higher.
constexpr bool FitsOnColumn(Card head, Card columnLast) {
    return !columnLast.Empty() && columnLast.CardNumber == head.CardNumber + 1 &&
           columnLast.Color() != head.Color();
}

// Changes that keep every place consistent and test nothing else: a column takes any card, a
// free cell one card, a foundation only the card that fits it.
bool CanPutCard(const Position& table, int place, Card card);
bool PutCard(Position& table, int place, Card card);
// Removes and returns the top card of a place (an empty card when there is none).
Card TakeTopCard(Position& table, int place);
// Moves the last count cards of one place to another, keeping their order; more than one card
// only between columns. False, with the table unchanged, when that cannot be done.
bool MoveCards(Position& table, int from, int to, int count);

}  // namespace vantile::rules

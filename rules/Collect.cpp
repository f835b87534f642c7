/*
 * Decides which cards can go up to the foundations and makes such moves on a Position. The two
 * step functions share one scan and return a single move without changing the table, so collecting
 * goes on by applying the move with ApplyCollectMove and asking again. CheckCanAutoCollect plays
 * the whole collecting out on its own cursors to see whether it can finish. FindOnCardToCollection
 * names a card the foundations need, FindCard locates it, and UseMagicToCollect lifts it from that
 * place.
 */
#include "rules/Collect.h"

#include "rules/Moves.h"

namespace vantile::rules {
namespace {
// The foundation a step sends the card to; collect-all and the safe step use the same place.
std::optional<CollectMove> MoveOf(const Position& table, int from, int index) {
    int to = FoundationFor(table, table.Top(from));
    if (to == kNoPlace) return std::nullopt;
    return CollectMove{from, to, index};
}

// Looks at the last card of each column from the left, then at the cells. A card that is accepted
// but has no foundation to go to is passed over and the scan goes on.
template <class Accept>
std::optional<CollectMove> FirstStep(const Position& table, Accept accept) {
    for (int c = 0; c < kColumnCount; ++c) {
        const Column& column = table.Columns[c];
        if (!column.empty() && accept(column.back()))
            if (auto m = MoveOf(table, c, column.size() - 1)) return m;
    }
    for (int cell = 0; cell < kTempCellCount; ++cell) {
        Card card = table.TempCells[cell];
        if (!card.Empty() && accept(card))
            if (auto m = MoveOf(table, TempCellPlace(cell), 0)) return m;
    }
    return std::nullopt;
}
}  // namespace

// Indexed by suit, not by foundation place. A suit not yet started stays at 0, so its ace counts
// as the next card.
FoundationLevels FoundationLevelsBySuit(const Position& table) {
    FoundationLevels levels{};
    for (Card top : table.Foundations)
        if (top.Valid()) levels[static_cast<int>(top.CardSuit)] = top.CardNumber;
    return levels;
}

// Besides being next in its suit, a card waits for both suits of the other colour to reach one
// below it. The five of spades needs spades at 4 and hearts and diamonds at 4 or more, so no red
// card below five is still in play.
bool CheckCanAutoCollectCard(const FoundationLevels& numberList, Suit suit, int number) {
    int s = static_cast<int>(suit);
    if (!IsValidSuit(s) || number != numberList[s] + 1) return false;
    // Aces and twos need only their own suit's turn.
    if (number <= 2) return true;
    if (ColorOf(suit) == SuitColor::Black)
        return numberList[static_cast<int>(Suit::Heart)] >= number - 1 &&
               numberList[static_cast<int>(Suit::Diamond)] >= number - 1;
    return numberList[static_cast<int>(Suit::Spade)] >= number - 1 &&
           numberList[static_cast<int>(Suit::Club)] >= number - 1;
}

std::optional<CollectMove> AutoCollectStep(const Position& table) {
    FoundationLevels levels = FoundationLevelsBySuit(table);
    return FirstStep(table, [&](Card card) { return CheckCanAutoCollectCard(levels, card); });
}

std::optional<CollectMove> CollectAllStep(const Position& table) {
    return FirstStep(table, [](Card) { return true; });
}

// Tries to put up every card in turn, whatever the other colour's levels, and leaves the table
// itself unchanged.
bool CheckCanAutoCollect(const Position& table) {
    // Entry per foundation: its suit and the highest number reached, -1 while empty.
    struct Entry {
        Suit suit;
        int number;
    };
    std::array<Entry, kFoundationCount> entries;
    for (int f = 0; f < kFoundationCount; ++f) {
        Card top = table.Foundations[f];
        entries[f] = top.Empty() ? Entry{Suit::Spade, -1} : Entry{top.CardSuit, top.CardNumber};
    }
    auto accept = [&](Card card) {
        for (Entry& e : entries) {
            // This test comes first, so the Spade that fills an empty entry is never compared. An
            // empty foundation takes whichever ace arrives and keeps its suit.
            if (e.number == -1) {
                if (card.CardNumber != kAce) continue;
                e = {card.CardSuit, kAce};
                return true;
            }
            if (e.suit == card.CardSuit && card.CardNumber == e.number + 1) {
                ++e.number;
                return true;
            }
        }
        return false;
    };
    // The index of each column's last card not yet taken, -1 when none is left.
    std::array<int, kColumnCount> cursor;
    for (int c = 0; c < kColumnCount; ++c) cursor[c] = table.Columns[c].size() - 1;
    std::array<bool, kTempCellCount> used{};
    // Passes repeat because a later card can free an earlier one: with the two of hearts ending
    // column 0 and the ace ending column 1, the first pass takes the ace and the second the two. A
    // pass that takes nothing ends the loop.
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = 0; c < kColumnCount; ++c) {
            if (cursor[c] >= 0 && accept(table.Columns[c][cursor[c]])) {
                --cursor[c];
                changed = true;
            }
        }
        for (int cell = 0; cell < kTempCellCount; ++cell) {
            if (!used[cell] && !table.TempCells[cell].Empty() && accept(table.TempCells[cell])) {
                used[cell] = true;
                changed = true;
            }
        }
    }
    for (const Entry& e : entries)
        if (e.number != kKing) return false;
    return true;
}

// An empty foundation has number 0, so it fails the test too.
bool CheckIsWin(const Position& table) {
    for (Card top : table.Foundations)
        if (top.CardNumber < kKing) return false;
    return true;
}

// While a foundation is empty, the answer is the ace of a suit that has none up, chosen by pick
// from the number of such suits. Otherwise it is the next card of the lowest foundation, or the
// empty card when all have their king.
Card FindOnCardToCollection(const Position& table, const std::function<int(int count)>& pick) {
    bool anyEmpty = false;
    std::array<bool, kSuitCount> present{};
    for (Card top : table.Foundations) {
        if (top.Empty())
            anyEmpty = true;
        else if (top.Valid())
            present[static_cast<int>(top.CardSuit)] = true;
    }
    if (anyEmpty) {
        std::array<Suit, kSuitCount> missing;
        int count = 0;
        for (int s = 0; s < kSuitCount; ++s)
            if (!present[s]) missing[count++] = static_cast<Suit>(s);
        if (count == 0) return Card();
        int chosen = pick ? pick(count) : 0;
        // An index out of range falls back to the first missing suit.
        if (chosen < 0 || chosen >= count) chosen = 0;
        return Card(missing[chosen], kAce);
    }
    // Ties keep the first: tops of 5, 3, 3 and 9 choose the second foundation and ask for its
    // four.
    int lowest = 0;
    for (int f = 1; f < kFoundationCount; ++f)
        if (table.Foundations[f].CardNumber < table.Foundations[lowest].CardNumber) lowest = f;
    Card top = table.Foundations[lowest];
    if (top.CardNumber >= kKing) return Card();
    return Card(top.CardSuit, top.CardNumber + 1);
}

std::optional<CardLocation> FindCard(const Position& table, Card card) {
    // An empty cell holds an empty card, so without this the search would match it.
    if (card.Empty()) return std::nullopt;
    for (int cell = 0; cell < kTempCellCount; ++cell)
        if (table.TempCells[cell] == card) return CardLocation{TempCellPlace(cell), 0};
    for (int c = 0; c < kColumnCount; ++c) {
        const Column& column = table.Columns[c];
        for (int row = 0; row < column.size(); ++row)
            if (column[row] == card) return CardLocation{c, row};
    }
    return std::nullopt;
}

// Takes the card even from under others in its column. Both checks come before the first write, so
// a refused call leaves the table as it was.
std::optional<CollectMove> UseMagicToCollect(Position& table, CardLocation where) {
    Card card;
    if (IsTempCellPlace(where.Place)) {
        card = table.TempCells[where.Place - kFirstTempCell];
    } else if (IsColumnPlace(where.Place) && where.Index >= 0 &&
               where.Index < table.Columns[where.Place].size()) {
        card = table.Columns[where.Place][where.Index];
    }
    if (card.Empty()) return std::nullopt;
    int to = FoundationFor(table, card);
    if (to == kNoPlace) return std::nullopt;
    if (IsTempCellPlace(where.Place)) {
        table.TempCells[where.Place - kFirstTempCell] = Card();
        where.Index = 0;
    } else {
        // The cards after it move up one index, so row numbers found earlier for this column no
        // longer hold.
        table.Columns[where.Place].erase(where.Index);
    }
    table.Foundations[to - kFirstFoundation] = card;
    // The table already has this move; it must not be applied again.
    return CollectMove{where.Place, to, where.Index};
}

// The move's Index is not used here, so this suits the step functions' moves, which take a
// column's last card.
void ApplyCollectMove(Position& table, const CollectMove& move) { MoveCards(table, move.From, move.To, 1); }

}  // namespace vantile::rules

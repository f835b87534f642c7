/*
 * Works out which cards may move and where. The empty free cells and columns set two limits: one
 * caps the movable run of a column, the other decides whether an empty column accepts a held run.
 * AllowedPlaces records the answer for each place, and TapMoveTarget picks from it in a fixed
 * order of preference. Held cards must already be off the table, because a column they emptied
 * counts towards the limits.
 */
#include "rules/Moves.h"

#include <cmath>

namespace vantile::rules {

// Each empty column doubles the run that the free cells can handle: 2 empty cells and 1 empty
// column give 3 * 2 = 6 cards.
int MaxMoveNumber(int emptyTempCells, int emptyColumns) { return (emptyTempCells + 1) * (1 << emptyColumns); }
int MaxMoveNumber(const Position& table) {
    return MaxMoveNumber(table.EmptyTempCells(), table.EmptyColumns());
}

int MaxNumberToEmpty(int emptyTempCells, int emptyColumns) {
    if (emptyColumns <= 0) return 0;
    // The column being filled cannot also serve as a stopover, so it adds no doubling: 2 empty
    // cells and 1 empty column give 3 * 1 = 3. The return above also keeps the shift count from
    // going negative.
    return (emptyTempCells + 1) * (1 << (emptyColumns - 1));
}
int MaxNumberToEmpty(const Position& table) {
    return MaxNumberToEmpty(table.EmptyTempCells(), table.EmptyColumns());
}

int MovableRunStart(const Column& column, int maxMoveNumber) {
    int n = column.size();
    int start = n - 1;
    // Returns -1 for an empty column. A limit of 1 must stop here too, since the loop adds a
    // second card before it tests the cap.
    if (n <= 1 || maxMoveNumber <= 1) return start;
    Card last = column[n - 1];
    for (int k = n - 2; k >= 0; --k) {
        Card card = column[k];
        if (card.Color() == last.Color() || card.CardNumber != last.CardNumber + 1) break;
        last = card;
        start = k;
        // n - k is the run's length with row k included: with 7 cards and a limit of 3, the start
        // goes no higher up the column than row 4.
        if (n - k >= maxMoveNumber) break;
    }
    return start;
}

std::array<int, kColumnCount> MovableRunStarts(const Position& table) {
    int limit = MaxMoveNumber(table);
    std::array<int, kColumnCount> starts;
    for (int c = 0; c < kColumnCount; ++c) starts[c] = MovableRunStart(table.Columns[c], limit);
    return starts;
}

bool BelongToTheSameListPattern(Card one, Card two) {
    bool sameParity = (one.CardNumber % 2) == (two.CardNumber % 2);
    bool sameColor = one.Color() == two.Color();
    // A red 9 and a black 8 differ in both parity and colour, so they match; a red 9 and a black 7
    // share parity but not colour, so they do not.
    return sameParity == sameColor;
}

MoveInAllowState AllowedPlaces(const Position& table, std::span<const Card> held, int selectColumn) {
    MoveInAllowState allowed{};
    if (held.empty() || selectColumn < -1) return allowed;
    Card head = held.front();
    Card last = held.back();
    int n = static_cast<int>(held.size());
    int toEmpty = MaxNumberToEmpty(table);
    for (int c = 0; c < kColumnCount; ++c) {
        if (c == selectColumn) continue;
        const Column& column = table.Columns[c];
        allowed[c] = column.empty() ? toEmpty >= n : FitsOnColumn(head, column.back());
    }
    for (int f = 0; f < kFoundationCount; ++f) {
        int place = FoundationPlace(f);
        // Tests the last card whatever the run's length, so a caller must check for a single card
        // itself, as TapMoveTarget does.
        if (place != selectColumn) allowed[place] = FitsOnFoundation(last, table.Foundations[f]);
    }
    for (int cell = 0; cell < kTempCellCount; ++cell) {
        int place = TempCellPlace(cell);
        allowed[place] = n == 1 && place != selectColumn && table.TempCells[cell].Empty();
    }
    return allowed;
}

int FoundationFor(const Position& table, Card card) {
    for (int f = 0; f < kFoundationCount; ++f)
        if (FitsOnFoundation(card, table.Foundations[f])) return FoundationPlace(f);
    return kNoPlace;
}

int RunSplitForColumn(Card columnLast, std::span<const Card> held) {
    if (held.empty() || columnLast.Empty() || !BelongToTheSameListPattern(columnLast, held.front()))
        return -1;
    // Onto a red 9, a held black 10, red 9, black 8, red 7 gives 2: the 8 and the 7 move and the
    // first two cards stay behind.
    int k = -1;
    for (int i = 0; i < static_cast<int>(held.size()); ++i)
        if (held[i].CardNumber == columnLast.CardNumber - 1) k = i;
    return k;
}

bool RunTooLongForEmptyColumn(const Position& table, int heldCount) {
    int toEmpty = MaxNumberToEmpty(table);
    // A limit of 0 means that no column is empty, and then the message would make no sense.
    return toEmpty != 0 && heldCount > toEmpty;
}

bool TooLongRunAtDrop(const Position& table, int heldCount, int sourcePlace, int dropX, float firstColumnX,
                      float columnIntervalX) {
    if (!RunTooLongForEmptyColumn(table, heldCount)) return false;
    float best = 99999;
    int nearest = kNoPlace;
    for (int c = 0; c < kColumnCount; ++c) {
        if (c == sourcePlace) continue;
        float distance = std::fabs(static_cast<float>(dropX) - (firstColumnX + columnIntervalX * c));
        if (distance < best) {
            best = distance;
            nearest = c;
        }
    }
    return nearest != kNoPlace && table.Columns[nearest].empty();
}

TapDecision TapMoveTarget(const Position& table, std::span<const Card> held, int source) {
    return TapMoveTarget(table, held, source, AllowedPlaces(table, held, source));
}

TapDecision TapMoveTarget(const Position& table, std::span<const Card> held, int source,
                          const MoveInAllowState& allowed) {
    TapDecision decision;
    if (held.empty()) return decision;
    bool single = held.size() == 1;
    if (single) {
        for (int f = 0; f < kFoundationCount; ++f)
            if (allowed[FoundationPlace(f)]) return {FoundationPlace(f), false};
    }
    // Built columns are tried before empty ones, so an empty column is not used up without need.
    // Both loops look at the table again because allowed does not tell the two kinds apart.
    for (int c = 0; c < kColumnCount; ++c)
        if (allowed[c] && c != source && !table.Columns[c].empty()) return {c, false};
    for (int c = 0; c < kColumnCount; ++c)
        if (allowed[c] && c != source && table.Columns[c].empty()) return {c, false};
    if (single) {
        for (int cell = 0; cell < kTempCellCount; ++cell)
            if (allowed[TempCellPlace(cell)] && table.TempCells[cell].Empty())
                return {TempCellPlace(cell), false};
    }
    decision.ShowTooLongRun = RunTooLongForEmptyColumn(table, static_cast<int>(held.size()));
    return decision;
}

}  // namespace vantile::rules

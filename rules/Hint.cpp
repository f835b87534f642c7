/*
 * Searches columns first and free cells second, for two kinds of caller: OperateHint collects each
 * find in a list, while HaveCanMoveCards passes no list and stops at the first. An empty free
 * cell, or else an empty column, counts only when both passes found nothing, so a table is stuck
 * only if it has no such place either.
 */
#include "rules/Hint.h"

#include "rules/Moves.h"

namespace vantile::rules {
namespace {
// The lowest fitting column wins. A card from a free cell passes kNoPlace as except, which matches
// no column, so none is skipped.
int FirstBuiltColumnFor(const Position& table, Card head, int except) {
    for (int c = 0; c < kColumnCount; ++c)
        if (c != except && FitsOnColumn(head, table.Top(c))) return c;
    return kNoPlace;
}

// Runs the search; with stopAtFirst it returns as soon as one move is known (hints may then be
// incomplete). Returns whether any move was found.
bool Search(const Position& table, const std::array<int, kColumnCount>& starts, bool stopAtFirst,
            HintList* hints) {
    auto found = [&](int from, int to, int start) {
        if (hints) hints->push_back(HintCardInfo(from, to, start));
    };
    bool any = false;
    for (int c = 0; c < kColumnCount; ++c) {
        const Column& column = table.Columns[c];
        if (column.empty()) continue;
        int to = FoundationFor(table, column.back());
        // A foundation takes just the exposed card, so that hint starts at the last row; a hint to
        // another column starts at the head of the run instead.
        int start = column.size() - 1;
        if (to == kNoPlace) {
            start = starts[c];
            // The starts come from the caller, so a row outside this column is skipped before it
            // is used as an index.
            if (start < 0 || start >= column.size()) continue;
            to = FirstBuiltColumnFor(table, column[start], c);
        }
        if (to == kNoPlace) continue;
        found(c, to, start);
        any = true;
        if (stopAtFirst) return true;
    }
    for (int cell = 0; cell < kTempCellCount; ++cell) {
        Card card = table.TempCells[cell];
        if (card.Empty()) continue;
        int to = FoundationFor(table, card);
        if (to == kNoPlace) to = FirstBuiltColumnFor(table, card, kNoPlace);
        if (to == kNoPlace) continue;
        found(TempCellPlace(cell), to, 1);
        any = true;
        if (stopAtFirst) return true;
    }
    // Past this point the list is still empty, so the marker below is its single entry.
    if (any) return true;
    for (int cell = 0; cell < kTempCellCount; ++cell) {
        if (table.TempCells[cell].Empty()) {
            found(kNoPlace, TempCellPlace(cell), 1);
            return true;
        }
    }
    for (int c = 0; c < kColumnCount; ++c) {
        if (table.Columns[c].empty()) {
            found(kNoPlace, c, 1);
            return true;
        }
    }
    return false;
}
}  // namespace

std::string HintCardInfo::ToString() const {
    return std::to_string(From) + "-" + std::to_string(To) + "-" + std::to_string(StartHint);
}

HintList OperateHint(const Position& table, const std::array<int, kColumnCount>& movableRunStarts) {
    HintList hints;
    Search(table, movableRunStarts, false, &hints);
    return hints;
}

HintList OperateHint(const Position& table) { return OperateHint(table, MovableRunStarts(table)); }

bool HaveCanMoveCards(const Position& table, const std::array<int, kColumnCount>& movableRunStarts) {
    return Search(table, movableRunStarts, true, nullptr);
}

bool HaveCanMoveCards(const Position& table) { return HaveCanMoveCards(table, MovableRunStarts(table)); }

}  // namespace vantile::rules

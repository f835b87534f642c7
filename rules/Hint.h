#pragma once
// The move search: is any move left, and which moves to show the player, in the order shown.
#include <array>
#include <string>

#include "rules/FixedList.h"
#include "rules/Position.h"

namespace vantile::rules {

struct HintCardInfo {
    int From = kNoPlace;  // place of the cards to move; -1 when the hint only marks an empty place
    int To = kNoPlace;    // destination, or the empty place marked
    int StartHint = 1;    // a move out of a column: the row of its first moving card; 1 otherwise

    HintCardInfo() = default;
    HintCardInfo(int from, int to, int startHint) : From(from), To(to), StartHint(startHint) {}
    // "From-To-StartHint"
    std::string ToString() const;
    friend bool operator==(const HintCardInfo&, const HintCardInfo&) = default;
};

// At most one hint per column and per free cell, or the single fallback hint.
using HintList = FixedList<HintCardInfo, kColumnCount + kTempCellCount>;

// The hints, in this order:
// 1. each column 0-7: its exposed card onto the first foundation that takes it, or else the head of
//    its movable run onto the first other built column that takes it;
// 2. each free cell 0-3: its card onto the first foundation, or else the first built column;
// 3. only when nothing was found: the first empty free cell, or else the first empty column,
//    marked (From -1).
// Cards coming down from a foundation are never hinted: nearly every stuck game has one that
// fits somewhere, and counting it would keep a dead game from ever being declared lost.
// movableRunStarts are the columns' movable-run heads (MovableRunStarts of the same table).
HintList OperateHint(const Position& table, const std::array<int, kColumnCount>& movableRunStarts);
HintList OperateHint(const Position& table);

// The same search stopping at the first move: false when the game is stuck.
bool HaveCanMoveCards(const Position& table, const std::array<int, kColumnCount>& movableRunStarts);
bool HaveCanMoveCards(const Position& table);

}  // namespace vantile::rules

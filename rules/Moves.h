#pragma once
// Which cards may move and where: the move limits, the movable run of a column, the places that
// accept a held run, and where a tap sends it.
#include <array>
#include <span>

#include "rules/Position.h"

namespace vantile::rules {

// The longest run that may move onto a built column: (empty free cells + 1) x 2^(empty columns).
int MaxMoveNumber(int emptyTempCells, int emptyColumns);
int MaxMoveNumber(const Position& table);
// The longest run that may move into an empty column: (empty free cells + 1) x 2^(empty columns -
// 1), and 0 when no column is empty.
int MaxNumberToEmpty(int emptyTempCells, int emptyColumns);
int MaxNumberToEmpty(const Position& table);

// Index of the first card of the column's movable run: the longest run at the bottom of the
// column in which every card is of the other colour and one higher than the card below it,
// capped at maxMoveNumber cards. -1 for an empty column. The cards above it are shown grey.
int MovableRunStart(const Column& column, int maxMoveNumber);
// The same for every column, with the limit of the table itself.
std::array<int, kColumnCount> MovableRunStarts(const Position& table);

// True when two could stand an even or an odd number of places below one in an alternating run:
// the numbers have the same parity exactly when the colours are the same.
bool BelongToTheSameListPattern(Card one, Card two);

// For each place index, whether it accepts the held run. The table is the position with the run
// already lifted out (a column emptied by the pick-up counts as empty); selectColumn is the place
// the run came from. A column takes the run when the run fits below its exposed card or, empty,
// when the run is no longer than MaxNumberToEmpty; a foundation when the run's last card fits it;
// a free cell a single card when it is empty. The run's own place never accepts it.
using MoveInAllowState = std::array<bool, kPlaceCount>;
MoveInAllowState AllowedPlaces(const Position& table, std::span<const Card> held, int selectColumn);

// The first foundation (place 8-11) that accepts the card: an ace goes to the first empty one.
// kNoPlace when none does.
int FoundationFor(const Position& table, Card card);

// Moving a held run onto a built column whose exposed card is columnLast: the position in the
// run of the card that goes below it (the last held card one lower than columnLast, when the
// patterns match), or -1 when no card of the run fits. The cards from there on move.
int RunSplitForColumn(Card columnLast, std::span<const Card> held);

// A run of heldCount cards is too long for an empty column while at least one column is empty.
bool RunTooLongForEmptyColumn(const Position& table, int heldCount);
// After a failed drop in the column area: show the too-long-run message when the run is too long
// for an empty column and the column nearest to the drop point's x (columns at
// firstColumnX + columnIntervalX * c, the run's own place excluded, the lower index on a tie) is
// empty.
bool TooLongRunAtDrop(const Position& table, int heldCount, int sourcePlace, int dropX, float firstColumnX,
                      float columnIntervalX);

// Where a tap sends the held run, in this order: a single card to the first foundation that takes
// it; the run onto the first built column that takes it; into the first empty column that takes
// it; a single card into the first empty free cell. To is kNoPlace when nothing takes it, and then
// ShowTooLongRun says whether the too-long-run message is due.
struct TapDecision {
    int To = kNoPlace;
    bool ShowTooLongRun = false;
};
TapDecision TapMoveTarget(const Position& table, std::span<const Card> held, int source);
TapDecision TapMoveTarget(const Position& table, std::span<const Card> held, int source,
                          const MoveInAllowState& allowed);

}  // namespace vantile::rules

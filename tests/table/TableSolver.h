/*
 * Solve drives the search: it takes the cheapest open position, asks Moves for candidates, lets
 * Apply play each on a copy, and drops results whose Key has been seen. New positions are appended
 * to nodes_ with the index of their parent, and the queue holds only costs and indices into that
 * list. When a won position is taken from the queue, Line follows the parents back to the start to
 * give the moves. Cost is a heuristic that can overestimate, so the line found need not be the
 * shortest.
 */
#pragma once
// A small best-first solver for the tests: it finds a winning line of a deal within the table's
// own move limits and writes it in the notation the replay reads, every foundation move
// included. Safe cards are sent up as soon as they are exposed, which keeps the search small.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

#include "rules/Collect.h"
#include "rules/Moves.h"
#include "rules/Notation.h"
#include "rules/Position.h"

namespace vantile::testsupport {

class TableSolver {
public:
    explicit TableSolver(int maxNodes = 300000) : maxNodes_(maxNodes) {}

    // Clears the state of the last search first, so one solver can be used for several deals. An
    // empty result means the queue ran dry or the node limit was reached, so it does not prove
    // that the deal cannot be won. A start that is already won gives a line with no moves.
    std::optional<std::vector<rules::NotationMove>> Solve(const rules::Position& start) {
        nodes_.clear();
        seen_.clear();
        std::priority_queue<Entry> open;
        nodes_.push_back({start, -1, {}, 0});
        seen_.insert(Key(start));
        open.push({Cost(start, 0), 0});
        // The limit counts stored positions, not expanded ones, and is tested between expansions,
        // so the last expansion may overshoot it.
        while (!open.empty() && static_cast<int>(nodes_.size()) < maxNodes_) {
            const int at = open.top().node;
            open.pop();
            if (rules::CheckIsWin(nodes_[at].table)) return Line(at);
            // A copy, not a reference: the push_back below can reallocate nodes_ while this
            // position is still being expanded.
            const rules::Position table = nodes_[at].table;
            const int depth = nodes_[at].depth;
            for (const rules::NotationMove& move : Moves(table)) {
                rules::Position next = table;
                if (!Apply(next, move)) continue;
                // Marked as seen when generated, not when expanded, so a later and shorter path to
                // the same position is dropped.
                if (!seen_.insert(Key(next)).second) continue;
                nodes_.push_back({next, at, move, depth + 1});
                open.push({Cost(next, depth + 1), static_cast<int>(nodes_.size()) - 1});
            }
        }
        return std::nullopt;
    }

    // Plays a move on a position the way the table does; false when the table would refuse it.
    static bool Apply(rules::Position& table, const rules::NotationMove& move) {
        if (move.To == rules::kAnyFoundation) {
            const int to = rules::FoundationFor(table, table.Top(move.From));
            return to != rules::kNoPlace && rules::MoveCards(table, move.From, to, 1);
        }
        int count = 1;
        if (rules::IsColumnPlace(move.From) && rules::IsColumnPlace(move.To)) {
            count = move.Count;
            // Into an empty column a move without a count is one card, as the notation reads it.
            if (count == 0 && table.Columns[move.To].empty()) count = 1;
            if (count == 0) {
                const rules::Column& column = table.Columns[move.From];
                const int start = rules::MovableRunStart(column, rules::MaxMoveNumber(table));
                // Scans from the deepest movable card, so the first fit gives the longest run:
                // with 7 cards, a start of 4 and a fit at 5, count is 2. With no fit count stays 0
                // and the move is refused.
                for (int i = std::max(start, 0); i < column.size() && count == 0; ++i)
                    if (rules::FitsOnColumn(column[i], table.Top(move.To))) count = column.size() - i;
            }
        }
        return count > 0 && rules::MoveCards(table, move.From, move.To, count);
    }

private:
    struct Node {
        rules::Position table;
        int parent;
        rules::NotationMove move;
        int depth;
    };
    // priority_queue puts the greatest entry on top, so the comparison is reversed: the lowest
    // cost comes out first and, among equals, the node stored earlier.
    struct Entry {
        int cost;
        int node;
        bool operator<(const Entry& o) const { return cost != o.cost ? cost > o.cost : node > o.node; }
    };

    // Cards still to go up, the cards lying over the next card of each suit, the full free
    // cells; the depth counts a little so that shorter lines win among equals.
    static int Cost(const rules::Position& table, int depth) {
        int cost = 0;
        const rules::FoundationLevels levels = rules::FoundationLevelsBySuit(table);
        for (int s = 0; s < rules::kSuitCount; ++s) {
            // A suit built up to 3 adds (13 - 3) * 6 = 60, and if two cards lie over its 4 in a
            // column, 6 more. A next card in a free cell has nothing over it and adds only the
            // cell's 2.
            cost += (rules::kKing - levels[s]) * 6;
            // A finished suit has no next card to look for.
            if (levels[s] == rules::kKing) continue;
            const rules::Card next(static_cast<rules::Suit>(s), levels[s] + 1);
            for (const rules::Column& column : table.Columns)
                for (int i = 0; i < column.size(); ++i)
                    if (column[i] == next) cost += (column.size() - 1 - i) * 3;
        }
        cost += (rules::kTempCellCount - table.EmptyTempCells()) * 2;
        return cost + depth;
    }

    // Candidates only: Solve still plays each through Apply, which may refuse it. No move takes a
    // card back off a foundation.
    static std::vector<rules::NotationMove> Moves(const rules::Position& table) {
        std::vector<rules::NotationMove> moves;
        // A safe card goes up before anything else.
        if (auto step = rules::AutoCollectStep(table)) {
            moves.push_back({step->From, rules::kAnyFoundation, 0});
            return moves;
        }
        const int limit = rules::MaxMoveNumber(table);
        // One empty column and one empty cell are enough, since Key treats the others as the same
        // position.
        int emptyColumn = rules::kNoPlace, emptyCell = rules::kNoPlace;
        for (int c = 0; c < rules::kColumnCount && emptyColumn == rules::kNoPlace; ++c)
            if (table.Columns[c].empty()) emptyColumn = c;
        for (int i = 0; i < rules::kTempCellCount && emptyCell == rules::kNoPlace; ++i)
            if (table.TempCells[i].Empty()) emptyCell = rules::TempCellPlace(i);
        for (int c = 0; c < rules::kColumnCount; ++c) {
            const rules::Column& column = table.Columns[c];
            if (column.empty()) continue;
            if (rules::FoundationFor(table, column.back()) != rules::kNoPlace)
                moves.push_back({c, rules::kAnyFoundation, 0});
            const int start = rules::MovableRunStart(column, limit);
            for (int d = 0; d < rules::kColumnCount; ++d) {
                if (d == c || table.Columns[d].empty()) continue;
                // One move per pair of columns: the count is left at 0 and Apply picks the same
                // longest run.
                for (int i = start; i < column.size(); ++i)
                    if (rules::FitsOnColumn(column[i], table.Columns[d].back())) {
                        moves.push_back({c, d, 0});
                        break;
                    }
            }
            if (emptyColumn != rules::kNoPlace) {
                // Each length is tried, as each leaves a different table. The whole column is left
                // out, because moving it to an empty one only swaps the two.
                for (int len = 1; len <= column.size() - start && len < column.size(); ++len) {
                    // The limit is asked of the table with the run already lifted off its column.
                    rules::Position lifted = table;
                    lifted.Columns[c].resize_down(column.size() - len);
                    if (rules::MaxNumberToEmpty(lifted) >= len) moves.push_back({c, emptyColumn, len});
                }
            }
            if (emptyCell != rules::kNoPlace) moves.push_back({c, emptyCell, 0});
        }
        for (int i = 0; i < rules::kTempCellCount; ++i) {
            const rules::Card card = table.TempCells[i];
            if (card.Empty()) continue;
            const int from = rules::TempCellPlace(i);
            if (rules::FoundationFor(table, card) != rules::kNoPlace)
                moves.push_back({from, rules::kAnyFoundation, 0});
            for (int d = 0; d < rules::kColumnCount; ++d)
                if (rules::FitsOnColumn(card, table.Top(d))) moves.push_back({from, d, 0});
            if (emptyColumn != rules::kNoPlace) moves.push_back({from, emptyColumn, 0});
        }
        return moves;
    }

    // Columns and free cells in any order are the same position.
    static std::string Key(const rules::Position& table) {
        std::vector<std::string> columns;
        for (const rules::Column& column : table.Columns) {
            std::string s;
            // Shifted by one so that byte 0 is left to mean an empty cell or foundation.
            for (const rules::Card& card : column) s += static_cast<char>(card.Index() + 1);
            columns.push_back(s);
        }
        std::sort(columns.begin(), columns.end());
        std::string cells;
        for (const rules::Card& card : table.TempCells)
            cells += static_cast<char>(card.Empty() ? 0 : card.Index() + 1);
        // A card of index 5 in any of the four cells, the rest empty, gives the bytes 0, 0, 0, 6.
        // Foundations below are not sorted, so their order still counts.
        std::sort(cells.begin(), cells.end());
        std::string key = cells;
        for (const rules::Card& top : table.Foundations)
            key += static_cast<char>(top.Empty() ? 0 : top.Index() + 1);
        for (const std::string& column : columns) key += "|" + column;
        return key;
    }

    std::vector<rules::NotationMove> Line(int at) const {
        std::vector<rules::NotationMove> line;
        // Stops at the start position, whose parent is -1 and whose move is only a placeholder.
        for (; nodes_[at].parent >= 0; at = nodes_[at].parent) line.push_back(nodes_[at].move);
        std::reverse(line.begin(), line.end());
        return line;
    }

    int maxNodes_;
    // Only appended to during a search, so the indices held by parents and queue entries stay
    // valid.
    std::vector<Node> nodes_;
    std::unordered_set<std::string> seen_;
};

}  // namespace vantile::testsupport

#pragma once
// The solver: a best-first search over the table's own move rules and limits. It finds a line of
// moves that wins, proves that none exists when it has seen every reachable position, or gives up
// when its budget of positions is spent. Positions that differ only in the order of the columns,
// the free cells or the foundations count as one. The answer depends only on the position, the
// options and the budget.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "rules/Notation.h"
#include "rules/Position.h"

namespace vantile::rules {

enum class SolveVerdict : std::uint8_t { Solved, Impossible, Unknown, Cancelled };
const char* SolveVerdictName(SolveVerdict verdict);  // "solved", "impossible", "unknown", "cancelled"

inline constexpr std::int64_t kDefaultSolveBudget = 1'000'000;

struct SolveOptions {
    // Positions the search may keep (each costs about 120 bytes); past it the answer is Unknown.
    std::int64_t budget = kDefaultSolveBudget;
    // Also take cards down from the foundations, which the table allows. Such moves have no
    // written form, so a line that needs one is found but comes back without its moves; safe
    // cards are then not sent up by force either, so an Impossible answer holds for every line.
    bool foundationMoves = false;
    // Checked now and then: when it becomes true the search stops with Cancelled.
    const std::atomic<bool>* cancel = nullptr;
};

struct SolveResult {
    SolveVerdict verdict = SolveVerdict::Unknown;
    // The winning line when Solved (empty for a position already won): every move written, the
    // safe cards sent up included, so it wins with the automatic collection off.
    std::vector<NotationMove> moves;
    std::int64_t states = 0;  // positions kept when the search ended
    // The difficulty figure: positions expanded until the winning one was taken up.
    std::int64_t expanded = 0;
};

// Plays a written move on card values the way the table reads it (see Notation.h): "h" goes to
// the first foundation that takes the card, a move between columns without a count takes the
// cards that fit the destination, or one card into an empty column. False, with the position
// unchanged, when the table would refuse the move.
bool ApplyNotationMove(Position& table, const NotationMove& move);

class Solver {
public:
    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // The memory of one search is kept for the next; a Solver serves one thread at a time.
    SolveResult Solve(const Position& start, const SolveOptions& options = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

inline SolveResult Solve(const Position& start, const SolveOptions& options = {}) {
    Solver solver;
    return solver.Solve(start, options);
}

}  // namespace vantile::rules

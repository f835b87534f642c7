// The solver: a position from the middle of a game (the answer the winnable mark waits for), a
// proof that a deal has no winning line, and a run of numbered deals on one thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "table/rules/Deal.h"
#include "table/rules/Solver.h"

namespace {
using namespace vantile::rules;

// Deal 7 after half of the solver's own line: an ordinary position in the middle of a game.
Position MidGame() {
    Position table = DealPosition(7);
    const SolveResult whole = Solve(table);
    for (std::size_t i = 0; i < whole.moves.size() / 2; ++i) ApplyNotationMove(table, whole.moves[i]);
    return table;
}

void BM_SolveMidGamePosition(benchmark::State& state) {
    const Position table = MidGame();
    Solver solver;
    for (auto _ : state) {
        const SolveResult result = solver.Solve(table);
        if (result.verdict != SolveVerdict::Solved) state.SkipWithError("not solved");
        state.counters["states"] = static_cast<double>(result.states);
    }
}
BENCHMARK(BM_SolveMidGamePosition)->Unit(benchmark::kMillisecond);

void BM_SolveDealOne(benchmark::State& state) {
    Solver solver;
    for (auto _ : state) benchmark::DoNotOptimize(solver.Solve(DealPosition(1)));
}
BENCHMARK(BM_SolveDealOne)->Unit(benchmark::kMillisecond);

void BM_ProveDealHasNoLine(benchmark::State& state) {
    Solver solver;
    for (auto _ : state) {
        const SolveResult result = solver.Solve(DealPosition(11982));
        if (result.verdict != SolveVerdict::Impossible) state.SkipWithError("not proven");
        state.counters["states"] = static_cast<double>(result.states);
    }
}
BENCHMARK(BM_ProveDealHasNoLine)->Unit(benchmark::kMillisecond);

// Deals 1 to N on one thread with the default budget; VANTILE_BENCH_DEALS sets N (1000 unless
// given; 32000 is the figure the solver is held to).
void BM_SolveDealsOneThread(benchmark::State& state) {
    const char* env = std::getenv("VANTILE_BENCH_DEALS");
    const int last = env ? std::max(1, std::atoi(env)) : 1000;
    Solver solver;
    for (auto _ : state) {
        int solved = 0, impossible = 0, unknown = 0, slowest = 0;
        double longest = 0;
        for (int deal = 1; deal <= last; ++deal) {
            const auto start = std::chrono::steady_clock::now();
            const SolveResult result = solver.Solve(DealPosition(deal));
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (seconds > longest) {
                longest = seconds;
                slowest = deal;
            }
            solved += result.verdict == SolveVerdict::Solved;
            impossible += result.verdict == SolveVerdict::Impossible;
            unknown += result.verdict == SolveVerdict::Unknown;
        }
        state.counters["deals"] = last;
        state.counters["solved"] = solved;
        state.counters["impossible"] = impossible;
        state.counters["unknown"] = unknown;
        state.counters["longest_s"] = longest;
        state.counters["longest_deal"] = slowest;
    }
}
BENCHMARK(BM_SolveDealsOneThread)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

// The solver: a position from the middle of a game (the answer the winnable mark waits for), a
// proof that a deal has no winning line, and a run of numbered deals on one thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "rules/Deal.h"
#include "rules/Solver.h"
#include "table/SolverWorker.h"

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

namespace {

// The winnable mark: a question from the middle of a game to its answer on the worker thread.
void BM_WorkerMidGameAnswer(benchmark::State& state) {
    const Position table = MidGame();
    vantile::SolverWorker worker;
    for (auto _ : state) {
        const std::uint64_t ticket = worker.Ask(table);
        while (true) {
            auto answer = worker.Latest();
            if (answer && answer->ticket == ticket) break;
            std::this_thread::yield();
        }
    }
}
BENCHMARK(BM_WorkerMidGameAnswer)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new move while a long search runs: from the question to the answer of a position settled at
// once, so nearly all of it is the time the old search takes to stop.
void BM_WorkerDropsALongSearch(benchmark::State& state) {
    Position stuck;
    const char* cards[] = {"2C", "2D", "2H", "2S", "4C", "4D", "4H", "4S"};
    for (int c = 0; c < kColumnCount; ++c) stuck.Columns[c].push_back(*ParseShortName(cards[c]));
    const char* cells[] = {"7C", "7D", "7H", "7S"};
    for (int i = 0; i < kTempCellCount; ++i) stuck.TempCells[i] = *ParseShortName(cells[i]);
    vantile::SolverWorker worker;
    for (auto _ : state) {
        state.PauseTiming();
        worker.Ask(DealPosition(11982));  // the game's own budget
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        state.ResumeTiming();
        const std::uint64_t ticket = worker.Ask(stuck);
        while (true) {
            auto answer = worker.Latest();
            if (answer && answer->ticket == ticket) break;
            std::this_thread::yield();
        }
    }
}
BENCHMARK(BM_WorkerDropsALongSearch)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the table does on the main thread each frame while the mark is on: the position from
// the table's containers and the comparison with the one asked about.
void BM_WorkerFrameCost(benchmark::State& state) {
    const Position table = MidGame();
    Position asked = table;
    for (auto _ : state) {
        Position now = table;
        benchmark::DoNotOptimize(now == asked);
    }
}
BENCHMARK(BM_WorkerFrameCost);

}  // namespace

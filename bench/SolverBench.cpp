// The solver: a position from the middle of a game (the answer the winnable mark waits for), a
// proof that a deal has no winning line, and a run of numbered deals on one thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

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
// once, so nearly all of it is the time the old search takes to stop. Each trial drops a search
// of deal 11982 (the game's own budget) 1 to 4 ms into it; the counters give the median and the
// worst of the trials, with the machine as it is and with two busy threads beside the worker.
void BM_WorkerDropsALongSearch(benchmark::State& state) {
    const bool loaded = state.range(0) != 0;
    Position stuck;
    const char* cards[] = {"2C", "2D", "2H", "2S", "4C", "4D", "4H", "4S"};
    for (int c = 0; c < kColumnCount; ++c) stuck.Columns[c].push_back(*ParseShortName(cards[c]));
    const char* cells[] = {"7C", "7D", "7H", "7S"};
    for (int i = 0; i < kTempCellCount; ++i) stuck.TempCells[i] = *ParseShortName(cells[i]);
    std::atomic<bool> stop{false};
    std::vector<std::thread> busy;
    if (loaded)
        for (int i = 0; i < 2; ++i)
            busy.emplace_back([&] {
                while (!stop.load(std::memory_order_relaxed)) benchmark::ClobberMemory();
            });
    vantile::SolverWorker worker;
    std::vector<double> micros, cpuMicros;
    for (auto _ : state) {
        for (int trial = 0; trial < 300; ++trial) {
            worker.Ask(DealPosition(11982));
            std::this_thread::sleep_for(std::chrono::microseconds(1000 + (trial * 37) % 3000));
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = worker.ThreadCpuSeconds();
            const std::uint64_t ticket = worker.Ask(stuck);
            while (true) {
                auto answer = worker.Latest();
                if (answer && answer->ticket == ticket) break;
                std::this_thread::yield();
            }
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            cpuMicros.push_back((worker.ThreadCpuSeconds() - cpuStart) * 1e6);
        }
    }
    stop = true;
    for (std::thread& t : busy) t.join();
    // The wall time includes waiting for the system to run the low-priority worker; its own
    // processor time from the question to the answer is what the dropped search costs.
    std::sort(micros.begin(), micros.end());
    std::sort(cpuMicros.begin(), cpuMicros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["worst_us"] = micros.back();
    state.counters["cpu_median_us"] = cpuMicros[cpuMicros.size() / 2];
    state.counters["cpu_worst_us"] = cpuMicros.back();
}
BENCHMARK(BM_WorkerDropsALongSearch)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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

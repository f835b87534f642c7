// vantile-cli solve and difficulty: the solver over numbered deals or a written table, and the
// measured difficulty of deals, from which the game's difficulty lists are made.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "rules/Deal.h"
#include "rules/PositionText.h"
#include "rules/Solver.h"
#include "tools/Command.h"

namespace vantile::cli {
namespace {

// Runs two commands on one engine: SolveRange spreads a range of deals over worker threads and
// passes each result, in deal order, to a callback. The solve command prints the results as lines
// of moves; difficulty prints how many positions the search took up, or collects these figures for
// PickList to build the two lists. ReadRange checks the range for both, while solve --position
// bypasses it and solves a single table. Wrong arguments end with status 2; a deal that is not
// solved does not change the status.
constexpr const char* kSolveSummary =
    "solve N [M] [--budget STATES] [--threads K] | solve --position FILE   solve deals or a table";
constexpr const char* kDifficultySummary =
    "difficulty N M [--budget STATES] [--threads K] | difficulty --lists   measured difficulty";

// Size and range of the two lists the game deals from; the figures between the thresholds fill
// them (see DifficultyLists).
struct ListShape {
    const char* name;
    // An exact length: PickList gives a list of this many deals or an empty one.
    int count;
    int first;
    int last;
};
constexpr ListShape kNormalShape{"NormalString", 495, 24, 31963};
constexpr ListShape kHardShape{"HardString", 419, 169, 63893};
// A normal deal takes the search more than this many positions to win, a hard one more than
// kHardAbove; the normal list takes the least searched deals above its threshold, the hard list
// the most searched ones, so both are the same list whoever makes them again.
constexpr std::int64_t kNormalAbove = 400;
constexpr std::int64_t kHardAbove = 4000;

// Wider than a deal number, so that 3000000000 still parses and ReadRange can answer with the
// permitted range. Empty text, "12x" and a number beyond 64 bits give nullopt.
std::optional<std::int64_t> ParseInt(const std::string& text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Filled by ReadRange. Both first and last belong to the range, and first is not above last once
// ReadRange has returned an empty message; SolveRange relies on that for a total of at least 1.
struct RangeArgs {
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int64_t budget = rules::kDefaultSolveBudget;
    int threads = 1;
};

// Reads N [M] --budget --threads; an error message, or empty when all is well.
std::string ReadRange(std::vector<std::string>& args, bool needLast, RangeArgs& out) {
    std::string budget, threads;
    if (!TakeOption(args, "--budget", budget)) return "--budget needs a number of positions";
    if (!TakeOption(args, "--threads", threads)) return "--threads needs a number";
    // An empty string stands for an option that was left out and keeps the default.
    if (!budget.empty()) {
        auto b = ParseInt(budget);
        if (!b || *b < 1 || *b > 100'000'000) return "--budget must be 1 to 100000000 positions";
        out.budget = *b;
    }
    // hardware_concurrency may return 0 when the number of cores is not known, and at least one
    // worker is needed.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    out.threads = static_cast<int>(cores);
    if (!threads.empty()) {
        auto k = ParseInt(threads);
        if (!k || *k < 1 || *k > 256) return "--threads must be 1 to 256";
        out.threads = static_cast<int>(*k);
    }
    if (args.empty() || args.size() > 2)
        return needLast ? "give the first and the last deal" : "give a deal number";
    if (needLast && args.size() != 2) return "give the first and the last deal";
    auto first = ParseInt(args[0]);
    // A single number makes a range of one deal: "solve 24" runs from 24 to 24.
    auto last = args.size() == 2 ? ParseInt(args[1]) : first;
    // Checked in 64 bits before the casts below, which would otherwise turn a number that is too
    // large into some other deal.
    if (!first || !last || *first < INT32_MIN || *first > INT32_MAX || *last < INT32_MIN || *last > INT32_MAX)
        return "deal numbers are whole numbers from -2147483648 to 2147483647";
    if (*last < *first) return "the last deal comes before the first";
    // The difference is one less than the number of deals: 0 to 99999999 gives 99999999 and passes
    // as exactly 100000000 deals.
    if (*last - *first >= 100'000'000) return "at most 100000000 deals at a time";
    out.first = static_cast<std::int32_t>(*first);
    out.last = static_cast<std::int32_t>(*last);
    return {};
}

// Solves deals first..last on the threads, each with a solver of its own, and hands each answer
// to print in deal order.
void SolveRange(const RangeArgs& range,
                const std::function<void(std::int32_t, const rules::SolveResult&)>& print) {
    // Both ends count, so 24 to 26 gives 3.
    const std::int64_t total = static_cast<std::int64_t>(range.last) - range.first + 1;
    const int threads = static_cast<int>(std::min<std::int64_t>(range.threads, total));
    std::atomic<std::int64_t> nextDeal{0};
    // Guards window and printed, and is held while print runs, so callbacks never overlap and need
    // no lock of their own. A slow callback in turn holds up the workers at their next lock.
    std::mutex mutex;
    std::vector<std::optional<rules::SolveResult>> window;  // answers not printed yet
    std::int64_t printed = 0;
    std::vector<std::thread> workers;
    constexpr std::int64_t kWindow = 1 << 14;
    window.resize(kWindow);
    std::condition_variable room;
    auto work = [&] {
        rules::Solver solver;
        rules::SolveOptions options;
        options.budget = range.budget;
        for (;;) {
            const std::int64_t i = nextDeal.fetch_add(1);
            if (i >= total) return;
            {
                // Keep the answers waiting to print bounded.
                std::unique_lock lock(mutex);
                // Index i shares its slot with i - kWindow, so it waits until that one is printed
                // and the slot cleared: with printed at 0, index 16384 waits for index 0. The
                // worker holding the index equal to printed does not wait here, so the workers
                // cannot all be stuck at once.
                room.wait(lock, [&] { return i < printed + kWindow; });
            }
            const auto deal = static_cast<std::int32_t>(range.first + i);
            // The lock is not held during the search, or only one deal would be solved at a time.
            rules::SolveResult result = solver.Solve(rules::DealPosition(deal), options);
            std::lock_guard lock(mutex);
            window[i % kWindow] = std::move(result);
            bool moved = false;
            // Prints the unbroken run of finished deals: if indexes 1 and 2 are done before 0,
            // they stay in the window, and the worker that brings 0 prints all three.
            while (printed < total && window[printed % kWindow]) {
                print(static_cast<std::int32_t>(range.first + printed), *window[printed % kWindow]);
                window[printed % kWindow].reset();
                ++printed;
                moved = true;
            }
            // Wakes all of them, since several workers may be waiting, each for a different index.
            if (moved) room.notify_all();
        }
    };
    for (int t = 0; t < threads; ++t) workers.emplace_back(work);
    // The workers use the locals above by reference, so all of them must have ended before this
    // function returns.
    for (std::thread& t : workers) t.join();
    std::fflush(stdout);
}

// A win of two moves becomes "solved 2 3a ah"; for the other verdicts the line is the name alone.
std::string SolveLine(const rules::SolveResult& result) {
    std::string line = rules::SolveVerdictName(result.verdict);
    if (result.verdict == rules::SolveVerdict::Solved) {
        line += " " + std::to_string(result.moves.size());
        for (const rules::NotationMove& move : result.moves) line += " " + move.ToString();
    }
    return line;
}

int SolveUsage(const std::string& why) {
    if (!why.empty()) std::fprintf(stderr, "solve: %s\n", why.c_str());
    std::fprintf(stderr,
                 "usage: vantile-cli solve N [M] [--budget STATES] [--threads K]\n"
                 "       vantile-cli solve --position FILE [--budget STATES]\n"
                 "  For each deal N to M (or the table in FILE, written as \"vantile-cli replay\"\n"
                 "  prints it) one line: the deal, then \"solved\", the number of moves and the\n"
                 "  moves in the notation of \"vantile-cli replay\" (every foundation move written,\n"
                 "  so the line wins with the automatic collection off), or \"impossible\" when no\n"
                 "  line wins, or \"unknown\" when STATES positions (default %lld) were not enough.\n"
                 "  Deals run on K threads (default: every core) and print in order.\n",
                 static_cast<long long>(rules::kDefaultSolveBudget));
    return 2;
}

int RunSolve(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string file;
    if (!TakeOption(args, "--position", file)) return SolveUsage("--position needs a file");
    if (!file.empty()) {
        std::string budget;
        if (!TakeOption(args, "--budget", budget)) return SolveUsage("--budget needs a number of positions");
        rules::SolveOptions options;
        if (!budget.empty()) {
            auto b = ParseInt(budget);
            if (!b || *b < 1 || *b > 100'000'000)
                return SolveUsage("--budget must be 1 to 100000000 positions");
            options.budget = *b;
        }
        if (!args.empty()) return SolveUsage("--position takes no deal numbers");
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "solve: cannot read %s\n", file.c_str());
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string why;
        // Only the first 65536 bytes of the file reach the parser; what comes after them is
        // ignored.
        auto table = rules::ReadPositionText(text.str().substr(0, 1 << 16), &why);
        if (!table) {
            std::fprintf(stderr, "solve: %s: %s\n", file.c_str(), why.c_str());
            return 1;
        }
        const rules::SolveResult result = rules::Solve(*table, options);
        std::printf("%s\n", SolveLine(result).c_str());
        return 0;
    }
    RangeArgs range;
    const std::string why = ReadRange(args, false, range);
    if (!why.empty()) return SolveUsage(why);
    SolveRange(range, [](std::int32_t deal, const rules::SolveResult& result) {
        std::printf("%d %s\n", deal, SolveLine(result).c_str());
    });
    return 0;
}

// The list sizes, ranges and thresholds in the text are filled in from the constants above, so a
// change there shows up here too.
int DifficultyUsage(const std::string& why) {
    if (!why.empty()) std::fprintf(stderr, "difficulty: %s\n", why.c_str());
    std::fprintf(stderr,
                 "usage: vantile-cli difficulty N M [--budget STATES] [--threads K]\n"
                 "       vantile-cli difficulty --lists [--threads K]\n"
                 "  For each deal N to M: the deal and the number of positions the solver took up\n"
                 "  before it reached a win (the same search order every time), or \"impossible\"\n"
                 "  or \"unknown\". With --lists, measures the deals the game's lists come from and\n"
                 "  prints NormalString (%d deals from %d to %d, the least searched above %lld)\n"
                 "  and HardString (%d deals from %d to %d, the most searched above %lld).\n",
                 kNormalShape.count, kNormalShape.first, kNormalShape.last,
                 static_cast<long long>(kNormalAbove), kHardShape.count, kHardShape.first, kHardShape.last,
                 static_cast<long long>(kHardAbove));
    return 2;
}

struct Figure {
    std::int32_t deal;
    // Positions the solver took up before the win, or -1 when the deal was not solved.
    std::int64_t expanded;
};

// Picks count deals of the shape: the two ends are always in (they give the list its range),
// the others by figure; the list comes back ascending. Empty when too few deals qualify.
std::vector<std::int32_t> PickList(const std::vector<Figure>& all, const ListShape& shape, bool hardest,
                                   std::int64_t above) {
    std::vector<Figure> pool;
    std::vector<std::int32_t> list;
    for (const Figure& f : all) {
        // Unsolved deals drop out before the ends are looked at, so an end deal is spared the
        // threshold but not this test.
        if (f.deal < shape.first || f.deal > shape.last || f.expanded < 0) continue;
        if (f.deal == shape.first || f.deal == shape.last)
            list.push_back(f.deal);
        else if (f.expanded > above)
            pool.push_back(f);
    }
    // Stable, so that deals with equal figures keep the order they have in all, which
    // RunDifficulty fills in ascending deal order. The cut at count then falls in the same place
    // on each run.
    std::stable_sort(pool.begin(), pool.end(), [&](const Figure& a, const Figure& b) {
        return hardest ? a.expanded > b.expanded : a.expanded < b.expanded;
    });
    // The ends are in the list already: with both present, the normal shape has 493 of its 495
    // places left to fill.
    for (const Figure& f : pool) {
        if (static_cast<int>(list.size()) >= shape.count) break;
        list.push_back(f.deal);
    }
    if (static_cast<int>(list.size()) < shape.count) return {};
    std::sort(list.begin(), list.end());
    return list;
}

int RunDifficulty(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    const bool lists = TakeFlag(args, "--lists");
    RangeArgs range;
    if (lists) {
        // Without numbers, --lists supplies a range that covers both shapes. The two inserts at
        // the front go in reverse order, so {"--threads", "4"} becomes {"24", "63893",
        // "--threads", "4"}. Numbers given on the command line are kept.
        if (args.size() == 0 || args[0].rfind("--", 0) == 0) {
            args.insert(args.begin(), std::to_string(kHardShape.last));
            args.insert(args.begin(), std::to_string(std::min(kNormalShape.first, kHardShape.first)));
        }
    }
    const std::string why = ReadRange(args, true, range);
    if (!why.empty()) return DifficultyUsage(why);
    std::vector<Figure> figures;
    SolveRange(range, [&](std::int32_t deal, const rules::SolveResult& result) {
        // The -1 covers both impossible and unknown deals; without --lists the verdict's name is
        // printed in its place.
        const std::int64_t figure = result.verdict == rules::SolveVerdict::Solved ? result.expanded : -1;
        if (lists) {
            // SolveRange calls this under its mutex and in deal order, so the push from several
            // threads needs no lock here and figures ends up ascending.
            figures.push_back({deal, figure});
        } else if (figure >= 0) {
            std::printf("%d %lld\n", deal, static_cast<long long>(figure));
        } else {
            std::printf("%d %s\n", deal, rules::SolveVerdictName(result.verdict));
        }
    });
    if (!lists) return 0;
    for (auto [shape, hardest, above] :
         {std::tuple{kNormalShape, false, kNormalAbove}, std::tuple{kHardShape, true, kHardAbove}}) {
        const std::vector<std::int32_t> list = PickList(figures, shape, hardest, above);
        // One short list ends the command; NormalString has already been printed when it is
        // HardString that fails.
        if (list.empty()) {
            std::fprintf(stderr, "difficulty: too few deals qualify for %s\n", shape.name);
            return 1;
        }
        std::string line = std::string(shape.name) + " ";
        for (size_t i = 0; i < list.size(); ++i) line += (i ? "," : "") + std::to_string(list[i]);
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

const CommandRegistrar solveRegistrar("solve", kSolveSummary, RunSolve);
const CommandRegistrar difficultyRegistrar("difficulty", kDifficultySummary, RunDifficulty);

}  // namespace
}  // namespace vantile::cli

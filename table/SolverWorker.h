#pragma once
// The solver on a thread of its own, for the table's winnable mark and winning-move hint: the
// table asks after each move and reads the latest answer once a frame; neither ever waits for the
// search. A new question drops the search still running, and so does the worker's end.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "rules/Hint.h"
#include "rules/Position.h"
#include "rules/Solver.h"

namespace vantile {

class SolverWorker {
public:
    // A position from the middle of a game takes well under this many positions to settle.
    static constexpr std::int64_t kBudget = 200'000;

    struct Answer {
        std::uint64_t ticket = 0;  // of the question it answers
        rules::SolveVerdict verdict = rules::SolveVerdict::Unknown;
        // The first move of the winning line as a hint (From, To, the row of its first card);
        // none when the position is already solved or has no line.
        std::optional<rules::HintCardInfo> firstMove;
        double seconds = 0;  // from the question to the answer
    };

    SolverWorker();
    ~SolverWorker();  // drops the search and joins the thread
    SolverWorker(const SolverWorker&) = delete;
    SolverWorker& operator=(const SolverWorker&) = delete;

    // Starts on the position, dropping any search still running; the question's ticket.
    std::uint64_t Ask(const rules::Position& table, std::int64_t budget = kBudget);
    // Drops the running search; answers to earlier questions stay readable.
    void Drop();
    // The answer to the last question, once there is one.
    std::optional<Answer> Latest() const;
    std::uint64_t LastTicket() const;
    // Waits up to the timeout for the answer to the question with this ticket; false when it
    // did not come (a later question or a drop came first, or the time ran out). For headless
    // runs, whose frames must not depend on how busy the machine is.
    bool WaitFor(std::uint64_t ticket, std::chrono::milliseconds timeout) const;
    // The processor time the worker thread has used, for measuring how soon a dropped search
    // stops apart from when the system lets the thread run; 0 where it cannot be read.
    double ThreadCpuSeconds();

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable std::condition_variable answered_;
    std::atomic<bool> cancel_{false};
    bool stop_ = false;
    bool pending_ = false;
    bool dropped_ = false;  // the last question was dropped: no answer is coming
    rules::Position question_;
    std::int64_t budget_ = kBudget;
    std::uint64_t ticket_ = 0;
    std::chrono::steady_clock::time_point asked_;
    std::optional<Answer> answer_;
    std::thread thread_;
};

// The hint that shows a written move on the position: From, To (a foundation's place for "h")
// and the row of the first moving card. None when the position refuses the move.
std::optional<rules::HintCardInfo> HintForMove(const rules::Position& table, const rules::NotationMove& move);

}  // namespace vantile

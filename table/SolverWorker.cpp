/*
 * Runs the solver on one background thread and turns the first move of its line into a hint. Ask
 * stores a question under a new ticket and wakes Run, which copies it, searches with the lock
 * released and stores the answer only if the ticket is still the last. mutex_ guards the question,
 * the flags and the answer, while cancel_ is atomic because the solver is given its address and
 * reads it without the lock.
 */
#include "table/SolverWorker.h"

#if defined(__linux__)
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "rules/Moves.h"

namespace vantile {

std::optional<rules::HintCardInfo> HintForMove(const rules::Position& table,
                                               const rules::NotationMove& move) {
    rules::Position after = table;
    if (!rules::ApplyNotationMove(after, move)) return std::nullopt;
    const int from = move.From;
    int to = move.To;
    // The foundation is looked up on the position before the move, where the moving card is still
    // on top.
    if (to == rules::kAnyFoundation) to = rules::FoundationFor(table, table.Top(from));
    if (!rules::IsColumnPlace(from)) return rules::HintCardInfo(from, to, 1);
    // The cards that left the column are the moving ones.
    const int moved = table.Columns[from].size() - after.Columns[from].size();
    // Rows count from 0: a column of 7 that keeps 4 cards has moved 3, so the first moving card is
    // in row 4.
    return rules::HintCardInfo(from, to, table.Columns[from].size() - moved);
}

// thread_ is the last member declared, so the others are ready when Run starts.
SolverWorker::SolverWorker() : thread_([this] { Run(); }) {}

SolverWorker::~SolverWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        cancel_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

// Only the newest question is kept: if tickets 5 and 6 come before the worker wakes, only 6 is
// searched. Tickets start at 1, so 0 never names a question.
std::uint64_t SolverWorker::Ask(const rules::Position& table, std::int64_t budget) {
    std::uint64_t ticket;
    {
        std::lock_guard lock(mutex_);
        question_ = table;
        budget_ = budget;
        ticket = ++ticket_;
        pending_ = true;
        dropped_ = false;
        asked_ = std::chrono::steady_clock::now();
        cancel_ = true;  // the search under way answers a position that is gone
    }
    wake_.notify_one();
    return ticket;
}

// The ticket stays the same, so an answer already stored for the last question remains readable;
// waiters are woken to give up.
void SolverWorker::Drop() {
    {
        std::lock_guard lock(mutex_);
        pending_ = false;
        dropped_ = true;
        cancel_ = true;
    }
    answered_.notify_all();
}

std::optional<SolverWorker::Answer> SolverWorker::Latest() const {
    std::lock_guard lock(mutex_);
    if (answer_ && answer_->ticket == ticket_) return answer_;
    return std::nullopt;
}

std::uint64_t SolverWorker::LastTicket() const {
    std::lock_guard lock(mutex_);
    return ticket_;
}

bool SolverWorker::WaitFor(std::uint64_t ticket, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    answered_.wait_for(lock, timeout, [&] {
        return ticket != ticket_ || dropped_ || (answer_ && answer_->ticket == ticket);
    });
    // Checked again because the wait also ends on a timeout, a drop or a newer question.
    return answer_ && answer_->ticket == ticket && ticket == ticket_;
}

double SolverWorker::ThreadCpuSeconds() {
#if defined(__linux__)
    clockid_t clock;
    timespec now{};
    if (pthread_getcpuclockid(thread_.native_handle(), &clock) == 0 && clock_gettime(clock, &now) == 0)
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#endif
    return 0;
}

void SolverWorker::Run() {
#if defined(__linux__)
    // The lowest priority: the frames come first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
    rules::Solver solver;
    for (;;) {
        rules::Position table;
        rules::SolveOptions options;
        std::uint64_t ticket;
        std::chrono::steady_clock::time_point asked;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || pending_; });
            if (stop_) return;
            table = question_;
            options.budget = budget_;
            ticket = ticket_;
            asked = asked_;
            pending_ = false;
            // Cleared under the lock that Ask and Drop hold to set it; clearing it after the
            // unlock could erase a newer request to cancel.
            cancel_ = false;
        }
        options.cancel = &cancel_;
        const rules::SolveResult result = solver.Solve(table, options);
        if (result.verdict == rules::SolveVerdict::Cancelled) continue;
        Answer answer;
        answer.ticket = ticket;
        answer.verdict = result.verdict;
        if (!result.moves.empty()) answer.firstMove = HintForMove(table, result.moves.front());
        answer.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
        {
            std::lock_guard lock(mutex_);
            // A question asked after the search ended but before this lock makes the result stale.
            if (ticket == ticket_) answer_ = answer;
        }
        answered_.notify_all();
    }
}

}  // namespace vantile

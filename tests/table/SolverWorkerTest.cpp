// The solver's worker thread: answers arrive without the asker waiting, a new question drops the
// search under way, and the worker ends cleanly in the middle of a search.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "rules/Deal.h"
#include "table/SolverWorker.h"
#include "tests/rules/RulesTestUtil.h"

using namespace vantile;

namespace {

std::optional<SolverWorker::Answer> WaitFor(const SolverWorker& worker, std::uint64_t ticket) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        if (auto answer = worker.Latest(); answer && answer->ticket == ticket) return answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

TEST(SolverWorkerTest, AnswersTheLastQuestionOnly) {
    SolverWorker worker;
    EXPECT_FALSE(worker.Latest());
    const std::uint64_t first = worker.Ask(rules::DealPosition(1));
    auto answer = WaitFor(worker, first);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->verdict, rules::SolveVerdict::Solved);
    ASSERT_TRUE(answer->firstMove);
    EXPECT_GE(answer->seconds, 0);

    // A long proof, then at once another question: only the second is answered.
    worker.Ask(rules::DealPosition(11982), 5'000'000);
    const std::uint64_t second = worker.Ask(rules::DealPosition(2));
    answer = WaitFor(worker, second);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->verdict, rules::SolveVerdict::Solved);
    EXPECT_EQ(worker.LastTicket(), second);

    // No card fits anywhere, every free cell is taken and no column is empty.
    const std::uint64_t proof =
        worker.Ask(rules::MakeTable({"2C", "2D", "2H", "2S", "4C", "4D", "4H", "4S"}, "7C 7D 7H 7S"));
    answer = WaitFor(worker, proof);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->verdict, rules::SolveVerdict::Impossible);
    EXPECT_FALSE(answer->firstMove);
}

TEST(SolverWorkerTest, DropsItsSearchAndEndsInTheMiddleOfOne) {
    for (int i = 0; i < 3; ++i) {
        SolverWorker worker;
        worker.Ask(rules::DealPosition(11982), 5'000'000);
        std::this_thread::sleep_for(std::chrono::milliseconds(5 * i));
        worker.Drop();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_FALSE(worker.Latest()) << "a dropped search leaves no answer";
        worker.Ask(rules::DealPosition(11982), 5'000'000);
    }  // each worker ends with a search running
}

TEST(SolverWorkerTest, AStormOfMovesIsAnsweredForTheLastOnly) {
    // Questions come faster than answers, as when a player moves quickly: each drops the one
    // before it, at whatever point of its search, and only the last is answered.
    SolverWorker worker;
    std::uint64_t last = 0;
    for (int i = 0; i < 200; ++i) {
        last = worker.Ask(rules::DealPosition(i % 2 == 0 ? 11982 : 1 + i), 2'000'000);
        if (auto answer = worker.Latest()) {
            EXPECT_EQ(answer->ticket, last) << "an answer to an old question";
        }
        if (i % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    auto answer = WaitFor(worker, last);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->verdict, rules::SolveVerdict::Solved);
}

TEST(SolverWorkerTest, HintForMoveMarksTheMovingCards) {
    using rules::MakeTable;
    const rules::Position table =
        MakeTable({"KS QH JS TD", "9C 8D", "5H", "6S", "7C", "8H", "9H", "TH"}, "- 3C 4C 5C", "AC");
    // Two cards onto TH: the run starts at row 0 of column 2 (index 1).
    EXPECT_EQ(HintForMove(table, {1, 7, 2}), rules::HintCardInfo(1, 7, 0));
    EXPECT_EQ(HintForMove(table, {13, rules::kAnyFoundation, 0}), std::nullopt) << "3C waits for 2C";
    EXPECT_EQ(HintForMove(table, {0, 12, 0}), rules::HintCardInfo(0, 12, 3));
    EXPECT_EQ(HintForMove(table, {2, 4, 0}), std::nullopt) << "5H does not fit 7C";
}

}  // namespace

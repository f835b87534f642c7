// The solver's lines played through the pointer on a headless table, with the automatic collection
// off, must win; and vantile-cli solve and difficulty as a maintainer runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rules/Deal.h"
#include "rules/Solver.h"
#include "table/HeadlessReplay.h"
#include "tests/support/Process.h"

using namespace vantile;

namespace {

// Joins the moves with single spaces and none at either end, since the first pass finds s empty
// and adds nothing before the move. Used in the failure messages.
std::string Written(const std::vector<rules::NotationMove>& moves) {
    std::string s;
    for (const auto& m : moves) s += (s.empty() ? "" : " ") + m.ToString();
    return s;
}

// Starts from the deal itself, so moves must hold the whole game up to the point of interest. With
// quickPlay on, cards could leave the table between two moves, and the next move would meet a
// position the solver never saw.
ReplayOutcome Replay(int deal, const std::vector<rules::NotationMove>& moves) {
    ReplayOptions options;
    options.quickPlay = false;
    options.assetsDir = VANTILE_TEST_ASSETS;
    return ReplayOnHeadlessTable(deal, moves, options);
}

// By default out holds standard output alone and can be compared whole; Merge is for tests that
// look for an error message.
vt::test::RunResult Cli(const std::string& args, vt::test::Errors errors = vt::test::Errors::Drop) {
    return vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " " + args, errors);
}

// Deal 1; 2139, which one weighting of the search wanders on; 1464 and 286, among the longest
// searches of the first 2000; 11982 has no line.
TEST(SolverReplayTest, EveryLineWinsThroughThePointer) {
    for (int deal : {1, 2139, 1464, 286}) {
        const rules::SolveResult result = rules::Solve(rules::DealPosition(deal));
        // The moves mean nothing without this verdict, so a failure ends the test and the later
        // deals are not tried.
        ASSERT_EQ(result.verdict, rules::SolveVerdict::Solved) << deal;
        const ReplayOutcome outcome = Replay(deal, result.moves);
        ASSERT_TRUE(outcome.finished) << deal << ": " << outcome.message;
        EXPECT_FALSE(outcome.refused) << deal << ": " << outcome.message << "\n" << Written(result.moves);
        EXPECT_EQ(outcome.state, GameState::Win) << deal;
    }
}

// From the middle of a game and from one move before the end: the moves so far, then the
// solver's line from the position they reach.
TEST(SolverReplayTest, LinesFromPositionsInAGameWin) {
    const rules::SolveResult whole = rules::Solve(rules::DealPosition(7));
    ASSERT_EQ(whole.verdict, rules::SolveVerdict::Solved);
    const int count = static_cast<int>(whole.moves.size());
    // Integer division: a line of 81 moves would be cut after 40 and after 80.
    for (int played : {count / 2, count - 1}) {
        std::vector<rules::NotationMove> line(whole.moves.begin(), whole.moves.begin() + played);
        rules::Position table = rules::DealPosition(7);
        // Changes table in place. A refused move has to stop the test, because table would no
        // longer be the position that line leads to.
        for (const auto& move : line) ASSERT_TRUE(rules::ApplyNotationMove(table, move));
        const rules::SolveResult rest = rules::Solve(table);
        ASSERT_EQ(rest.verdict, rules::SolveVerdict::Solved) << played;
        // One move before the win, a single move must be enough. From the middle no length is
        // checked, as the solver may finish by another route than the first line.
        if (played == count - 1) {
            EXPECT_EQ(rest.moves.size(), 1u);
        }
        // The replay knows only the deal's start, so the moves already played stay in front of the
        // new ones.
        line.insert(line.end(), rest.moves.begin(), rest.moves.end());
        const ReplayOutcome outcome = Replay(7, line);
        EXPECT_FALSE(outcome.refused) << outcome.message;
        EXPECT_EQ(outcome.state, GameState::Win) << Written(line);
    }
}

TEST(SolveCommandTest, PrintsOneLinePerDealInOrderAndItsLinesReplay) {
    // Both ends of the range count, which gives four deals. Three threads may finish them in any
    // order, yet the output must stay in deal order.
    const auto run = Cli("solve 11980 11983 --threads 3");
    ASSERT_EQ(run.status, 0);
    std::istringstream in(run.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(lines[2], "11982 impossible");
    // Index 2 is left out: the impossible deal has neither a count nor moves to read.
    for (int i : {0, 1, 3}) {
        std::istringstream words(lines[i]);
        std::string deal, verdict;
        int count = 0;
        // A solved line reads as deal, verdict, number of moves, then the moves themselves; the
        // number must agree with the moves counted below.
        words >> deal >> verdict >> count;
        EXPECT_EQ(deal, std::to_string(11980 + i));
        ASSERT_EQ(verdict, "solved") << lines[i];
        std::string moves, move;
        int n = 0;
        while (words >> move) {
            // Each move brings its own leading space, so the text can follow the deal number
            // directly in the replay command.
            moves += " " + move;
            ++n;
        }
        EXPECT_EQ(n, count);
        const auto replay = Cli("replay " + deal + moves);
        EXPECT_EQ(replay.status, 0) << lines[i];
        // The exit status does not prove a win: replay also returns 0 for a game left unfinished,
        // as the three-move replay in the next test shows.
        EXPECT_NE(replay.out.find("state: Win"), std::string::npos) << replay.out;
    }
    // A budget too small to settle anything says so.
    EXPECT_EQ(Cli("solve 1 --budget 10").out, "1 unknown\n");
}

TEST(SolveCommandTest, SolvesATableAsTheReplayPrintsIt) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vantile-solve-position.txt";
    // Deal 1 after its first three moves, as "vantile-cli replay" prints it.
    const auto table = Cli("replay 1 6a 6b 6h");
    ASSERT_EQ(table.status, 0);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the tool reads it.
    std::ofstream(file) << table.out;
    const auto run = Cli("solve --position '" + file.string() + "'");
    ASSERT_EQ(run.status, 0);
    std::istringstream words(run.out);
    std::string verdict, move, moves;
    int count = 0;
    // With --position the output starts at the verdict, without a deal number in front.
    words >> verdict >> count;
    ASSERT_EQ(verdict, "solved") << run.out;
    while (words >> move) moves += " " + move;
    // The solver's moves begin after the third move, so those three are repeated first.
    const auto replay = Cli("replay 1 6a 6b 6h" + moves);
    EXPECT_NE(replay.out.find("state: Win"), std::string::npos) << replay.out;

    // Opening the file again empties it, which leaves one line where eight columns are needed.
    std::ofstream(file) << "KS KS\n";
    const auto bad = Cli("solve --position '" + file.string() + "'", vt::test::Errors::Merge);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("eight column lines"), std::string::npos) << bad.out;
    std::filesystem::remove(file);
    // Status 1 means a well-formed command whose input fails; status 2, below, means the command
    // line itself is wrong: no deal, a word for a number, a range running backwards, a zero
    // budget, an option without its value, or one deal where difficulty wants two.
    EXPECT_EQ(Cli("solve --position /nonexistent/table.txt").status, 1);
    for (const char* args :
         {"solve", "solve x", "solve 5 3", "solve 1 --budget 0", "solve 1 --threads", "difficulty 1"})
        EXPECT_EQ(Cli(args).status, 2) << args;
}

TEST(DifficultyCommandTest, OneFigurePerDealTheSameEveryRun) {
    const auto first = Cli("difficulty 11981 11983 --threads 2");
    ASSERT_EQ(first.status, 0);
    // The whole output is compared, so neither the figures nor their order may depend on the
    // number of threads.
    EXPECT_EQ(first.out, Cli("difficulty 11981 11983 --threads 1").out);
    std::istringstream in(first.out);
    std::string deal, figure;
    in >> deal >> figure;
    EXPECT_EQ(deal, "11981");
    // std::stoll throws when the word is not a number, so a verdict printed here in place of a
    // figure fails the test too.
    EXPECT_GT(std::stoll(figure), 0);
    EXPECT_NE(first.out.find("11982 impossible\n"), std::string::npos) << first.out;
}

}  // namespace

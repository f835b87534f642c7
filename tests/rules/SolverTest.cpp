#include <gtest/gtest.h>

#include <atomic>

#include "rules/Collect.h"
#include "rules/Deal.h"
#include "rules/Moves.h"
#include "rules/PositionText.h"
#include "rules/ProvenDeals.h"
#include "rules/Solver.h"
#include "tests/rules/RulesTestUtil.h"

namespace vantile::rules {
namespace {

std::string Written(const std::vector<NotationMove>& moves) {
    std::string s;
    for (const auto& m : moves) s += (s.empty() ? "" : " ") + m.ToString();
    return s;
}

// Plays the line on the position; the index of the first refused move, or -1.
int Play(Position& table, const std::vector<NotationMove>& moves) {
    for (std::size_t i = 0; i < moves.size(); ++i)
        if (!ApplyNotationMove(table, moves[i])) return static_cast<int>(i);
    return -1;
}

// True when the line moves a run longer than the free cells alone allow, which needs an empty
// column to pass its cards through.
bool MovesRunThroughEmptyColumn(Position table, const std::vector<NotationMove>& moves) {
    bool found = false;
    for (const NotationMove& m : moves) {
        if (IsColumnPlace(m.From) && IsColumnPlace(m.To) && m.Count > table.EmptyTempCells() + 1)
            found = true;
        if (!ApplyNotationMove(table, m)) return false;
    }
    return found;
}

// Every card up but the king of hearts, in a free cell: one move from the win.
Position OneMoveFromWin() { return MakeTable({"", "", "", "", "", "", "", ""}, "KH", "KS QH KC KD"); }

// No card fits anywhere, every free cell is taken and no column is empty.
Position Stuck() { return MakeTable({"2C", "2D", "2H", "2S", "4C", "4D", "4H", "4S"}, "7C 7D 7H 7S"); }

TEST(SolverTest, ApplyNotationMoveKeepsTheTablesLimits) {
    // Four full free cells and no empty column: one card at a time.
    Position table = MakeTable({"KS QH JS TD", "9C 8D", "5H", "6S", "7C", "8H", "9H", "TH"}, "2C 3C 4C 5C");
    EXPECT_FALSE(ApplyNotationMove(table, {1, 7, 2})) << "two cards with no free cell";
    EXPECT_FALSE(ApplyNotationMove(table, {1, 7, 0})) << "only 8D may move, and it does not fit TH";
    EXPECT_FALSE(ApplyNotationMove(table, {1, 12, 0})) << "a taken free cell";
    // With an empty free cell two cards may move, written with their count or without it.
    table.TempCells[0] = Card();
    for (int count : {2, 0}) {
        Position two = table;
        EXPECT_TRUE(ApplyNotationMove(two, {1, 7, count})) << count;
        EXPECT_EQ(two.Columns[7].size(), 3);
    }
    // An empty column takes a run only up to the smaller limit, and a bare move takes one card.
    Position empty = MakeTable({"KS QH JS", "", "5H", "6S", "7C", "8H", "9H", "TH"}, "2C 3C 4C 5C");
    EXPECT_FALSE(ApplyNotationMove(empty, {0, 1, 2}));
    EXPECT_TRUE(ApplyNotationMove(empty, {0, 1, 0}));
    EXPECT_EQ(empty.Columns[1].size(), 1);
}

struct Case {
    const char* name;
    Position table;
    SolveVerdict verdict;
    int moves;  // -1: any number
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SolverCases : public ::testing::TestWithParam<Case> {};

TEST_P(SolverCases, VerdictAndAWinningLine) {
    const Case& c = GetParam();
    const SolveResult result = Solve(c.table);
    ASSERT_EQ(result.verdict, c.verdict) << SolveVerdictName(result.verdict);
    if (c.moves >= 0) {
        EXPECT_EQ(static_cast<int>(result.moves.size()), c.moves) << Written(result.moves);
    }
    if (result.verdict != SolveVerdict::Solved) {
        EXPECT_TRUE(result.moves.empty());
        return;
    }
    Position table = c.table;
    ASSERT_EQ(Play(table, result.moves), -1) << Written(result.moves);
    EXPECT_TRUE(CheckIsWin(table)) << Written(result.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SolverCases,
    ::testing::Values(Case{"deal 1", DealPosition(1), SolveVerdict::Solved, -1},
                      Case{"deal 2139", DealPosition(2139), SolveVerdict::Solved, -1},
                      Case{"one move from the win", OneMoveFromWin(), SolveVerdict::Solved, 1},
                      Case{"no move", Stuck(), SolveVerdict::Impossible, 0},
                      Case{"deal 11982", DealPosition(11982), SolveVerdict::Impossible, 0}),
    [](const ::testing::TestParamInfo<Case>& param) {
        std::string name = param.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(SolverTest, NoMoveIsProvenAtOnceAndAWonTableNeedsNoMove) {
    const SolveResult stuck = Solve(Stuck());
    EXPECT_EQ(stuck.verdict, SolveVerdict::Impossible);
    EXPECT_EQ(stuck.states, 1);
    Position won = MakeTable({}, "", "KS KH KC KD");
    const SolveResult done = Solve(won);
    EXPECT_EQ(done.verdict, SolveVerdict::Solved);
    EXPECT_TRUE(done.moves.empty());
}

TEST(SolverTest, ItsLineOfDealOnePassesARunThroughAnEmptyColumn) {
    // The doubled limit of an empty column is part of the rules the solver plays by.
    const SolveResult result = Solve(DealPosition(1));
    ASSERT_EQ(result.verdict, SolveVerdict::Solved);
    EXPECT_TRUE(MovesRunThroughEmptyColumn(DealPosition(1), result.moves)) << Written(result.moves);
}

TEST(SolverTest, TheSameAnswerEveryTimeAndUnknownPastTheBudget) {
    Solver solver;
    const SolveResult first = solver.Solve(DealPosition(5));
    const SolveResult again = solver.Solve(DealPosition(5));
    EXPECT_EQ(first.moves, again.moves);
    EXPECT_EQ(first.expanded, again.expanded);
    SolveOptions small;
    small.budget = 50;
    const SolveResult cut = solver.Solve(DealPosition(5), small);
    EXPECT_EQ(cut.verdict, SolveVerdict::Unknown);
    EXPECT_LE(cut.states, 50);
    EXPECT_TRUE(cut.moves.empty());
}

TEST(SolverTest, StopsWhenCancelled) {
    std::atomic<bool> cancel{true};
    SolveOptions options;
    options.cancel = &cancel;
    const SolveResult result = Solve(DealPosition(11982), options);
    EXPECT_EQ(result.verdict, SolveVerdict::Cancelled);
    EXPECT_LE(result.expanded, 64);
}

TEST(SolverTest, CardsDownFromTheFoundationsChangeNoVerdict) {
    // With those moves the search has no forced safe moves, so it proves over every line.
    SolveOptions options;
    options.foundationMoves = true;
    options.budget = 20'000'000;
    EXPECT_EQ(Solve(DealPosition(11982), options).verdict, SolveVerdict::Impossible);
    EXPECT_EQ(Solve(Stuck(), options).verdict, SolveVerdict::Impossible);
    const SolveResult one = Solve(DealPosition(1), options);
    EXPECT_EQ(one.verdict, SolveVerdict::Solved);
}

TEST(ProvenDealsTest, AnImpossibleDealGivesWayToTheNextNumber) {
    EXPECT_GE(ProvenDealsLimit(), 32000);
    EXPECT_TRUE(IsProvenImpossibleDeal(11982));
    EXPECT_FALSE(IsProvenImpossibleDeal(11983));
    EXPECT_EQ(NextWinnableDeal(11982, 1000000), 11983);
    EXPECT_EQ(NextWinnableDeal(1, 1000000), 1);
    // The solver agrees with the list it made.
    EXPECT_EQ(Solve(DealPosition(11982)).verdict, SolveVerdict::Impossible);
}

TEST(PositionTextTest, ReadsTheReplaysTableAndRefusesBrokenOnes) {
    char deal[kDealTextSize + 1] = {};
    WriteDealText(1, deal);
    const std::string text =
        std::string(deal) + "free cells: -- -- -- --\nfoundations: -- -- -- --\nstate: Playing\n";
    std::string why;
    auto table = ReadPositionText(text, &why);
    ASSERT_TRUE(table) << why;
    EXPECT_EQ(*table, DealPosition(1));

    const std::string won = "\n\n\n\n\n\n\n\nfree cells: -- -- -- --\nfoundations: KS KH KC KD\n";
    ASSERT_TRUE(ReadPositionText(won, &why)) << why;

    struct Bad {
        std::string text;
        const char* reason;
    };
    const Bad bad[] = {
        {"", "eight column lines"},
        {std::string(deal) + "free cells: -- -- --\nfoundations: -- -- -- --\n", "four entries"},
        {std::string(deal) + "free cells: AS -- -- --\nfoundations: -- -- -- --\n", "AS appears twice"},
        {std::string(deal) + "free cells: -- -- -- --\nfoundations: XX -- -- --\n", "not a card"},
        {"\n\n\n\n\n\n\n\nfree cells: -- -- -- --\nfoundations: KS KH KC QD\n", "KD is missing"},
        {std::string(deal) + "cells: -- -- -- --\nfoundations: -- -- -- --\n", "free cells:"},
    };
    for (const Bad& b : bad) {
        why.clear();
        EXPECT_FALSE(ReadPositionText(b.text, &why)) << b.reason;
        EXPECT_NE(why.find(b.reason), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace vantile::rules

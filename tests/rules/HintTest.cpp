#include <gtest/gtest.h>

#include "rules/Deal.h"
#include "rules/Hint.h"
#include "rules/Moves.h"
#include "tests/rules/RulesTestUtil.h"

namespace vantile::rules {
namespace {

std::vector<HintCardInfo> Hints(const Position& table) {
    HintList list = OperateHint(table);
    return std::vector<HintCardInfo>(list.begin(), list.end());
}

// No card fits anywhere, every free cell is taken and no column is empty.
Position Stuck() { return MakeTable({"2C", "2D", "2H", "2S", "4C", "4D", "4H", "4S"}, "7C 7D 7H 7S"); }

TEST(HintTest, ColumnsThenTempCellsInOrder) {
    Position table =
        MakeTable({"9C 2H", "5D TH 9S 8D", "KD", "6C 3S", "QS JC", "8S 4D", "7H", "QH"}, "AS - 5C -", "AH");
    std::vector<HintCardInfo> expected = {{0, 8, 1}, {1, 4, 1}, {3, 5, 1}, {4, 7, 1}, {12, 9, 1}};
    EXPECT_EQ(Hints(table), expected);
    // With every free cell taken only the exposed 8D can move, and it fits nowhere.
    table.TempCells[1] = Cards("KC")[0];
    table.TempCells[3] = Cards("KH")[0];
    expected = {{0, 8, 1}, {3, 5, 1}, {4, 7, 1}, {12, 9, 1}};
    EXPECT_EQ(Hints(table), expected);
    EXPECT_EQ(HintCardInfo(1, 4, 1).ToString(), "1-4-1");
}

TEST(HintTest, AceInColumnTwoComesFirst) {
    Position table = MakeTable({"KC", "KD", "QS AD", "8H", "9C", "5S", "4H", "JD"}, "KH KS - -");
    auto hints = Hints(table);
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.front(), (HintCardInfo{2, 8, 1}));
}

TEST(HintTest, FoundationMoveIsTheColumnsOnlyHint) {
    // The 2H could also go onto the 3S, but a column gives one hint and the foundation wins.
    Position table = MakeTable({"KC", "5D 2H", "9D", "3S", "KH", "KS", "KD", "8D"}, "JC JD JH JS", "AH");
    EXPECT_EQ(Hints(table), (std::vector<HintCardInfo>{{1, 8, 1}}));
}

TEST(HintTest, EmptyPlacesOnlyWhenNothingElse) {
    struct Case {
        const char* name;
        Position table;
        std::vector<HintCardInfo> hints;
    };
    Case cases[] = {
        {"stuck", Stuck(), {}},
        {"one empty free cell", Stuck(), {{-1, 15, 1}}},
        {"an empty column", Stuck(), {{-1, 5, 1}}},
        // The 3H could come down onto the 4C: that is no way out of a dead end.
        {"a foundation card that fits a column",
         MakeTable({"2C", "2D", "TS", "2S", "4C", "4D", "JS", "9C"}, "7C 7D 7S QD", "3H"),
         {}},
    };
    cases[1].table.TempCells[3] = Card();
    cases[2].table.Columns[5].clear();
    for (const Case& c : cases) {
        EXPECT_EQ(Hints(c.table), c.hints) << c.name;
        EXPECT_EQ(HaveCanMoveCards(c.table), !c.hints.empty()) << c.name;
    }
}

TEST(HintTest, KingLedRunsAreNeverHintedOntoAColumn) {
    Position table = MakeTable({"KS QH", "2D", "KD", "3C"}, "JC JD JH JS");
    for (const HintCardInfo& h : Hints(table)) EXPECT_NE(h.From, 0) << h.ToString();
}

TEST(HintTest, QuickSearchAgreesWithTheFullOne) {
    for (std::int32_t n = 1; n <= 300; ++n) {
        Position table = DealPosition(n);
        // Fill the free cells with the exposed cards of the first columns to reach tighter spots.
        for (int cell = 0; cell < 4; ++cell) MoveCards(table, cell, TempCellPlace(cell), 1);
        auto starts = MovableRunStarts(table);
        EXPECT_EQ(HaveCanMoveCards(table, starts), !OperateHint(table, starts).empty()) << "deal " << n;
    }
}

}  // namespace
}  // namespace vantile::rules

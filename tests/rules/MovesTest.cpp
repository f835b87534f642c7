#include <gtest/gtest.h>

#include "rules/Moves.h"
#include "tests/rules/RulesTestUtil.h"

namespace vantile::rules {
namespace {

// Eight built columns and full free cells unless a test empties some.
Position Crowded() { return MakeTable({"KC", "KD", "KH", "KS", "QC", "QD", "QH", "QS"}, "JC JD JH JS"); }

TEST(MoveLimitsTest, GrowWithEmptyCellsAndColumns) {
    struct Case {
        int tempCells, columns, maxMove, toEmpty;
    };
    for (Case c : {Case{0, 0, 1, 0}, Case{1, 0, 2, 0}, Case{4, 0, 5, 0}, Case{0, 1, 2, 1}, Case{2, 1, 6, 3},
                   Case{4, 2, 20, 10}, Case{3, 3, 32, 16}}) {
        EXPECT_EQ(MaxMoveNumber(c.tempCells, c.columns), c.maxMove) << c.tempCells << "/" << c.columns;
        EXPECT_EQ(MaxNumberToEmpty(c.tempCells, c.columns), c.toEmpty) << c.tempCells << "/" << c.columns;
    }
    Position table = Crowded();
    table.TempCells[1] = table.TempCells[3] = Card();
    table.Columns[5].clear();
    EXPECT_EQ(MaxMoveNumber(table), 6);
    EXPECT_EQ(MaxNumberToEmpty(table), 3);
}

TEST(MovableRunTest, LongestAlternatingRunCappedByTheLimit) {
    struct Case {
        const char* column;
        int maxMove;
        int start;
    };
    for (Case c : {
             Case{"2C KS QH", 2, 1},        // the queen and the king move, the two is grey
             Case{"2C KS QH", 1, 2},        // only the queen
             Case{"", 4, -1},               // empty column
             Case{"5H", 1, 0},              // a single card always moves
             Case{"9S 8H 7S 6H 5S", 3, 2},  // capped at three cards
             Case{"9S 8H 7S 6H 5S", 5, 0},  // exactly the limit
             Case{"9S 8S 7H", 10, 1},       // same colour breaks the run
             Case{"TH 9S 7H", 10, 2},       // a gap in the numbers breaks it
             Case{"KH QS JH TS 9D 8C 7D 6S 5D 4C 3H 2S AH", 64, 0},
         }) {
        Position table = MakeTable({c.column});
        EXPECT_EQ(MovableRunStart(table.Columns[0], c.maxMove), c.start)
            << c.column << " limit " << c.maxMove;
    }
}

TEST(MovableRunTest, TableLimitDecidesEveryColumn) {
    Position table = Crowded();
    table.Columns[0].clear();
    for (Card card : Cards("2C KS QH")) table.Columns[0].push_back(card);
    EXPECT_EQ(MovableRunStarts(table)[0], 2);  // no empty place: one card
    table.TempCells[2] = Card();
    auto starts = MovableRunStarts(table);
    EXPECT_EQ(starts[0], 1);
    EXPECT_EQ(starts[1], 0);
    table.Columns[7].clear();
    EXPECT_EQ(MovableRunStarts(table)[7], -1);
}

TEST(MovesTest, SameListPatternMatchesParityWithColour) {
    struct Case {
        const char *one, *two;
        bool same;
    };
    for (Case c :
         {Case{"9S", "8H", true}, Case{"9S", "7S", true}, Case{"9S", "7C", true}, Case{"9S", "8S", false},
          Case{"9S", "7H", false}, Case{"KD", "2H", false}, Case{"KD", "AS", false}}) {
        Card one = Cards(c.one)[0], two = Cards(c.two)[0];
        EXPECT_EQ(BelongToTheSameListPattern(one, two), c.same) << c.one << " " << c.two;
    }
}

TEST(AllowedPlacesTest, SingleCardFromAColumn) {
    Position table = MakeTable({"9C", "7S", "7H", "", "KD 7C", "8S", "4D", "2H"}, "- JC - -", "5H - 3S -");
    auto allowed = AllowedPlaces(table, Cards("6H"), 0);
    // Columns: onto either black 7, never onto the red 7; the empty column 3 takes one card
    // (one empty column, three empty free cells: up to four cards).
    std::array<bool, 16> expected = {false, true,  false, true,  true,  false,
                                     false, false, true,  false, false, false,  // only the hearts foundation
                                     true,  false, true,  true};                // the empty free cells
    EXPECT_EQ(allowed, expected);
}

TEST(AllowedPlacesTest, RunsAndOwnPlaces) {
    Position table = MakeTable({"9C", "7S", "", "KD"}, "JC JD JH -", "4S");
    // A run never enters a free cell; a foundation is judged by the run's last card.
    auto run = AllowedPlaces(table, Cards("6H 5S"), 3);
    EXPECT_TRUE(run[1]);
    EXPECT_TRUE(run[8]);
    EXPECT_FALSE(run[15]);
    // One empty free cell and five empty columns: the run fits an empty column.
    EXPECT_TRUE(run[2]);
    // A free-cell card does not go back to its own cell (lifted out, the cell is empty).
    Position cells = MakeTable({"9C", "8D"}, "- - - -");
    auto fromCell = AllowedPlaces(cells, Cards("7S"), 13);
    EXPECT_TRUE(fromCell[1]);
    EXPECT_FALSE(fromCell[13]);
    EXPECT_TRUE(fromCell[12]);
    // Nothing held, or no source, allows nothing.
    EXPECT_EQ(AllowedPlaces(table, {}, 0), MoveInAllowState{});
    EXPECT_EQ(AllowedPlaces(table, Cards("6H"), -2), MoveInAllowState{});
}

TEST(AllowedPlacesTest, ColumnEmptiedByThePickUpCountsAsEmpty) {
    Position table = Crowded();
    table.Columns[0].clear();  // the whole column is held
    table.Columns[5].clear();
    auto run = Cards("9H 8S");
    EXPECT_EQ(MaxNumberToEmpty(table), 2);
    auto allowed = AllowedPlaces(table, run, 0);
    EXPECT_TRUE(allowed[5]);
    EXPECT_FALSE(allowed[0]);
    auto three = AllowedPlaces(table, Cards("TS 9H 8S"), 0);
    EXPECT_FALSE(three[5]);
}

TEST(MovesTest, RunSplitFindsTheCardThatFitsBelowTheColumn) {
    struct Case {
        const char* last;
        const char* held;
        int split;
    };
    for (Case c : {Case{"9S", "8H 7S", 0}, Case{"9S", "TC 9H 8C", -1}, Case{"9S", "TH 9C 8D 7C", 2},
                   Case{"9S", "8S", -1}, Case{"9S", "7H 6S", -1}, Case{"9S", "6D 5C", -1}}) {
        EXPECT_EQ(RunSplitForColumn(Cards(c.last)[0], Cards(c.held)), c.split) << c.last << " <- " << c.held;
    }
}

TEST(TapMoveTest, OrderOfPreference) {
    // Each table is the position with the held run already lifted out of its source.
    struct Case {
        const char* name;
        Position table;
        const char* held;
        int source;
        int to;
        bool tooLong;
    };
    const Case cases[] = {
        {"foundation before column", MakeTable({"", "6C", "KD"}, "", "- 4H"), "5H", 0, 9, false},
        {"first built column", MakeTable({"", "9D", "7S", "QD", "JC", "7C", "2H", "3H"}, "", "4H"), "6H", 0,
         2, false},
        {"king to the first empty column",
         MakeTable({"QD", "5C", "3S", "", "9C", "8C", "", "2D"}, "JC JD JH JS"), "KH", 0, 3, false},
        {"built column before empty column", MakeTable({"QD", "", "8C", "TC", "9C", "7S", "4H", "2D"}),
         "6H 5S", 0, 5, false},
        {"free cell when no column", MakeTable({"TS", "KD", "KH", "KS", "QC", "QD", "QH", "QS"}, "JC JD - -"),
         "5H", 0, 14, false},
        {"free-cell card to the next other free cell",
         MakeTable({"KC", "KD", "KH", "KS", "QC", "QD", "QH", "QS"}, "JC - JH -"), "5H", 13, 15, false},
        {"run too long for the empty column",
         MakeTable({"KD", "5C", "3S", "", "9C", "8C", "2C", "2D"}, "JC JD JH JS"), "9H 8S", 0, kNoPlace,
         true},
        {"nothing and no empty column",
         MakeTable({"JD", "KC", "KD", "KH", "KS", "QC", "QD", "QH"}, "JC JD JH JS"), "9H 8S", 0, kNoPlace,
         false},
    };
    for (const Case& c : cases) {
        TapDecision d = TapMoveTarget(c.table, Cards(c.held), c.source);
        EXPECT_EQ(d.To, c.to) << c.name;
        EXPECT_EQ(d.ShowTooLongRun, c.tooLong) << c.name;
    }
}

TEST(TooLongRunTest, NearestColumnToTheDropMustBeEmpty) {
    Position table = MakeTable({"KC", "KD", "KH", "", "QC", "QD", "QH", "QS"}, "JC JD JH JS");
    ASSERT_EQ(MaxNumberToEmpty(table), 1);
    const float x0 = 0, step = 100;
    EXPECT_TRUE(TooLongRunAtDrop(table, 2, 0, 310, x0, step));
    EXPECT_FALSE(TooLongRunAtDrop(table, 2, 0, 390, x0, step));  // nearest is column 4
    EXPECT_TRUE(TooLongRunAtDrop(table, 2, 0, 350, x0, step));   // a tie keeps the lower column
    EXPECT_FALSE(TooLongRunAtDrop(table, 1, 0, 300, x0, step));  // the card fits
    EXPECT_FALSE(TooLongRunAtDrop(table, 2, 3, 300, x0, step));  // its own place is skipped
    table.Columns[3].push_back(Cards("2C")[0]);
    EXPECT_FALSE(TooLongRunAtDrop(table, 5, 0, 300, x0, step));  // no empty column: no limit to break
}

}  // namespace
}  // namespace vantile::rules

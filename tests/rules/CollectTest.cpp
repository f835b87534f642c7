/*
 * Checks how cards leave the table for the foundations: by safe automatic steps, by taking
 * whatever legally fits, and by the magic move that pulls out a buried card. Places share one
 * numbering: 0-7 are columns, 8-11 foundations, 12-15 free cells. A CollectMove holds the source
 * place, the foundation place and the card's index inside the source, counted from the first card.
 * The step functions propose a move and ApplyCollectMove carries it out, while UseMagicToCollect
 * changes the table itself, so the magic tests keep a copy to compare after UserUndo.
 */
#include <gtest/gtest.h>

#include "rules/Collect.h"
#include "rules/Deal.h"
#include "rules/StepAction.h"
#include "tests/rules/RulesTestUtil.h"

namespace vantile::rules {
namespace {

TEST(SafeCardTest, WaitsForBothFoundationsOfTheOtherColour) {
    struct Case {
        FoundationLevels levels;  // spade, heart, club, diamond
        const char* card;
        bool safe;
    };
    // A card is safe when it is next in its suit and both foundations of the other colour have
    // reached its number minus one; aces and twos skip that second condition. With levels {2, 1,
    // 0, 2} the 3S needs both reds at 2 but hearts stand at 1, while the 2H may go although clubs
    // are at 0.
    for (Case c : {
             Case{{0, 0, 0, 0}, "AS", true},   // an ace is always safe
             Case{{2, 1, 0, 2}, "3S", false},  // hearts have reached only 1
             Case{{2, 1, 0, 2}, "2H", true},   // a 2 once its ace is up
             Case{{2, 1, 0, 2}, "3D", false},  // red 3 waits for both black 2s
             Case{{5, 6, 6, 6}, "7C", true}, Case{{5, 6, 6, 6}, "7S", false},  // not the next spade
             Case{{6, 6, 5, 0}, "7H", false},                                  // clubs only at 5
             Case{{6, 6, 6, 0}, "7H", true},   // same colour (diamonds) is not considered
             Case{{0, 2, 0, 0}, "4H", false},  // not the next heart
         }) {
        EXPECT_EQ(CheckCanAutoCollectCard(c.levels, Cards(c.card)[0]), c.safe) << c.card;
    }
    // A foundation place is not tied to a suit, so levels are sorted by the suit of each top card:
    // the 7H in the fourth place becomes the heart level at index 1, and the absent clubs give 0.
    EXPECT_EQ(FoundationLevelsBySuit(MakeTable({}, "", "2S - AD 7H")), (FoundationLevels{2, 7, 0, 1}));
}

TEST(AutoCollectTest, OneSafeCardPerStepColumnsFirst) {
    struct Case {
        const char* name;
        Position table;
        std::optional<CollectMove> move;
    };
    // In the first case column 5 holds 7D AH, so the ace has index 1 and goes to place 9, the
    // lowest empty foundation. In the last case the 5S stays because it needs both red suits at 4
    // and they have only their aces up.
    const Case cases[] = {
        {"ace to the lowest empty foundation",
         MakeTable({"KD", "", "9C", "4H", "5S", "7D AH"}, "", "2S - - AD"), CollectMove{5, 9, 1}},
        {"a column's card before a free cell's", MakeTable({"KD", "", "9C", "4H", "5S", "7D", "AD"}, "AC"),
         CollectMove{6, 8, 0}},
        {"free cell when no column card is safe", MakeTable({"KD", "9C"}, "- - 2S -", "AS"),
         CollectMove{14, 8, 0}},
        {"an unsafe card stays", MakeTable({"KD", "5S"}, "", "4S AH AD"), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(AutoCollectStep(c.table), c.move) << c.name;
}

TEST(AutoCollectTest, CollectAllTakesAnyLegalCard) {
    Position table = MakeTable({"KD", "QC 5S", "3H"}, "3D", "4S AH 2D");
    // The 5S is next in spades, but hearts are at 1 and diamonds at 2, below the 4 it needs; the
    // 3D likewise waits for clubs. CollectAllStep drops that condition and takes both.
    EXPECT_EQ(AutoCollectStep(table), std::nullopt);
    EXPECT_EQ(CollectAllStep(table), (CollectMove{1, 8, 1}));
    ApplyCollectMove(table, *CollectAllStep(table));
    EXPECT_EQ(table.Foundations[0], Cards("5S")[0]);
    EXPECT_EQ(CollectAllStep(table), (CollectMove{12, 10, 0}));  // the 3D from its cell
}

// Columns 0-3 each one suit from the king down to the ace: solved.
Position SuitColumns() {
    return MakeTable({"KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS", "KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H AH",
                      "KC QC JC TC 9C 8C 7C 6C 5C 4C 3C 2C AC", "KD QD JD TD 9D 8D 7D 6D 5D 4D 3D 2D AD"});
}

TEST(SolvedTest, OnlyExposedCardsAndTempCellsGoUp) {
    struct Case {
        const char* name;
        Position table;
        bool solved;
    };
    // The order inside a column decides the result. In the case with the misplaced 2S, the AS goes
    // up, then the 3S covers the 2S and spades stay at 1, although the other three suits can run
    // up to their kings.
    const Case cases[] = {
        {"one suit per column", SuitColumns(), true},
        {"mixed suits, every column descending",
         MakeTable({"KS QH JS TH 9S 8H 7S 6H 5S 4H 3S 2H AS", "KH QS JH TS 9H 8S 7H 6S 5H 4S 3H 2S AH",
                    "KC QD JC TD 9C 8D 7C 6D 5C 4D 3C", "KD QC JD TC 9D 8C 7D 6C 5D 4C 3D 2C AD"},
                   "- 2D AC -"),
         true},
        {"started foundations and kings in free cells",
         MakeTable(
             {"QS JS TS 9S 8S 7S 6S", "QH JH TH 9H 8H 7H 6H", "QC JC TC 9C 8C 7C 6C", "QD JD TD 9D 8D 7D 6D"},
             "KS KH KC KD", "5S 5H 5C 5D"),
         true},
        {"the 2 of spades above the 5 of spades",
         MakeTable({"KS QS JS TS 9S 8S 7S 6S 2S 5S 4S 3S AS", "KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H AH",
                    "KC QC JC TC 9C 8C 7C 6C 5C 4C 3C 2C AC", "KD QD JD TD 9D 8D 7D 6D 5D 4D 3D 2D AD"}),
         false},
        {"a dealt game", DealPosition(1), false},
        {"all four foundations complete", MakeTable({}, "", "KS KH KC KD"), true},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckCanAutoCollect(c.table), c.solved) << c.name;
}

TEST(SolvedTest, WinNeedsEveryKing) {
    EXPECT_TRUE(CheckIsWin(MakeTable({}, "", "KS KH KC KD")));
    EXPECT_FALSE(CheckIsWin(MakeTable({"KD"}, "", "KS KH KC QD")));
    EXPECT_FALSE(CheckIsWin(DealPosition(5)));
}

TEST(MagicTest, NextNeededCard) {
    std::vector<int> counts;
    // The picker stands in for a random choice, so the result is fixed. The inner lambda copies
    // choice because it is called after the outer call has ended, and it records the count it was
    // offered.
    auto picker = [&](int choice) {
        return [&counts, choice](int count) {
            counts.push_back(count);
            return choice;
        };
    };
    Position spadesAtFive = MakeTable({"KD"}, "", "5S");
    // Spades are started, so three aces are on offer in the order hearts, clubs, diamonds. None of
    // them lies on this table: the answer comes from the foundation tops alone.
    EXPECT_EQ(FindOnCardToCollection(spadesAtFive, picker(0)), Cards("AH")[0]);
    EXPECT_EQ(FindOnCardToCollection(spadesAtFive, picker(1)), Cards("AC")[0]);
    EXPECT_EQ(FindOnCardToCollection(spadesAtFive, picker(2)), Cards("AD")[0]);
    EXPECT_EQ(counts, (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(FindOnCardToCollection(MakeTable({}, "", "- 9H"), picker(0)), Cards("AS")[0]);
    // No empty foundation: the lowest one, the lower index on a tie.
    EXPECT_EQ(FindOnCardToCollection(MakeTable({}, "", "4S 2H 2C 7D"), picker(0)), Cards("3H")[0]);
    EXPECT_EQ(FindOnCardToCollection(MakeTable({}, "", "KS KH KC KD"), picker(0)), Card());
}

TEST(MagicTest, FindsTempCellsFirstThenColumnsFromTheTop) {
    Position table = MakeTable({"KD", "", "QS", "4C", "9H 3H 8C 7D"}, "- 5S - -");
    // A location is a place and an index: the 3H is the second card of column 4, and a card in a
    // free cell has index 0.
    EXPECT_EQ(FindCard(table, Cards("3H")[0]), (CardLocation{4, 1}));
    EXPECT_EQ(FindCard(table, Cards("5S")[0]), (CardLocation{13, 0}));
    EXPECT_EQ(FindCard(table, Cards("AH")[0]), std::nullopt);
}

TEST(MagicTest, CardLeavesItsDepthAndUndoPutsItBack) {
    Position before = MakeTable({"KC", "QD", "9D 3H KS QH JC TD"}, "", "2H");
    Position table = before;
    auto move = UseMagicToCollect(table, {2, 1});
    ASSERT_TRUE(move);
    EXPECT_EQ(*move, (CollectMove{2, 8, 1}));
    EXPECT_EQ(table, MakeTable({"KC", "QD", "9D KS QH JC TD"}, "", "3H"));
    // The record must carry the index as well as the magic flag, because undo has to put the 3H
    // back between the 9D and the KS instead of on the exposed end.
    StepAction record{move->From, move->To, 1, true, move->Index};
    UndoResult undo = UserUndo(table, record);
    EXPECT_TRUE(undo.Done);
    EXPECT_EQ(undo.ScoreChange, -15);
    EXPECT_EQ(table, before);
    // A card that fits no foundation is not taken.
    EXPECT_EQ(UseMagicToCollect(table, {2, 0}), std::nullopt);
    EXPECT_EQ(table, before);
}

TEST(MagicTest, TempCellCardIsUndoneAsAnOrdinaryMove) {
    Position before = MakeTable({"KC"}, "- - 4D -", "- 3D");
    Position table = before;
    auto move = UseMagicToCollect(table, {14, 0});
    ASSERT_TRUE(move);
    // A free cell holds one card, so the index is 0 and undo has no depth to restore.
    EXPECT_EQ(*move, (CollectMove{14, 9, 0}));
    EXPECT_TRUE(table.TempCells[2].Empty());
    EXPECT_TRUE(UserUndo(table, {14, 9, 1, true, 0}).Done);
    EXPECT_EQ(table, before);
}

}  // namespace
}  // namespace vantile::rules

/*
 * Checks step records in both directions: as text, read and written alone or in lists, and as
 * instructions for taking a move back on a table. The undo cases each pair the table after a move
 * with its record and the table expected once it is undone, and refused records must leave the
 * table alone. The last test covers the move scores that the undo's points are built from.
 */
#include <gtest/gtest.h>

#include "rules/StepAction.h"
#include "tests/rules/RulesTestUtil.h"

namespace vantile::rules {
namespace {

TEST(StepActionTextTest, ReadsThreeOrFiveFields) {
    struct Case {
        const char* text;
        StepAction action;
    };
    // Three fields leave the flag false and the last number -1. The flag is read in any letter
    // case, and spaces around the record are dropped.
    for (Case c : {Case{"3_8_1_False_-1", {3, 8, 1, false, -1}}, Case{"12_9_1_True_0", {12, 9, 1, true, 0}},
                   Case{"5_2_3", {5, 2, 3, false, -1}}, Case{"0_11_1_true_4", {0, 11, 1, true, 4}},
                   Case{"0_11_1_fALSE_-1", {0, 11, 1, false, -1}}, Case{" 7_1_2 ", {7, 1, 2, false, -1}}}) {
        auto read = StepAction::StringToStepAction(c.text);
        // Stops the test here, since the next line dereferences the result.
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(*read, c.action) << c.text;
    }
    // Writing gives all five fields with a capitalised flag, so a record read from "5_2_3" is not
    // written back in that short form.
    EXPECT_EQ((StepAction{3, 8, 1, false, -1}).ToString(), "3_8_1_False_-1");
    EXPECT_EQ((StepAction{12, 9, 1, true, 0}).ToString(), "12_9_1_True_0");
}

TEST(StepActionTextTest, RefusesMalformedRecordsWithAReason) {
    // Four fields are refused as well as two or six: the flag and the last number come together or
    // not at all. The last text is a number too large for a 32-bit int.
    for (const char* text : {"", "3_8", "3_8_1_False", "3_x_1", "3_8_1_Yes_0", "3_8_1_False_-1_7", "3_8_1.5",
                             "99999999999_1_1"}) {
        // Fresh for each text, so a message left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(StepAction::StringToStepAction(text, &error)) << text;
        // The quotes matter for the empty text: a search for nothing would succeed in any message,
        // while this one needs a pair of quotes.
        EXPECT_NE(error.find(std::string("\"") + text + "\""), std::string::npos) << error;
    }
}

TEST(StepActionTextTest, ListsJoinWithBars) {
    std::vector<StepAction> actions = {{3, 8, 1, false, -1}, {5, 2, 3, false, -1}, {12, 9, 1, true, 0}};
    std::string text = StepActionListToString(actions);
    EXPECT_EQ(text, "3_8_1_False_-1|5_2_3_False_-1|12_9_1_True_0");
    EXPECT_EQ(StringToStepActionList(text), actions);
    // Empty text is a valid list of no steps, though it is refused as a single record.
    EXPECT_EQ(StringToStepActionList("")->size(), 0u);
    std::string error;
    // One bad entry refuses the whole list, even after a good one.
    EXPECT_FALSE(StringToStepActionList("3_8_1_False_-1|junk", &error));
    EXPECT_NE(error.find("junk"), std::string::npos);
}

TEST(UndoTest, EveryKindOfRecordGoesBackWithItsPoints) {
    struct Case {
        const char* name;
        Position after;  // the table after the move
        StepAction record;
        Position undone;  // the table after its undo (the same when it does not fit)
        bool done;
        // The undo costs 5 points and also reverses the move's own score: a card taken back from a
        // foundation gives -10 - 5 = -15, one returned to it 10 - 5 = 5.
        int score;
    };
    // Places 0-7 are columns, 8-11 foundations and 12-15 free cells; a record holds from, to and
    // count, so {0, 1, 3} takes three cards from column 1 back to column 0. Returning to a column
    // needs no fitting card (8S lands on KC), but returning to a foundation does.
    const Case cases[] = {
        {"run between columns",
         MakeTable({"KC", "9D 8S 7H 6S"}),
         {0, 1, 3},
         MakeTable({"KC 8S 7H 6S", "9D"}),
         true,
         -5},
        {"column to foundation",
         MakeTable({"", "", "KC"}, "", "3H"),
         {2, 8, 1},
         MakeTable({"", "", "KC 3H"}, "", "2H"),
         true,
         -15},
        {"foundation to column",
         MakeTable({"9C 8H"}, "", "- 7H"),
         {9, 0, 1},
         MakeTable({"9C"}, "", "- 8H"),
         true,
         5},
        {"column to free cell",
         MakeTable({"", "", "", "", "KD"}, "- 5S"),
         {4, 13, 1},
         MakeTable({"", "", "", "", "KD 5S"}),
         true,
         -5},
        {"free cell to column", MakeTable({"", "6D 5S"}), {12, 1, 1}, MakeTable({"", "6D"}, "5S"), true, -5},
        {"free cell to foundation",
         MakeTable({}, "", "- - - 4C"),
         {15, 11, 1},
         MakeTable({}, "- - - 4C", "- - - 3C"),
         true,
         -15},
        {"foundation to free cell",
         MakeTable({}, "4C", "- - 3C"),
         {10, 12, 1},
         MakeTable({}, "", "- - 4C"),
         true,
         5},
        {"foundation to foundation", MakeTable({}, "", "- AS"), {8, 9, 1}, MakeTable({}, "", "AS"), true, -5},
        {"free cell to free cell", MakeTable({}, "- 5S"), {12, 13, 1}, MakeTable({}, "5S"), true, -5},
        // Records that do not fit the table change nothing and still cost the undo's 5 points.
        {"empty free cell", MakeTable({"KD"}), {0, 13, 1}, MakeTable({"KD"}), false, -5},
        {"free cell to column, cell taken",
         MakeTable({"6D 5S"}, "QH"),
         {12, 0, 1},
         MakeTable({"6D 5S"}, "QH"),
         false,
         -5},
        {"empty foundation", MakeTable({"KD"}), {0, 8, 1}, MakeTable({"KD"}), false, -5},
        {"card does not fit the foundation",
         MakeTable({"9C 8S"}, "", "- 7H"),
         {9, 0, 1},
         MakeTable({"9C 8S"}, "", "- 7H"),
         false,
         -5},
        {"fewer cards than recorded",
         MakeTable({"KC", "9D 8S"}),
         {0, 1, 3},
         MakeTable({"KC", "9D 8S"}),
         false,
         -5},
        {"same place", MakeTable({"KC"}), {0, 0, 1}, MakeTable({"KC"}), false, -5},
        {"no card", MakeTable({"KC", "QD"}), {0, 1, 0}, MakeTable({"KC", "QD"}), false, -5},
        {"place out of range", MakeTable({"KC"}), {16, 0, 1}, MakeTable({"KC"}), false, -5},
        {"the deck", MakeTable({"KC"}), {-2, 0, 1}, MakeTable({"KC"}), false, -5},
    };
    for (const Case& c : cases) {
        // A copy, because the undo changes the table it is given.
        Position table = c.after;
        UndoResult result = UserUndo(table, c.record);
        EXPECT_EQ(result.Done, c.done) << c.name;
        EXPECT_EQ(result.ScoreChange, c.score) << c.name;
        // The step count goes up by one even when the record is refused.
        EXPECT_EQ(result.StepChange, 1) << c.name;
        EXPECT_EQ(table, c.undone) << c.name;
    }
}

TEST(UndoTest, MoveScoresFollowTheFoundations) {
    EXPECT_EQ(MoveScore(3, 8), 10);
    EXPECT_EQ(MoveScore(9, 2), -10);
    EXPECT_EQ(MoveScore(9, 14), -10);
    // Between two foundations the gain and the loss cancel out: 10 - 10 = 0.
    EXPECT_EQ(MoveScore(8, 11), 0);
    EXPECT_EQ(MoveScore(12, 5), 0);
    // A card up and back down again leaves the score where it was.
    EXPECT_EQ(MoveScore(3, 8) + MoveScore(8, 3), 0);
}

}  // namespace
}  // namespace vantile::rules

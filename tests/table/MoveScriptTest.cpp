// Written moves played on laid positions through the pointer: how many cards a move without a
// count takes (one into an empty column, as solvers write it; the fitting run onto a card), and
// the moves left after a win, which are refused like any other.
#include <gtest/gtest.h>

#include "table/MoveScript.h"
#include "tests/table/TableMovesSupport.h"

using namespace vantile;

namespace {

class MoveScriptTest : public testsupport::MovesFixture {
protected:
    // Plays the moves on deal 1's number (the one Lay deals first) until the script ends.
    MoveScript* PlayMoves(const char* text) {
        auto moves = rules::ParseNotationMoves(text);
        EXPECT_TRUE(moves.has_value()) << text;
        auto* script = vt::Node::Create("MoveScript")->AddComponent<MoveScript>();
        script->Play(moves.value_or(std::vector<rules::NotationMove>{}), 1, false);
        for (int i = 0; i < 3000 && !script->Finished(); ++i) Frame();
        EXPECT_TRUE(script->Finished()) << text;
        Rest();
        return script;
    }
};

struct CountCase {
    const char* moves;
    const char* column4;
    const char* column5;
    const char* column7;
    const char* column8;
    const char* refused;  // how the message begins, or "" when every move is taken
};

TEST_F(MoveScriptTest, AMoveWithoutACountTakesOneCardIntoAnEmptyColumnAndTheFittingRunOntoACard) {
    // Column 4 ends in the run 9S 8H, column 5 is empty, the free cells are empty but for the 7D
    // in a: the run could go into column 5 whole, so "45" reads differently by count.
    // clang-format off
    const CountCase cases[] = {
        {"45",    "KC 9S",    "8H",    "TD",       "9C",    ""},
        {"45v1",  "KC 9S",    "8H",    "TD",       "9C",    ""},
        {"45v2",  "KC",       "9S 8H", "TD",       "9C",    ""},
        {"45v3",  "KC 9S 8H", "",      "TD",       "9C",    "move 1 \"45v3\" refused"},
        {"47",    "KC",       "",      "TD 9S 8H", "9C",    ""},
        {"48",    "KC 9S",    "",      "TD",       "9C 8H", ""},  // only the 8H fits
        {"a5",    "KC 9S 8H", "7D",    "TD",       "9C",    ""},
        {"45 45", "KC 9S",    "8H",    "TD",       "9C",    "move 2 \"45\" refused"},
    };
    // clang-format on
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.moves);
        Lay({"2C", "KD", "KH", "KC 9S 8H", "", "QS", "TD", "9C"}, "7D - - -");
        const MoveScript* script = PlayMoves(c.moves);
        EXPECT_EQ(ColumnText(3), c.column4);
        EXPECT_EQ(ColumnText(4), c.column5);
        EXPECT_EQ(ColumnText(6), c.column7);
        EXPECT_EQ(ColumnText(7), c.column8);
        EXPECT_EQ(script->Refused(), *c.refused != '\0') << script->Message();
        EXPECT_EQ(script->Message().substr(0, std::string(c.refused).size()), c.refused);
        ExpectSettled();
    }
}

struct WinCase {
    std::vector<const char*> columns;
    const char* foundations;
    const char* moves;
    int played;
    const char* refused;  // the message, or "" when every move is taken
};

TEST_F(MoveScriptTest, AMoveAfterTheWinIsRefusedButForCardsTheTableSentUpItself) {
    // One card short of the win; or two, where the QH out of the way leaves a position that
    // finishes itself, standing for the line's two foundation moves but not for a third.
    // clang-format off
    const WinCase cases[] = {
        {{"KH"},       "KS KC KD QH", "1h",          1, ""},
        {{"KH"},       "KS KC KD QH", "1h 2a",       1, "move 2 \"2a\" refused: the game is won"},
        {{"KH"},       "KS KC KD QH", "1h 1h",       1, "move 2 \"1h\" refused: the game is won"},
        {{"KH", "QH"}, "KS KC KD JH", "2a",          1, ""},
        {{"KH", "QH"}, "KS KC KD JH", "2a ah 1h",    1, ""},
        {{"KH", "QH"}, "KS KC KD JH", "2a ah 1h 1h", 1, "move 4 \"1h\" refused: the game is won"},
        {{"KH", "QH"}, "KS KC KD JH", "2a ah 12",    1, "move 3 \"12\" refused: the game is won"},
    };
    // clang-format on
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.moves);
        std::vector<const char*> columns = c.columns;
        columns.resize(8, "");
        Lay({columns[0], columns[1], columns[2], columns[3], columns[4], columns[5], columns[6], columns[7]},
            "- - - -", c.foundations);
        const MoveScript* script = PlayMoves(c.moves);
        EXPECT_TRUE(table->GameOver);
        EXPECT_EQ(script->Played(), c.played);
        EXPECT_EQ(script->Refused(), *c.refused != '\0');
        EXPECT_EQ(script->Message(), c.refused);
        // The win's own sequence ends before the next position is laid.
        Seconds(3);
    }
}

}  // namespace

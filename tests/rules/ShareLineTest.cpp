// The shared line: a deal's history written as the deal number and moves, read back, and the
// lines that are not one refused with their reason.
#include <gtest/gtest.h>

#include "rules/ShareLine.h"

using namespace vantile::rules;

TEST(ShareLine, WritesTheHistoryAsMovesAndReadsItBack) {
    const std::vector<StepAction> history = {
        {0, 12, 1},  // column 1 to free cell a
        {5, 9, 1},   // to a foundation: "h", whichever takes it
        {13, 6, 1},  // free cell b to column 7
        {6, 7, 3},   // a run of three between columns says its count
        {7, 2, 1},   // one card between columns is a bare move
    };
    const auto line = ShareLine(1234, history);
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, "1234 1a 6h b7 78v3 83");
    const auto game = ParseShareLine(*line);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Deal, 1234);
    ASSERT_EQ(game->Moves.size(), 5u);
    EXPECT_EQ(game->Moves[1].To, kAnyFoundation);
    EXPECT_EQ(game->Moves[3].Count, 3);
    EXPECT_EQ(*ShareLine(-7, {}), "-7");
    EXPECT_TRUE(ParseShareLine("  -7\n")->Moves.empty());
}

TEST(ShareLine, AMagicMoveCannotBeWritten) {
    std::string why;
    EXPECT_FALSE(ShareLine(1, std::vector<StepAction>{{0, 12, 1}, {2, 8, 1, true, 3}}, &why));
    EXPECT_EQ(why, "a magic move cannot be written as a move");
}

TEST(ShareLine, LinesThatAreNotOneAreRefusedWithTheirReason) {
    using Kind = ShareLineFault::Kind;
    struct Case {
        const char* line;
        const char* reason;
        Kind kind;
        const char* word;  // the word at fault, for the player's message
    };
    const Case cases[] = {
        {"", "the line is empty", Kind::Empty, ""},
        {"   \n", "the line is empty", Kind::Empty, ""},
        {"deal 1 6a", "\"deal\" is not a deal number", Kind::NotADealNumber, "deal"},
        {"12x 6a", "\"12x\" is not a deal number", Kind::NotADealNumber, "12x"},
        {"99999999999 6a", "\"99999999999\" is not a deal number", Kind::NotADealNumber, "99999999999"},
        {"1 6a 9z", "move \"9z\"", Kind::NotAMove, "9z"},
        {"1, 6a,,zz 5b", "the source must be a column 1-8 or a free cell a-d", Kind::NotAMove, "zz"},
    };
    for (const Case& c : cases) {
        std::string why;
        ShareLineFault fault;
        EXPECT_FALSE(ParseShareLine(c.line, &why, &fault)) << c.line;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.line << ": " << why;
        EXPECT_EQ(fault.kind, c.kind) << c.line;
        EXPECT_EQ(fault.word, c.word) << c.line;
    }
    std::string why;
    ShareLineFault fault;
    EXPECT_FALSE(ParseShareLine("1 " + std::string(70 * 1024, 'a'), &why, &fault));
    EXPECT_EQ(why, "the line is longer than 64 KB");
    EXPECT_EQ(fault.kind, Kind::TooLong);
}

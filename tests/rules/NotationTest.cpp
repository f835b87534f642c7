// Moves in the usual notation: what each text names, its text again, and the texts refused.
#include <gtest/gtest.h>

#include "rules/Notation.h"

using namespace vantile::rules;

namespace {

TEST(NotationTest, MovesReadAndWriteBack) {
    struct Case {
        const char* text;
        NotationMove move;
        const char* written;
    };
    // A move is source, target and count, with places counted from 0 and count 0 when none is
    // written. The count is hexadecimal: vC is 12 and v1a is 16 + 10 = 26. Capitals are read but
    // written back in lower case.
    const Case cases[] = {
        {"26", {1, 5, 0}, "26"},        {"3a", {2, 12, 0}, "3a"},    {"dh", {15, kAnyFoundation, 0}, "dh"},
        {"B8", {13, 7, 0}, "b8"},       {"26v4", {1, 5, 4}, "26v4"}, {"81vC", {7, 0, 12}, "81vc"},
        {"18v1a", {0, 7, 26}, "18v1a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto move = ParseNotationMove(c.text);
        ASSERT_TRUE(move.has_value());
        EXPECT_EQ(*move, c.move);
        EXPECT_EQ(move->ToString(), c.written);
    }
}

TEST(NotationTest, TextsThatAreNoMoveAreRefusedWithTheReason) {
    // Among these are a foundation as source (h1), a column onto itself (22), a count on a move to
    // a free cell (3av2) and a count of zero (26v0).
    for (const char* text :
         {"", "2", "9a", "h1", "22", "2e", "3av2", "26x", "26v", "26v0", "26vz", "26v35", "a", "e1"}) {
        SCOPED_TRACE(text);
        std::string why;
        EXPECT_FALSE(ParseNotationMove(text, &why).has_value());
        EXPECT_NE(why.find(std::string("\"") + text + "\""), std::string::npos) << why;
    }
}

TEST(NotationTest, ALineOfMovesSplitsAtSpacesAndCommas) {
    // Neighbouring separators count as one, so no empty move arises between the comma and the
    // space.
    auto moves = ParseNotationMoves(" 1a, 2h\t26v3\n ");
    ASSERT_TRUE(moves.has_value());
    EXPECT_EQ(*moves, (std::vector<NotationMove>{{0, 12, 0}, {1, kAnyFoundation, 0}, {1, 5, 3}}));
    EXPECT_TRUE(ParseNotationMoves("")->empty());
    std::string why;
    EXPECT_FALSE(ParseNotationMoves("1a 2z", &why).has_value());
    EXPECT_NE(why.find("\"2z\""), std::string::npos);
}

}  // namespace

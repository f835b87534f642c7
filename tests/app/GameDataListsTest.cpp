/*
 * Checks how GameData turns its card lists, moves and restart cards into three strings and
 * rebuilds the lists from them, using the card types of the rules namespace. RebuildLists is all
 * or nothing: one bad entry leaves every list empty and names the member at fault. The last test
 * covers the JSON form of an integer map. The strings are compared literally, so a change of
 * format fails here before it can make saved games unreadable.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameData.h"
#include "app/SerializeDictionary.h"

using namespace vantile;
using rules::Card;
using rules::PokerCardOptions;
using rules::StepAction;
using rules::Suit;

// The record's text forms as the game record reads and writes them.
TEST(GameDataListsTest, SavedFormsTheRecordRelies) {
    // Writing has one form, with the suit as a number and the flag as "False"; reading also takes
    // the suit by name and the flag in other case.
    PokerCardOptions seven{3, Suit::Heart, 7, 2, false, {-133, 240, 0}};
    EXPECT_EQ(seven.ToString(), "3_1_7_2_False_-133_240_0");
    auto o = PokerCardOptions::StringToPokerCard("3_Heart_7_2_false_-133_240_0");
    ASSERT_TRUE(o);
    EXPECT_EQ(*o, seven);
    // Here the suit is written by name and the card number comes first, the reverse of the Card
    // constructor's order. Reading takes a suit number too, so "1|3" is the ace of diamonds.
    EXPECT_EQ(rules::PokerCardsForRestartToString(Card(Suit::Heart, 12)), "12|Heart");
    EXPECT_EQ(rules::StringToPokerCardsForRestart("1|3"), Card(Suit::Diamond, 1));
    EXPECT_EQ((StepAction{3, 8, 1, false, -1}).ToString(), "3_8_1_False_-1");
    // A move of three fields is still read; the missing flag and last number become false and -1.
    EXPECT_EQ(StepAction::StringToStepAction("0_4_3"), (StepAction{0, 4, 3, false, -1}));
}

TEST(GameDataListsTest, ListsRoundTripWithoutGrowing) {
    GameData g;
    g.PokerCardOptionsLists.assign(12, {});
    g.PokerCardOptionsLists[0] = {{0, Suit::Spade, 13, 0, false, {1, 2, 0}},
                                  {1, Suit::Heart, 12, 0, false, {1, 3, 0}}};
    g.PokerCardOptionsLists[8] = {{0, Suit::Club, 1, 8, false, {5, 5, 0}}};
    g.stepActions = {{0, 12, 1, false, -1}, {12, 8, 1, false, -1}};
    g.PokerCardsListForRestart = {Card(Suit::Spade, 13), Card(Suit::Heart, 12), Card(Suit::Club, 1)};

    const std::string snapshot = g.SnapshotText();
    // Each list is closed by its own '&', even an empty one, so 12 lists give 12 marks. The last
    // four are those of list 8 and of the empty lists 9 to 11.
    EXPECT_EQ(std::count(snapshot.begin(), snapshot.end(), '&'), 12);
    // Empty foundations: four segments with nothing in them at the end.
    EXPECT_EQ(snapshot.substr(snapshot.size() - 4), "&&&&");
    EXPECT_EQ(g.StepActionsText(), "0_12_1_False_-1|12_8_1_False_-1");
    // The separators swap roles here: '_' stands between entries and '|' inside one, while moves
    // use '|' between and '_' inside.
    EXPECT_EQ(g.RestartListText(), "13|Spade_12|Heart_1|Club");

    GameData loaded;
    loaded.PokerCardOptionsStringList = snapshot;
    loaded.StepActionList = g.StepActionsText();
    loaded.PokerCardsForRestartStringList = g.RestartListText();
    std::string error;
    ASSERT_TRUE(loaded.RebuildLists(&error)) << error;
    ASSERT_EQ(loaded.PokerCardOptionsLists.size(), 12u);
    EXPECT_EQ(loaded.PokerCardOptionsLists, g.PokerCardOptionsLists);
    EXPECT_EQ(loaded.stepActions, g.stepActions);
    EXPECT_EQ(loaded.PokerCardsListForRestart, g.PokerCardsListForRestart);
    // Loading and saving again, with no new snapshot in between, writes the same text.
    EXPECT_EQ(loaded.SnapshotText(), snapshot);
    // Splitting at '&' leaves an empty piece after the last mark. Were it taken for a list, 12
    // would become 13 on the first load and grow with each save.
    loaded.PokerCardOptionsStringList = loaded.SnapshotText();
    ASSERT_TRUE(loaded.RebuildLists(&error));
    EXPECT_EQ(loaded.PokerCardOptionsLists.size(), 12u);

    GameData empty;
    ASSERT_TRUE(empty.RebuildLists(&error));
    EXPECT_TRUE(empty.PokerCardOptionsLists.empty());
    EXPECT_TRUE(empty.stepActions.empty());
    EXPECT_EQ(empty.SnapshotText(), "");
}

TEST(GameDataListsTest, AMalformedTextLeavesNoHalfBuiltLists) {
    const std::pair<const char*, const char*> broken[] = {
        {"PokerCardOptionsStringList", "0_0_13_0_False_1_2_0|junk&"},
        {"StepActionList", "0_12_1_False_-1|"},
        {"PokerCardsForRestartStringList", "13|Spade_x"},
    };
    for (auto [member, text] : broken) {
        GameData b;
        // The other members hold valid text, so lists already built from them when the error turns
        // up must be cleared too.
        b.PokerCardOptionsStringList = "0_0_13_0_False_1_2_0&&";
        b.StepActionList = "0_12_1_False_-1";
        // Copied into a string because == on two const char pointers would compare addresses, not
        // text.
        const std::string m = member;
        if (m == "PokerCardOptionsStringList") b.PokerCardOptionsStringList = text;
        if (m == "StepActionList") b.StepActionList = text;
        if (m == "PokerCardsForRestartStringList") b.PokerCardsForRestartStringList = text;
        std::string error;
        EXPECT_FALSE(b.RebuildLists(&error)) << member;
        EXPECT_NE(error.find(member), std::string::npos) << error;
        EXPECT_TRUE(b.stepActions.empty() && b.PokerCardOptionsLists.empty() &&
                    b.PokerCardsListForRestart.empty())
            << member;
    }
}

TEST(GameDataListsTest, IntegerMapJson) {
    EXPECT_EQ(SerializeDictionary::DicToJson({}), "{\"keys\":[],\"values\":[]}");
    const std::map<int, int> levels = {{0, 2}, {1, 1}, {4, 0}};
    EXPECT_EQ(SerializeDictionary::DicToJson(levels), "{\"keys\":[0,1,4],\"values\":[2,1,0]}");
    EXPECT_EQ(SerializeDictionary::DicFromJson(SerializeDictionary::DicToJson(levels)), levels);
    // Keys and values are paired by position, and keys without a value are dropped.
    EXPECT_EQ(SerializeDictionary::DicFromJson("{\"keys\":[1,2,3],\"values\":[7]}"),
              (std::map<int, int>{{1, 7}}));
    // A key that isn't a number is skipped together with its value, so 3 still gets 9 and not 8.
    EXPECT_EQ(SerializeDictionary::DicFromJson("{\"keys\":[1,\"a\",3],\"values\":[7,8,9]}"),
              (std::map<int, int>{{1, 7}, {3, 9}}));
    for (const char* bad : {"", "[]", "{\"keys\":[1]}", "{\"keys\":1,\"values\":[1]}", "{not json"})
        EXPECT_TRUE(SerializeDictionary::DicFromJson(bad).empty()) << bad;
}

/*
 * Checks the saved text of single cards, restart entries and moves, then the three strings
 * GameData joins from them and the lists it rebuilds, and last the JSON form of an integer map.
 * Suits are plain integers here: 0 spade, 1 heart, 2 club, 3 diamond. Reading is more tolerant
 * than writing, taking suits by name, flags in any case and a decimal comma, but it refuses an
 * entry with a wrong field count or an unknown value. Saving what was loaded must give the same
 * text again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameData.h"
#include "app/GameSnapshot.h"
#include "app/SerializeDictionary.h"

using namespace vantile;

TEST(GameSnapshotTest, CardTextForm) {
    // The flag is the last member of the struct but comes before the position in the text, so the
    // two orders must not be mixed up.
    PokerCardOptions seven{3, 1, 7, 2, {-133, 240, 0}, false};
    EXPECT_EQ(seven.ToString(), "3_1_7_2_False_-133_240_0");
    // 0.25 and -1.5 are exact in binary, so the text can be compared literally; whole numbers are
    // written without a decimal point.
    PokerCardOptions odd{0, 3, 13, 12, {0.25f, -1.5f, 7}, true};
    EXPECT_EQ(odd.ToString(), "0_3_13_12_True_0.25_-1.5_7");

    struct Case {
        const char* text;
        int suit;
        float x;
        bool back;
    };
    // All rows keep card number 7 and column 2, which the loop checks as constants; only the suit,
    // x and the flag vary.
    const Case good[] = {
        {"3_1_7_2_False_-133_240_0", 1, -133, false},
        {"3_Heart_7_2_false_-133_240_0", 1, -133, false},  // suit by name, flag in any case
        {"3_diamond_7_2_TRUE_-133,5_240_0", 3, -133.5f,
         true},  // a device that writes a decimal comma
    };
    for (const auto& c : good) {
        auto o = PokerCardOptions::StringToPokerCard(c.text);
        ASSERT_TRUE(o) << c.text;
        EXPECT_EQ(o->CardSuit, c.suit);
        EXPECT_FLOAT_EQ(o->CardPosition.x, c.x);
        EXPECT_EQ(o->Isback, c.back);
        EXPECT_EQ(o->CardNumber, 7);
        EXPECT_EQ(o->CardColumn, 2);
    }
    // Exactly eight fields are needed, so seven and nine both fail. A suit of 5, an unknown suit
    // name or flag word, a letter in place of a number and an infinite coordinate are refused as
    // well.
    for (const char* bad : {"", "3_1_7_2_False_-133_240", "3_1_7_2_False_-133_240_0_9",
                            "3_5_7_2_False_0_0_0", "3_Joker_7_2_False_0_0_0", "3_1_7_2_Maybe_0_0_0",
                            "x_1_7_2_False_0_0_0", "3_1_7_2_False_inf_0_0"})
        EXPECT_FALSE(PokerCardOptions::StringToPokerCard(bad)) << bad;
}

TEST(GameSnapshotTest, RestartEntryAndMoveTextForms) {
    EXPECT_EQ((PokerCardsForRestart{12, 1}).ToString(), "12|Heart");
    auto e = PokerCardsForRestart::StringToPokerCardsForRestart("12|Heart");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->CardNumber, 12);
    EXPECT_EQ(e->CardSuit, 1);
    EXPECT_EQ(PokerCardsForRestart::StringToPokerCardsForRestart("1|3")->CardSuit, 3);
    // Starts as true so that the check below proves the call itself set it to false.
    bool malformed = true;
    EXPECT_FALSE(PokerCardsForRestart::StringToPokerCardsForRestart("", &malformed));
    EXPECT_FALSE(malformed);  // an empty text is no entry, not an error
    // The result is empty for these as it is for an empty text; only the flag tells a damaged
    // entry from none at all.
    for (const char* bad : {"12", "12|Heart|x", "x|Heart", "12|Joker"}) {
        EXPECT_FALSE(PokerCardsForRestart::StringToPokerCardsForRestart(bad, &malformed)) << bad;
        EXPECT_TRUE(malformed) << bad;
    }

    EXPECT_EQ((StepAction{3, 8, 1, false, -1}).ToString(), "3_8_1_False_-1");
    EXPECT_EQ(StepAction::StringToStepAction("3_8_1_False_-1"), (StepAction{3, 8, 1, false, -1}));
    EXPECT_EQ(StepAction::StringToStepAction("14_10_1_tRuE_6"), (StepAction{14, 10, 1, true, 6}));
    EXPECT_EQ(StepAction::StringToStepAction("0_4_3"),
              (StepAction{0, 4, 3, false, -1}));  // older three-field form
    // A move has either three fields or five: two or four are refused, and so is a fifth that is
    // present but empty.
    for (const char* bad : {"", "3_8", "3_8_1_False", "3_8_x", "3_8_1_Yes_-1", "3_8_1_False_"})
        EXPECT_FALSE(StepAction::StringToStepAction(bad)) << bad;
}

TEST(GameSnapshotTest, GameListsRoundTripWithoutGrowing) {
    GameData g;
    g.PokerCardOptionsLists.assign(12, {});
    // Lists 0 and 8 are filled and the rest left empty, so the test shows that empty lists keep
    // their place and list 8 doesn't move up.
    g.PokerCardOptionsLists[0] = {{0, 0, 13, 0, {1, 2, 0}, false}, {1, 1, 12, 0, {1, 3, 0}, false}};
    g.PokerCardOptionsLists[8] = {{0, 2, 1, 8, {5, 5, 0}, false}};
    g.stepActions = {{0, 12, 1, false, -1}, {12, 8, 1, false, -1}};
    g.PokerCardsListForRestart = {{13, 0}, {12, 1}, {1, 2}};

    const std::string snapshot = g.SnapshotText();
    // The '&' closes a list and doesn't merely separate two, so the count equals the number of
    // lists and the text ends with one.
    EXPECT_EQ(std::count(snapshot.begin(), snapshot.end(), '&'), 12);
    EXPECT_EQ(snapshot.back(), '&');
    // Empty foundations: four segments with nothing in them at the end.
    EXPECT_EQ(snapshot.substr(snapshot.size() - 4), "&&&&");
    EXPECT_EQ(g.StepActionsText(), "0_12_1_False_-1|12_8_1_False_-1");
    EXPECT_EQ(g.RestartListText(), "13|Spade_12|Heart_1|Club");

    GameData loaded;
    loaded.PokerCardOptionsStringList = snapshot;
    loaded.StepActionList = g.StepActionsText();
    loaded.PokerCardsForRestartStringList = g.RestartListText();
    std::string error;
    ASSERT_TRUE(loaded.RebuildLists(&error)) << error;
    // The empty piece after the final '&' must not turn into a thirteenth list.
    ASSERT_EQ(loaded.PokerCardOptionsLists.size(), 12u);
    EXPECT_EQ(loaded.PokerCardOptionsLists[0].size(), 2u);
    EXPECT_EQ(loaded.PokerCardOptionsLists[0][1].CardNumber, 12);
    EXPECT_EQ(loaded.PokerCardOptionsLists[8][0].CardSuit, 2);
    EXPECT_EQ(loaded.stepActions, g.stepActions);
    EXPECT_EQ(loaded.PokerCardsListForRestart.size(), 3u);
    EXPECT_EQ(loaded.SnapshotText(), snapshot);  // a second save writes the same text

    // A record with no saved text is not an error: the rebuild succeeds and leaves the lists
    // empty.
    GameData empty;
    ASSERT_TRUE(empty.RebuildLists(&error));
    EXPECT_TRUE(empty.PokerCardOptionsLists.empty());
    EXPECT_TRUE(empty.stepActions.empty());

    // Each row spoils one member: a card that can't be read, a move list whose trailing '|' leaves
    // an empty move, and a restart entry without a suit.
    const std::pair<const char*, const char*> broken[] = {
        {"PokerCardOptionsStringList", "0_0_13_0_False_1_2_0|junk&"},
        {"StepActionList", "0_12_1_False_-1|"},
        {"PokerCardsForRestartStringList", "13|Spade_x"},
    };
    for (auto [member, text] : broken) {
        GameData b;
        // The moves are valid unless the row replaces them, so an error in another member has to
        // clear them as well.
        b.StepActionList = "0_12_1_False_-1";
        if (std::string(member) == "PokerCardOptionsStringList")
            b.PokerCardOptionsStringList = text;
        if (std::string(member) == "StepActionList") b.StepActionList = text;
        if (std::string(member) == "PokerCardsForRestartStringList")
            b.PokerCardsForRestartStringList = text;
        EXPECT_FALSE(b.RebuildLists(&error)) << member;
        // The string is shared by all rows, so each failure must write its own member's name; the
        // one left from the row before wouldn't match.
        EXPECT_NE(error.find(member), std::string::npos) << error;
        EXPECT_TRUE(b.stepActions.empty() && b.PokerCardOptionsLists.empty() &&
                    b.PokerCardsListForRestart.empty());
    }
}

TEST(GameSnapshotTest, IntegerMapJson) {
    EXPECT_EQ(SerializeDictionary::DicToJson({}), "{\"keys\":[],\"values\":[]}");
    const std::map<int, int> levels = {{0, 2}, {1, 1}, {4, 0}};
    // The map is ordered by key, which makes the text the same for equal maps.
    EXPECT_EQ(SerializeDictionary::DicToJson(levels), "{\"keys\":[0,1,4],\"values\":[2,1,0]}");
    EXPECT_EQ(SerializeDictionary::DicFromJson(SerializeDictionary::DicToJson(levels)), levels);
    // Only positions present in both arrays make a pair, so 2 and 3 are dropped.
    EXPECT_EQ(SerializeDictionary::DicFromJson("{\"keys\":[1,2,3],\"values\":[7]}"),
              (std::map<int, int>{{1, 7}}));
    // The bad key takes its own value 8 with it, and the pairs after it stay aligned.
    EXPECT_EQ(SerializeDictionary::DicFromJson("{\"keys\":[1,\"a\",3],\"values\":[7,8,9]}"),
              (std::map<int, int>{{1, 7}, {3, 9}}));
    // Broken JSON, a wrong outer type, a missing array or a number in place of one gives an empty
    // map and no exception.
    for (const char* bad : {"", "[]", "{\"keys\":[1]}", "{\"keys\":1,\"values\":[1]}", "{not json"})
        EXPECT_TRUE(SerializeDictionary::DicFromJson(bad).empty()) << bad;
}

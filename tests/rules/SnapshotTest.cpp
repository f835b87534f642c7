/*
 * Checks the text form of a saved game and the validation that decides whether it may be loaded.
 * MakeSnapshot turns a table and its move records into lists of cards, separate functions write
 * those as three texts, and ReadSnapshot parses the texts and validates the result. A valid
 * snapshot holds each of the 52 cards once, with every card naming the place it is listed in and
 * every undo record fitting the table. The Game fixture supplies a real position with its history,
 * which the tests round-trip or spoil.
 */
#include <gtest/gtest.h>

#include "rules/Deal.h"
#include "rules/Snapshot.h"
#include "tests/rules/RulesTestUtil.h"

namespace vantile::rules {
namespace {

TEST(CardTextTest, SavedCardReadsBackWithSuitByNumberOrName) {
    // The fields stand in the order of the text: index within the place, suit, number, place,
    // face-down flag, then x, y and z. Hearts are suit 1 and are written as a number, though a
    // name in any letter case is read too.
    PokerCardOptions seven{3, Suit::Heart, 7, 2, false, {-133, 240, 0}};
    EXPECT_EQ(seven.ToString(), "3_1_7_2_False_-133_240_0");
    for (const char* text :
         {"3_1_7_2_False_-133_240_0", "3_Heart_7_2_false_-133_240_0", "3_heart_7_2_FALSE_-133_240_0"})
        EXPECT_EQ(PokerCardOptions::StringToPokerCard(text), seven) << text;
    // A comma is also read as the decimal sign, so "-3,25" becomes -3.25; writing uses a point.
    auto decimals = PokerCardOptions::StringToPokerCard("0_3_1_12_True_12.5_-3,25_0");
    ASSERT_TRUE(decimals);
    EXPECT_EQ(decimals->CardSuit, Suit::Diamond);
    EXPECT_TRUE(decimals->Isback);
    EXPECT_EQ(decimals->CardPosition, (Vector3{12.5f, -3.25f, 0}));
    EXPECT_EQ((PokerCardOptions{0, Suit::Club, 13, 8, false, {12.5f, -0.75f, 1}}).ToString(),
              "0_2_13_8_False_12.5_-0.75_1");
}

TEST(CardTextTest, MalformedSavedCardsAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    for (Case c :
         {Case{"3_1_7_2_False_-133_240", "8 fields"}, Case{"3_7_7_2_False_0_0_0", "suit 7 out of range"},
          Case{"3_Star_7_2_False_0_0_0", "unknown suit"}, Case{"3_1_7_2_Maybe_0_0_0", "face-down"},
          Case{"3_1_x_2_False_0_0_0", "not a number"}, Case{"3_1_7_2_False_0_y_0", "position"}}) {
        std::string error;
        EXPECT_FALSE(PokerCardOptions::StringToPokerCard(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(CardTextTest, RestartEntries) {
    EXPECT_EQ(PokerCardsForRestartToString(Card(Suit::Heart, 12)), "12|Heart");
    for (const char* text : {"12|Heart", "12|1", "12|heart"})
        EXPECT_EQ(StringToPokerCardsForRestart(text), Card(Suit::Heart, 12)) << text;
    std::string error;
    // Empty text gives no card and no reason, which sets it apart from a malformed entry, where
    // the reason is filled in.
    EXPECT_EQ(StringToPokerCardsForRestart("", &error), std::nullopt);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(StringToPokerCardsForRestart("14|Heart", &error));
    EXPECT_NE(error.find("number 14 out of range"), std::string::npos) << error;
    EXPECT_FALSE(StringToPokerCardsForRestart("12|4", &error));
    EXPECT_NE(error.find("suit 4 out of range"), std::string::npos) << error;

    Deck washed = WashCards(7);
    std::vector<Card> list(washed.begin(), washed.end());
    EXPECT_TRUE(IsValidRestartList(list));
    std::string reason;
    // Overwriting one card keeps the list at 52 entries, so only the duplicate can be the cause of
    // the refusal.
    list[5] = list[6];
    EXPECT_FALSE(IsValidRestartList(list, &reason));
    EXPECT_NE(reason.find("appears twice"), std::string::npos) << reason;
    // The duplicate is still in the list, yet the reason now names the count, so the length is
    // judged first.
    list.pop_back();
    EXPECT_FALSE(IsValidRestartList(list, &reason));
    EXPECT_NE(reason.find("51 cards"), std::string::npos) << reason;
}

// Deal 1 after a few moves, with the records of those moves.
struct Game {
    Position table = DealPosition(1);
    std::vector<StepAction> steps;
    Game() {
        struct M {
            int from, to, count;
        };
        // The order matters: the 3D and 2C must leave column 5 before its two aces can go up. The
        // 2C then follows from cell 14 to foundation 8, which frees that cell for the 6S, and the
        // last move puts the 8H on the 9C.
        for (M m : {M{4, 12, 1}, M{5, 13, 1}, M{5, 14, 1}, M{5, 8, 1}, M{5, 9, 1}, M{14, 8, 1}, M{0, 14, 1},
                    M{4, 1, 1}}) {
            EXPECT_TRUE(MoveCards(table, m.from, m.to, m.count)) << m.from << "->" << m.to;
            steps.push_back({m.from, m.to, m.count});
        }
    }
};

TEST(SnapshotTextTest, ListFormsAndRoundTrip) {
    Game game;
    Snapshot snapshot = MakeSnapshot(game.table, game.steps);
    std::string cards = PokerCardOptionsListsToString(snapshot.Lists);
    // Eight columns and four foundations each end with a separator, even when empty. Reading
    // therefore finds a thirteenth, empty list after the last one.
    EXPECT_EQ(std::count(cards.begin(), cards.end(), '&'), 12);
    EXPECT_EQ(cards.back(), '&');
    // Foundations 2 and 3 are empty: their segments are empty.
    EXPECT_EQ(cards.substr(cards.size() - 3), "&&&");
    std::string cells = TempPokerCardListToString(snapshot.TempCells);
    // In a free cell the index is the cell's number and the place is 12 plus that number. The
    // fourth cell is empty, so the text ends with the separator before it.
    EXPECT_EQ(cells, "0_2_6_12_False_0_0_0|1_3_3_13_False_0_0_0|2_0_6_14_False_0_0_0|");
    std::string steps = StepActionListToString(snapshot.StepActions);

    auto lists = StringToPokerCardOptionsLists(cards);
    ASSERT_TRUE(lists);
    EXPECT_EQ(lists->size(), 13u);
    EXPECT_TRUE(lists->back().empty());
    SnapshotCheck check = ReadSnapshot(cards, cells, steps);
    ASSERT_TRUE(check.Ok) << check.Reason;
    EXPECT_EQ(check.Table, game.table);

    // Taking back every record in turn leads to the deal.
    Position replay = check.Table;
    // Records are undone newest first, because each one fits only the table left by its own move.
    // The 8H, for example, must return to column 4 before the 6C can be put back on it.
    for (auto it = game.steps.rbegin(); it != game.steps.rend(); ++it)
        ASSERT_TRUE(UserUndo(replay, *it).Done);
    EXPECT_EQ(replay, DealPosition(1));
}

TEST(SnapshotTextTest, TempCellFields) {
    TempCellOptions cells;
    cells[0] = PokerCardOptions{0, Suit::Spade, 1, 12, false, {}};
    cells[3] = PokerCardOptions{3, Suit::Diamond, 13, 15, false, {}};
    std::string text = TempPokerCardListToString(cells);
    EXPECT_EQ(text, "0_0_1_12_False_0_0_0|||3_3_13_15_False_0_0_0");
    EXPECT_EQ(StringToTempPokerCardList(text), cells);
    EXPECT_EQ(TempPokerCardListToString(TempCellOptions{}), "|||");
    EXPECT_EQ(StringToTempPokerCardList("|||"), TempCellOptions{});
    // Empty text reads as four empty cells, the same as the three bare separators.
    EXPECT_EQ(StringToTempPokerCardList(""), TempCellOptions{});
    std::string error;
    EXPECT_FALSE(StringToTempPokerCardList("||||", &error));
    EXPECT_NE(error.find("5 fields"), std::string::npos) << error;
}

TEST(SnapshotCheckTest, RefusesInconsistentSnapshotsWithTheReason) {
    struct Case {
        const char* name;
        void (*spoil)(Snapshot&);
        const char* reason;
    };
    // Each entry spoils one thing in a fresh snapshot and names the reason it must produce. In the
    // second case the exposed 6D of column 0 is renamed to 9C, so the total stays at 52 and the
    // clash with column 1 is what gets reported.
    const Case cases[] = {
        {"a card missing", [](Snapshot& s) { s.Lists[1].pop_back(); }, "51 cards instead of 52 (missing 8H)"},
        {"a card in two places",
         [](Snapshot& s) { s.Lists[0].back().CardNumber = 9, s.Lists[0].back().CardSuit = Suit::Club; },
         "9C lies in two places: column 0 and column 1"},
        {"a card in a free cell and a column",
         [](Snapshot& s) {
             // Index 6 and place 7 are right for the end of column 7, so the only fault is that
             // the 6S also lies in a free cell. The clash is reported, not the total of 53.
             s.Lists[7].push_back({6, Suit::Spade, 6, 7, false, {}});
         },
         "6S lies in two places"},
        {"suit out of range", [](Snapshot& s) { s.Lists[2][1].CardSuit = static_cast<Suit>(7); },
         "column 2, card 1: suit 7 out of range"},
        {"number out of range", [](Snapshot& s) { s.Lists[3][0].CardNumber = 14; },
         "column 3, card 0: number 14 out of range"},
        {"number zero", [](Snapshot& s) { s.TempCells[0]->CardNumber = 0; },
         "free cell 0: number 0 out of range"},
        {"place index out of range", [](Snapshot& s) { s.Lists[6][2].CardColumn = 20; },
         "place index 20 out of range"},
        {"card says another place", [](Snapshot& s) { s.Lists[2][0].CardColumn = 5; },
         "says it lies in column 5"},
        {"free cell card says another place", [](Snapshot& s) { s.TempCells[2]->CardColumn = 12; },
         "free cell 2: 6S is listed there but says it lies in free cell 0"},
        {"foundation not from the ace", [](Snapshot& s) { std::swap(s.Lists[8][0], s.Lists[8][1]); },
         "foundation 0 is not built up from the ace in one suit"},
        {"cards beyond the places",
         [](Snapshot& s) {
             // The card is moved to list 12, not added, so the count stays at 52 and only the list
             // beyond the twelve places is wrong.
             s.Lists.resize(13);
             s.Lists[12].push_back(s.Lists[0].back());
             s.Lists[0].pop_back();
         },
         "list 12 holds cards"},
        {"undo record that does not fit",
         [](Snapshot& s) {
             // The game has eight records, so this one gets index 8. It claims a card went to
             // place 15, but that free cell is empty and there is nothing to take back.
             s.StepActions.push_back({0, 15, 1});
         },
         "undo record 8 (0_15_1_False_-1) does not fit the table"},
        {"undo record naming no place",
         [](Snapshot& s) {
             // Places end at 15, so 16 names none. Put in front, the record is reported as index 0
             // although the eight after it are good.
             s.StepActions.insert(s.StepActions.begin(), {3, 16, 1});
         },
         "undo record 0 (3_16_1_False_-1)"},
    };
    Game game;
    // The untouched snapshot must pass first, so that each refusal below can be put down to its
    // own change.
    ASSERT_TRUE(ValidateSnapshot(MakeSnapshot(game.table, game.steps)).Ok);
    for (const Case& c : cases) {
        Snapshot snapshot = MakeSnapshot(game.table, game.steps);
        c.spoil(snapshot);
        SnapshotCheck check = ValidateSnapshot(snapshot);
        EXPECT_FALSE(check.Ok) << c.name;
        EXPECT_NE(check.Reason.find(c.reason), std::string::npos) << c.name << ": " << check.Reason;
    }
}

TEST(SnapshotCheckTest, UnreadableTextIsAReason) {
    Game game;
    Snapshot s = MakeSnapshot(game.table, game.steps);
    std::string cards = PokerCardOptionsListsToString(s.Lists);
    std::string cells = TempPokerCardListToString(s.TempCells);
    std::string steps = StepActionListToString(s.StepActions);
    EXPECT_TRUE(ReadSnapshot(cards, cells, steps).Ok);
    // One of the three texts is broken at a time while the others stay good, which ties each
    // reason to its text.
    EXPECT_NE(ReadSnapshot("0_1_7_0_False_0_0&", cells, steps).Reason.find("8 fields"), std::string::npos);
    EXPECT_NE(ReadSnapshot(cards, "x|||", steps).Reason.find("card \"x\""), std::string::npos);
    EXPECT_NE(ReadSnapshot(cards, cells, steps + "|1_2").Reason.find("3 or 5 fields"), std::string::npos);
    // Three empty texts can all be read, so the refusal comes from the card count and not from
    // parsing.
    EXPECT_NE(ReadSnapshot("", "", "").Reason.find("0 cards instead of 52"), std::string::npos);
}

}  // namespace
}  // namespace vantile::rules

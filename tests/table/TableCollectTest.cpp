// Cards going up by themselves: the safe cards after a move when quick play is on, one every
// 0.1 s, a column's before a free cell's; the solved-position test with its caption and the
// collect-all that follows it; the finish offer of a solved game.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "table/AutoCompeltePanel.h"
#include "tests/table/TableMovesSupport.h"

using namespace vantile;

namespace {

class TableCollectTest : public testsupport::MovesFixture {
protected:
    // A move that changes nothing the cases look at: column 7's card into the last free cell.
    void Trigger() { Drag(At(7), PlacePoint(15)); }
    std::vector<rules::StepAction> RecordsAfterTheTrigger() const {
        return {table->Model().Records().begin() + 1, table->Model().Records().end()};
    }
};

struct SafeCase {
    const char* name;
    std::vector<const char*> columns;
    const char* cells;
    const char* foundations;
    bool quickPlay;
    std::vector<rules::StepAction> collected;  // in order
};

TEST_F(TableCollectTest, AfterAMoveTheSafeCardsGoUpOneByOne) {
    // clang-format off
    const SafeCase cases[] = {
        {"an ace, to the first empty foundation",
         {"9D", "KS", "QD 5C", "KH AH", "QC", "QS", "KC", "JD 8S"}, "- - - -", "- 2D - -", true,
         {{3, 8, 1}}},
        // Hearts have only their ace: the 3 of spades waits for the 2 of hearts, then follows it.
        {"a 2 first, then the 3 it was waiting for",
         {"9D 3S", "KS 2H", "QD", "KH", "QC", "QS", "KC", "JD 8S"}, "- - - -", "2S AH 2D -",
         true, {{1, 9, 1}, {0, 8, 1}}},
        // Both reds at 6: the 7 of clubs (clubs at 6) goes; the 7 of spades is not the next spade.
        {"a 7 over both red 6s", {"9D 7S", "KS 7C", "QD", "KH", "QC", "QS", "KC", "JD 8S"},
         "- - - -", "5S 6H 6C 6D", true, {{1, 10, 1}}},
        // One card a step, a column's before a free cell's.
        {"column before cell", {"9D", "KS", "KH AD", "QD", "QC", "QS", "KC", "JD 8S"},
         "AS - - -", "- - - -", true, {{2, 8, 1}, {12, 9, 1}}},
        {"quick play off", {"9D", "KS", "QD 5C", "KH AH", "QC", "QS", "KC", "JD 8S"}, "- - - -",
         "- - - -", false, {}},
    };
    // clang-format on
    for (const SafeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& k = c.columns;
        Lay({k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]}, c.cells, c.foundations);
        CommonSetting::Instance().QuickPlay = c.quickPlay;
        Trigger();
        ASSERT_EQ(table->Model().Records().size(), 1u);
        if (!c.collected.empty()) {
            // The first goes after 0.1 s, alone; the table is closed to the player meanwhile.
            Seconds(0.05f);
            EXPECT_EQ(table->Model().Records().size(), 1u);
            Seconds(0.1f);
            EXPECT_EQ(table->Model().Records().size(), 2u);
            EXPECT_TRUE(table->View().maskForDealCard->ActiveSelf());
        }
        Seconds(1.5f);
        const std::vector<rules::StepAction>& expected = c.collected;
        EXPECT_EQ(RecordsAfterTheTrigger(), expected);
        EXPECT_EQ(Score(), 10 * static_cast<int>(expected.size()));
        EXPECT_EQ(Steps(), 1 + static_cast<int>(expected.size()));
        EXPECT_FALSE(table->View().maskForDealCard->ActiveSelf());
        EXPECT_FALSE(table->tagForAutoCollection);
        ExpectSettled();
    }
    CommonSetting::Instance().QuickPlay = false;
}

// Thirteen cards of each suit laid out from king to ace, two columns each; swapping two spades
// leaves a column that the foundations cannot empty.
std::vector<const char*> Sorted(bool broken) {
    return {"KS QS JS TS 9S 8S 7S", broken ? "6S 2S 4S 3S 5S AS" : "6S 5S 4S 3S 2S AS",
            "KH QH JH TH 9H 8H 7H", "6H 5H 4H 3H 2H AH",
            "KC QC JC TC 9C 8C 7C", "6C 5C 4C 3C 2C AC",
            "KD QD JD TD 9D 8D 7D", "6D 5D 4D 3D 2D AD"};
}

TEST_F(TableCollectTest, ASolvedPositionShowsTheCaptionAndFinishesItself) {
    const auto k = Sorted(false);
    Lay({k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]});
    // The ace of diamonds into a cell: still solved, whatever the cells hold.
    Drag(At(7), PlacePoint(12));
    ASSERT_EQ(table->Model().Records().size(), 1u);
    EXPECT_TRUE(table->AutoCompletePending());
    Seconds(0.3f);
    EXPECT_GT(table->View().AutoCompleteGroup->Alpha(), 0.2f);
    EXPECT_LT(table->View().AutoCompleteGroup->Alpha(), 1.f);
    EXPECT_EQ(table->Model().Records().size(), 1u);
    Seconds(0.25f);
    EXPECT_FALSE(table->AutoCompletePending());
    EXPECT_TRUE(table->tagForCheckCollection);
    // One card every 0.08 s, each its own record, to the win.
    Seconds(0.4f);
    const size_t early = table->Model().Records().size();
    EXPECT_GE(early, 4u);
    EXPECT_LE(early, 7u);
    Seconds(5);
    EXPECT_EQ(GameData::Instance().state, GameState::Win);
    EXPECT_EQ(table->Model().Records().size(), 53u);
    EXPECT_EQ(Score(), 520);
    EXPECT_EQ(Played("win"), 1);
    EXPECT_FLOAT_EQ(table->View().AutoCompleteGroup->Alpha(), 0);
    for (const auto& foundation : table->CollectionCardsTotalList) EXPECT_EQ(foundation.size(), 13u);
    ExpectSettled();
}

TEST_F(TableCollectTest, ANewGameTakesAFadingCaptionOffAtOnce) {
    const auto k = Sorted(false);
    Lay({k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]});
    Drag(At(7), PlacePoint(12));
    Seconds(0.3f);
    ASSERT_GT(table->View().AutoCompleteGroup->Alpha(), 0.2f);
    table->StartNewRandomGame();
    Frame();
    EXPECT_FLOAT_EQ(table->View().AutoCompleteGroup->Alpha(), 0);
    EXPECT_FALSE(table->AutoCompletePending());
    Seconds(1);
    EXPECT_FLOAT_EQ(table->View().AutoCompleteGroup->Alpha(), 0);
}

TEST_F(TableCollectTest, AColumnTheFoundationsCannotEmptyIsNotSolved) {
    const auto k = Sorted(true);
    Lay({k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]});
    EXPECT_FALSE(table->CheckCanAutoCollect());
    Drag(At(7), PlacePoint(12));
    Seconds(2);
    EXPECT_FALSE(table->AutoCompletePending());
    EXPECT_EQ(table->Model().Records().size(), 1u);
    EXPECT_FLOAT_EQ(table->View().AutoCompleteGroup->Alpha(), 0);
}

TEST_F(TableCollectTest, ASolvedGameOfferedByThePanelFinishesWhenAccepted) {
    const auto k = Sorted(false);
    Lay({k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]});
    table->OfferAutoComplete();
    AutoCompeltePanel* panel = AutoCompeltePanel::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShown());
    Seconds(0.6f);
    // Declined, or the back key: the finish button stays at hand.
    panel->OnClick(0);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(table->View().btnAutoComplete->GetNode()->ActiveSelf());
    Seconds(0.6f);
    EXPECT_FALSE(panel->PanelTransform->ActiveSelf());
    EXPECT_TRUE(table->Model().Records().empty());
    // The button itself finishes the game.
    Tap(vt::UiSystem::LocalToScreen(table->View().btnAutoComplete->GetNode(), {}));
    EXPECT_FALSE(table->View().btnAutoComplete->GetNode()->ActiveSelf());
    Seconds(6);
    EXPECT_EQ(GameData::Instance().state, GameState::Win);
    EXPECT_EQ(table->Model().Records().size(), 52u);
}

}  // namespace

// The hint button: every move found is shown in turn, as ghost cards gliding to where they would
// go or a marker on an empty place, with a caption; any touch ends the show, and a game without
// a move is lost.
#include <gtest/gtest.h>

#include "app/ResourceLoadHelper.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "localisation/LanguageService.h"
#include "table/CardInput.h"
#include "tests/rules/RulesTestUtil.h"
#include "tests/support/PanelProbe.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;
using rules::HintCardInfo;
using rules::MakeTable;

namespace {

// Three moves: the AD up, the 9C-8H run onto the TH, the 4H onto the 5S.
rules::Position ThreeHints() {
    return MakeTable({"KC", "KD", "QS AD", "QC 9C 8H", "TH", "5S", "4H", "JD"}, "KH KS - -");
}

// No card fits anywhere, every free cell is taken and no column is empty.
rules::Position Stuck() { return MakeTable({"2C", "2D", "2H", "2S", "4C", "4D", "4H", "4S"}, "7C 7D 7H 7S"); }

class TableHintTest : public testsupport::TableFixture {
protected:
    TableHintTest() {
        SettleStart();
        DealAndWait(1);
    }

    std::string Caption(int shown, int count) const {
        return LanguageService::Instance().GetFromFile("UI", "Play.HintDesc", "", {shown, count});
    }
    vt::Node* Storage() const { return table->View().CheckStorageTransform; }
    vt::Node* Ghost() const { return Storage()->ChildCount() ? Storage()->Child(0) : nullptr; }
    // How often the table showed its game-over panel.
    int GameOverShows() const { return panels.Shown(Panels::GameOver); }
    testsupport::PanelProbe panels{Panels::GameOver};
    vt::Vec2 Place(const vt::Node* background) const { return background->LocalPosition(); }
    // The slot below a column's last card.
    vt::Vec2 Below(int column) const {
        return {
            table->dealCardsPosition.x + table->dealcardAreaIntervalX * column,
            table->dealCardsPosition.y - 40.f * static_cast<float>(table->DealCardsTotalList[column].size())};
    }
};

TEST_F(TableHintTest, TheSearchListsOneHintAPlaceInOrderAndFoundationsFirst) {
    struct Case {
        const char* name;
        rules::Position table;
        std::vector<HintCardInfo> hints;
    };
    const Case cases[] = {
        // Columns 0 and 1 have no move; the ace in column 2 goes up first.
        {"the ace in column 2", ThreeHints(), {{2, 8, 1}, {3, 4, 1}, {6, 5, 0}}},
        // The 2H could go onto the 3S too, but its foundation wins.
        {"foundation over column",
         MakeTable({"KC", "5D 2H", "9D", "3S", "KH", "KS", "KD", "8D"}, "JC JD JH JS", "AH"),
         {{1, 8, 1}}},
        {"one empty free cell",
         MakeTable({"2C", "2D", "2H", "2S", "4C", "4D", "4H", "4S"}, "7C 7D 7H -"),
         {{-1, 15, 1}}},
        {"an empty column, no free cell",
         MakeTable({"2C", "2D", "2H", "", "4C", "4D", "4H", "4S"}, "7C 7D 7H 7S"),
         {{-1, 3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayOut(c.table);
        table->OnHintRelease();
        EXPECT_EQ(table->HintObjList, c.hints);
        EXPECT_TRUE(table->showHint);
        EXPECT_TRUE(GameData::Instance().StartCalcTime);
        EXPECT_EQ(GameOverShows(), 0);
        table->StopHintShow();
        Frame();
    }
}

TEST_F(TableHintTest, GhostCardsGlideToTheDestinationAndGo) {
    LayOut(ThreeHints());
    table->OnHintRelease();
    Frame();
    EXPECT_EQ(TextOf(table->View().HintDescText), Caption(1, 3));
    // The ace's ghost, over the ace, its glow coming in; it cannot be picked up.
    vt::Node* ghost = Ghost();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(Storage()->ChildCount(), 1u);
    PokerCard* copy = ghost->GetComponent<PokerCard>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Value(), rules::Card(rules::Suit::Diamond, 1));
    EXPECT_EQ(ghost->LocalPosition(), vt::Vec2(table->DealCardsTotalList[2][1]->ViewPosition()));
    ASSERT_NE(copy->cardEffect, nullptr);
    EXPECT_LT(copy->cardEffect->GetColor().a, 0.1f);
    EXPECT_EQ(copy->cardEffect->GetNode()->Size(), vt::Vec2(115, 150));
    EXPECT_FALSE(copy->cardEffect->RaycastTarget());
    EXPECT_FALSE(copy->CardBgBtn->IsEnable);
    EXPECT_FALSE(copy->CardBgSprite->RaycastTarget());
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(copy->cardEffect->GetColor().a, 1);
    // It waits 0.3 s, glides for 0.5 s to the first foundation, and is gone after 1 s.
    EXPECT_NE(ghost->LocalPosition(), Place(table->View().cardCollectionbgground[0]));
    Seconds(0.4f);
    EXPECT_EQ(ghost->LocalPosition(), Place(table->View().cardCollectionbgground[0]));
    Seconds(0.2f);
    EXPECT_EQ(Storage()->ChildCount(), 0u);
    // The real ace never moved.
    EXPECT_EQ(table->DealCardsTotalList[2].size(), 2u);

    // The next hint, 1.25 s after the first: the 9C-8H run, the 8H riding on the 9C, to below
    // the TH.
    Seconds(0.25f);
    EXPECT_EQ(TextOf(table->View().HintDescText), Caption(2, 3));
    ghost = Ghost();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->GetComponent<PokerCard>()->Value(), rules::Card(rules::Suit::Club, 9));
    std::vector<PokerCard*> copies;
    ghost->GetComponentsInChildren(copies);
    ASSERT_EQ(copies.size(), 2u);
    PokerCard* rider = copies[1];
    EXPECT_EQ(rider->Value(), rules::Card(rules::Suit::Heart, 8));
    EXPECT_EQ(rider->GetNode()->LocalPosition(), vt::Vec2(0, -40));
    EXPECT_EQ(rider->cardEffect->GetSprite(),
              ResourceLoadHelper::GetSpriteByName("GameScreen", "cardEffect_empty"));
    Seconds(0.85f);
    EXPECT_EQ(ghost->LocalPosition(), Below(4));
}

TEST_F(TableHintTest, AnEmptyPlaceIsMarkedAndTheGameGoesOn) {
    LayOut(MakeTable({"2C", "2D", "2H", "2S", "4C", "4D", "4H", "4S"}, "7C 7D 7H -"));
    table->OnHintRelease();
    Frame();
    ASSERT_EQ(table->HintObjList, (std::vector<HintCardInfo>{{-1, 15, 1}}));
    EXPECT_EQ(GameOverShows(), 0);
    vt::Node* marker = Ghost();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Name(), "hint");
    EXPECT_EQ(marker->LocalPosition(), Place(table->View().cardTempbgground[3]));
    EXPECT_EQ(marker->Size(), vt::Vec2(120, 158));
    EXPECT_EQ(TextOf(table->View().HintDescText), Caption(1, 1));
    Seconds(1.05f);
    EXPECT_EQ(Storage()->ChildCount(), 0u);
    Seconds(0.3f);
    EXPECT_EQ(TextOf(table->View().HintDescText), "");
    EXPECT_FALSE(table->showHint);
    EXPECT_EQ(GameData::Instance().state, GameState::Playing);
}

TEST_F(TableHintTest, ADeadEndIsLost) {
    LayOut(Stuck());
    table->OnHintRelease();
    EXPECT_EQ(GameOverShows(), 1);
    EXPECT_TRUE(table->HintObjList.empty());
    EXPECT_FALSE(table->haveCanMoveCards);
    EXPECT_FALSE(table->showHint);
    Frame();
    EXPECT_EQ(Storage()->ChildCount(), 0u);
    EXPECT_EQ(TextOf(table->View().HintDescText), "");
    // Outside play the button does nothing.
    GameData::Instance().state = GameState::LevelClear;
    table->OnHintRelease();
    EXPECT_EQ(GameOverShows(), 1);
}

TEST_F(TableHintTest, ThreeHintsTakeThreeSecondsAndAQuarterAndATouchEndsThem) {
    LayOut(ThreeHints());
    // Through the button, as a player presses it: its own press does not end the show.
    Tap(PixelOf(table->View().btnHint->GetNode()));
    ASSERT_TRUE(table->showHint);
    // Sampled at seconds after the button: the caption's hint, 0 once it is clear.
    const std::pair<float, int> samples[] = {{0.05f, 1}, {1.2f, 1}, {1.3f, 2}, {2.45f, 2},
                                             {2.55f, 3}, {3.7f, 3}, {3.8f, 0}, {4.5f, 0}};
    int frames = 0;
    for (auto [at, shown] : samples) {
        for (; frames < static_cast<int>(at * 60); ++frames) Frame();
        EXPECT_EQ(TextOf(table->View().HintDescText), shown ? Caption(shown, 3) : "") << at;
    }
    EXPECT_FALSE(table->showHint);

    // A click within one frame starts a show too, and its press does not end it; a touch
    // anywhere, here on the background, ends it at once with its ghosts.
    const vt::Vec2 button = PixelOf(table->View().btnHint->GetNode());
    Press(button);
    Release(button);
    Frame();
    ASSERT_TRUE(table->showHint);
    Seconds(0.5f);
    ASSERT_EQ(Storage()->ChildCount(), 1u);
    Press(PixelOf(table->View().GameBg->GetNode()));
    Frame();
    EXPECT_FALSE(table->showHint);
    EXPECT_EQ(TextOf(table->View().HintDescText), "");
    Frame();
    EXPECT_EQ(Storage()->ChildCount(), 0u);
    Release(PixelOf(table->View().GameBg->GetNode()));
    Seconds(1.5f);
    EXPECT_EQ(TextOf(table->View().HintDescText), "");
    EXPECT_EQ(Storage()->ChildCount(), 0u);
}

}  // namespace

TEST_F(TableHintTest, TurningTheScreenEndsTheShow) {
    LayOut(ThreeHints());
    table->OnHintRelease();
    Frame();
    ASSERT_NE(Ghost(), nullptr);
    PhoneScreenChange::DeviceOrientation = 3;
    PhoneScreenChange::TestForChange();
    Frame(2);
    EXPECT_FALSE(table->showHint);
    EXPECT_EQ(Storage()->ChildCount(), 0u);
    EXPECT_EQ(TextOf(table->View().HintDescText), "");
}

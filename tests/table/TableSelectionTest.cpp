// Pointer input on the table's cards: a press picks up the movable run into the selection
// layer, a drag carries it, and (until drops are decided) the release puts it back.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "table/CardInput.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

class TableSelectionTest : public testsupport::TableFixture {};

TEST_F(TableSelectionTest, APressPicksTheRunAndTheReleasePutsItBack) {
    SettleStart();
    table->StartChosenGame(1);
    Frame(10);
    // While dealing, the input blocker takes every press.
    PokerCard* dealt = table->DealCardsTotalList[0][0];
    Press(PixelOf(dealt->GetNode()));
    Frame();
    Release(PixelOf(dealt->GetNode()));
    Frame();
    EXPECT_TRUE(table->SelectedCardsList.empty());
    Seconds(2);
    ASSERT_EQ(GameData::Instance().state, GameState::Playing);

    // A grey card above the movable run picks nothing.
    PokerCard* grey = table->DealCardsTotalList[0][2];
    ASSERT_TRUE(grey->Masked());
    Press(PixelOf(grey->GetNode(), {0, 50}));
    Frame();
    EXPECT_TRUE(table->SelectedCardsList.empty());
    EXPECT_EQ(table->SelectedCardColumn, 0);
    Release(PixelOf(grey->GetNode(), {0, 50}));
    Frame();

    // The exposed card: held in the selection layer, the clock started, the places it may go
    // worked out (deal 1's 6 of spades fits nowhere but the free cells).
    PokerCard* six = table->DealCardsTotalList[0].back();
    const vt::Vec3 home = six->ViewPosition();
    const vt::Vec2 at = PixelOf(six->GetNode(), {0, -20});
    Press(at);
    Frame();
    ASSERT_EQ(table->SelectedCardsList, std::vector<PokerCard*>{six});
    EXPECT_EQ(six->GetNode()->Parent(), table->View().SelectListStorageTransform);
    EXPECT_EQ(table->DealCardsTotalList[0].size(), 6u);
    EXPECT_TRUE(GameData::Instance().StartCalcTime);
    for (int p = 0; p < 16; ++p) EXPECT_EQ(table->DealCardsMoveInAllowState[p], p >= 12) << p;
    // Dragging moves it with the finger, in design units.
    const float ppu = vt::UiSystem::PixelsPerUnit(six->GetNode());
    MoveTo(at + vt::Vec2{0, 30});
    Frame();
    MoveTo(at + vt::Vec2{60, 90});
    Frame();
    EXPECT_TRUE(six->PlayerDrag);
    EXPECT_NEAR(six->ViewPosition().x - home.x, 60 / ppu, 0.01f);
    EXPECT_NEAR(six->ViewPosition().y - home.y, -90 / ppu, 0.01f);
    // The release flies it home.
    Release(at + vt::Vec2{60, 90});
    Frame();
    EXPECT_TRUE(table->SelectedCardsList.empty());
    EXPECT_EQ(table->DealCardsTotalList[0].back(), six);
    Seconds(0.25f);
    EXPECT_TRUE(vt::Vec3::Near(six->ViewPosition(), home));
    EXPECT_EQ(six->GetNode()->Parent(), table->View().DealAreaStorageTransforms[0]);
    EXPECT_FALSE(six->PlayerDrag);
}

}  // namespace

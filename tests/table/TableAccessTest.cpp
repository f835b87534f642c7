// The table as the layers above it reach it: handed out by the game root while it lives, and
// doing in its own terms what the win panels, the game-over panel and the win shows ask.
#include <gtest/gtest.h>

#include "app/effects/ScaleEffects.h"
#include "engine/core/Node.h"
#include "table/TableAccess.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

// Drives the table through the TableAccess pointer that Current() returns, then checks the outcome
// on the fixture's own table and view. The tests cover the pointer's lifetime, clearing a dealt
// table, and handing its cards and nodes to a win show.
class TableAccessTest : public testsupport::TableFixture {};

TEST_F(TableAccessTest, TheRootHandsOutTheTableWhileItLives) {
    ASSERT_NE(table, nullptr);
    TableAccess* access = TableAccess::Current();
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(TableAccess::Current(), access);
    vt::Node::Destroy(table->GetNode());
    // The null is expected only once a frame has run after the destruction.
    Frame();
    EXPECT_EQ(TableAccess::Current(), nullptr);
}

TEST_F(TableAccessTest, ClearingTheTableTakesTheDealOffAndMayCallForANewGame) {
    DealAndWait(1234);
    TableAccess& access = *TableAccess::Current();
    EXPECT_TRUE(access.DealInPlay());
    access.ClearTable(false);
    Frame();
    int cards = 0;
    for (const auto& column : table->DealCardsTotalList) cards += static_cast<int>(column.size());
    EXPECT_EQ(cards, 0);
    ASSERT_NE(table->View().btnNewGameEffect, nullptr);
    EXPECT_FALSE(table->View().btnNewGameEffect->IsEnable);
    // The table is already empty here, so the argument alone accounts for the effect turning on.
    access.ClearTable(true);
    EXPECT_TRUE(table->View().btnNewGameEffect->IsEnable);
}

TEST_F(TableAccessTest, TheWinShowTakesTheFoundationsKingFirstAndPlaysOnTheTablesLayers) {
    table->ClearLists();
    // Foundation f gets suit f, which lets the loop below work out each card from its index.
    for (int f = 0; f < rules::kFoundationCount; ++f) FillFoundation(f, static_cast<rules::Suit>(f), 13);
    TableAccess& access = *TableAccess::Current();
    const std::vector<PokerCard*> cards = access.TakeFoundationCards();
    // Stops the test on a wrong count, before the loop indexes 52 entries.
    ASSERT_EQ(cards.size(), 52u);
    for (int i = 0; i < 52; ++i) {
        // For i = 14, 14 / 13 gives suit 1 and 13 - 14 % 13 gives 12, the second card of the
        // second foundation.
        EXPECT_EQ(static_cast<int>(cards[i]->Value().CardSuit), i / 13) << i;
        EXPECT_EQ(cards[i]->Value().CardNumber, 13 - i % 13) << i;
    }
    for (const auto& foundation : table->CollectionCardsTotalList) EXPECT_TRUE(foundation.empty());
    const WinShowStage stage = access.WinStage();
    EXPECT_EQ(stage.root, table->View().UIParent);
    EXPECT_EQ(stage.figures, table->View().AnimationTransform);
    EXPECT_EQ(stage.deck, table->View().OpenListAreaTransform);
    EXPECT_EQ(stage.foundations, table->View().cardCollectionbgground);
    EXPECT_GT(stage.scale, 0);
}

}  // namespace

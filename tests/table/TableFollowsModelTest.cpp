// The cards on the screen follow the table model: a move, a magic card and an undo made on the
// model alone, with no finger and no controller call, move the cards' nodes to their new places,
// and the counters show the model's tally.
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "tests/table/TableMovesSupport.h"

using namespace vantile;

namespace {

class TableFollowsModelTest : public testsupport::MovesFixture {
protected:
    // Where the card is drawn once its flight is over, in its container's units.
    static vt::Vec2 At(const PokerCard* card) { return card->GetNode()->LocalPosition(); }
    void Land() {
        Seconds(0.5f);
        vt::TweenManager::Instance().KillAll(true);
    }
};

TEST_F(TableFollowsModelTest, AMoveOnTheModelAloneMovesTheCardsNode) {
    DealAndWait(1);
    // Deal 1's column 5 ends in the 3 of diamonds: it goes into the first free cell.
    PokerCard* three = table->DealCardsTotalList[5].back();
    ASSERT_EQ(rules::ShortName(three->Value()), "3D");
    ASSERT_TRUE(table->Model().Apply(5, rules::TempCellPlace(0), 1));
    EXPECT_EQ(table->TempAreaPokerCards[0], three);
    EXPECT_EQ(three->CardColumn(), rules::TempCellPlace(0));
    EXPECT_EQ(table->DealCardsTotalList[5].size(), 5u);
    Land();
    EXPECT_EQ(three->GetNode()->Parent(), table->View().TempAreaStorageTransforms[0]);
    EXPECT_EQ(At(three), table->View().cardTempbgground[0]->LocalPosition());
    EXPECT_EQ(TextOf(table->View().stepCountsNumber), "1");
    EXPECT_EQ(GameData::Instance().steps, 1);

    // The 2 of clubs into the next cell, the two black aces up: the score follows too.
    ASSERT_TRUE(table->Model().Apply(5, rules::TempCellPlace(1), 1));
    ASSERT_TRUE(table->Model().Apply(5, rules::FoundationPlace(0), 1));
    PokerCard* ace = table->CollectionCardsTotalList[0].back();
    EXPECT_EQ(rules::ShortName(ace->Value()), "AC");
    Land();
    EXPECT_EQ(ace->GetNode()->Parent(), table->View().CollectAreaStorageTransforms[0]);
    EXPECT_EQ(TextOf(table->View().scoreValueNumber), "10");

    // An undo on the model: the ace goes back down, the score gives back its points and more.
    table->Model().Undo();
    Land();
    EXPECT_EQ(table->DealCardsTotalList[5].back(), ace);
    EXPECT_EQ(ace->GetNode()->Parent(), table->View().DealAreaStorageTransforms[5]);
    EXPECT_EQ(testsupport::ShownPosition(*table), table->Model().Position());
    EXPECT_EQ(TextOf(table->View().scoreValueNumber), "-5");
}

TEST_F(TableFollowsModelTest, AMagicCardAndAColumnMoveOnTheModelLayTheColumnsAgain) {
    Lay({"KD 9C 8H 7S", "5D TH", "KS", "", "QS JH"}, "AS - - -");
    const std::vector<PokerCard*> run(table->DealCardsTotalList[0].begin() + 1,
                                      table->DealCardsTotalList[0].end());
    ASSERT_TRUE(table->Model().Apply(0, 1, 3));
    Land();
    ASSERT_EQ(table->DealCardsTotalList[1].size(), 5u);
    for (size_t i = 0; i < run.size(); ++i) {
        EXPECT_EQ(table->DealCardsTotalList[1][i + 2], run[i]);
        EXPECT_EQ(run[i]->GetNode()->Parent(), table->View().DealAreaStorageTransforms[1]);
        EXPECT_EQ(At(run[i]).x, At(table->DealCardsTotalList[1][0]).x);
        EXPECT_LT(At(run[i]).y, At(table->DealCardsTotalList[1][i + 1]).y);
    }
    // The ace of spades by magic from its free cell.
    PokerCard* ace = table->TempAreaPokerCards[0];
    ASSERT_TRUE(table->Model().Collect(ace->Value()));
    Land();
    EXPECT_EQ(table->TempAreaPokerCards[0], nullptr);
    EXPECT_EQ(table->CollectionCardsTotalList[0].back(), ace);
    EXPECT_EQ(At(ace).x, table->EndPositionGet(0).x);
    EXPECT_EQ(At(ace).y, table->EndPositionGet(0).y);
    EXPECT_EQ(testsupport::ShownPosition(*table), table->Model().Position());
}

}  // namespace

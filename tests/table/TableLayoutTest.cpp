// The table's layout: column spacing and slots, the movable run and its grey mask, the places in
// portrait and landscape, the left-handed mirror, rotation and the background.
#include <gtest/gtest.h>

#include "app/DateTime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

class TablePortraitTest : public testsupport::TableFixture {};
class TableLandscapeTest : public testsupport::TableFixture {
  protected:
    TableLandscapeTest() : TableFixture(1280, 720) {}
};

std::vector<rules::Card> AnyCards(int n) {
    std::vector<rules::Card> out;
    for (int i = 0; i < n; ++i) out.push_back(rules::CardFromIndex(i));
    return out;
}

void ClearColumn(NewGamePage& t, int c) {
    for (PokerCard* card : t.DealCardsTotalList[c]) vt::Node::Destroy(card->GetNode());
    t.DealCardsTotalList[c].clear();
}

TEST_F(TableLandscapeTest, ColumnsSqueezeToStayAboveTheBottomOfA720HighCanvas) {
    SettleStart();
    EXPECT_EQ(table->CanvasHeight(), 720);
    EXPECT_EQ(table->LowestCardY(), 70);
    EXPECT_EQ(table->dealCardsPosition.y, 520);
    struct Case {
        int cards;
        float spacing;
    };
    for (const Case c : {Case{2, 40}, Case{12, 40}, Case{13, 36}, Case{20, 22}}) {
        SCOPED_TRACE(c.cards);
        ClearColumn(*table, 2);
        FillColumn(2, AnyCards(c.cards));
        EXPECT_EQ(table->DealAreaShowSpaceList[2], c.spacing);
        const vt::Vec3 last = table->RefreshColumnSite(2, true, 99, true, 0);
        EXPECT_FLOAT_EQ(last.y, 520 - c.spacing * (c.cards - 1));
        EXPECT_GE(last.y, 70);
        EXPECT_TRUE(vt::Vec3::Near(table->DealCardsTotalList[2].back()->ViewPosition(), last));
    }
    // Cards leaving a squeezed column give the spacing back at the next recomputation.
    ClearColumn(*table, 2);
    FillColumn(2, AnyCards(13));
    vt::Node::Destroy(table->DealCardsTotalList[2].back()->GetNode());
    table->DealCardsTotalList[2].pop_back();
    EXPECT_FALSE(table->CalcColumnSpaceAvg(2));
    EXPECT_EQ(table->DealAreaShowSpaceList[2], 40);
    EXPECT_TRUE(table->CalcColumnSpaceAvg(2));
}

TEST_F(TablePortraitTest, ColumnsOfA1280HighCanvasSqueezeFrom23Cards) {
    SettleStart();
    EXPECT_EQ(table->LowestCardY(), -490);
    FillColumn(0, AnyCards(22));
    EXPECT_EQ(table->DealAreaShowSpaceList[0], 40);
    FillColumn(0, AnyCards(1));
    EXPECT_EQ(table->DealAreaShowSpaceList[0], 38);
    // Slots follow the spacing from the column's top; outside 0-7 nothing happens.
    const vt::Vec3 last = table->RefreshColumnSite(0, true, 99, true, 0);
    EXPECT_FLOAT_EQ(last.y, 360 - 38 * 22);
    EXPECT_TRUE(table->CalcColumnSpaceAvg(8));
    EXPECT_EQ(table->RefreshColumnSite(-1, true, 99, true, 0), vt::Vec3{});
    // An empty column: no movable run, and its slot is the column's top.
    table->RefreshColumnMask(5, true);
    EXPECT_EQ(table->CardListAbleToMoveNumber[5], -1);
    EXPECT_EQ(table->RefreshColumnSite(5, true, 99, true, 0), (vt::Vec3{-311 + 89 * 5, 360, 0}));
}

TEST_F(TablePortraitTest, TheMovableRunIsUntintedAndEverythingAboveItGrey) {
    SettleStart();
    auto masks = [&](int c) {
        std::vector<bool> out;
        for (PokerCard* card : table->DealCardsTotalList[c]) out.push_back(card->Masked());
        return out;
    };
    // Two of clubs, king of spades, queen of hearts (top to bottom).
    FillColumn(0, Cards({"2C", "KS", "QH"}));
    EXPECT_EQ(table->CardListAbleToMoveNumber[0], 1);
    EXPECT_EQ(masks(0), (std::vector<bool>{true, false, false}));
    // A lone card is never grey.
    FillColumn(1, Cards({"5D"}));
    EXPECT_EQ(masks(1), std::vector<bool>{false});

    // No empty column and no empty free cell: only the exposed card moves.
    for (int c = 2; c < 8; ++c) FillColumn(c, Cards({"9S"}));
    for (int i = 0; i < 4; ++i) FillTempCell(i, rules::Card(rules::Suit::Club, 9 + i));
    ASSERT_EQ(table->MaxMoveNumber(), 1);
    table->RefreshAllColumnMask();
    EXPECT_EQ(table->CardListAbleToMoveNumber[0], 2);
    EXPECT_EQ(masks(0), (std::vector<bool>{true, true, false}));

    // With one free cell open the run is capped at two cards.
    vt::Node::Destroy(table->TempAreaPokerCards[3]->GetNode());
    table->TempAreaPokerCards[3] = nullptr;
    FillColumn(1, Cards({"4S", "3H", "2S"}));
    ASSERT_EQ(table->MaxMoveNumber(), 2);
    EXPECT_EQ(table->CardListAbleToMoveNumber[1], 2);
    EXPECT_EQ(masks(1), (std::vector<bool>{true, true, false, false}));
}

// Positions of everything the mirror moves.
std::vector<vt::Vec2> MirroredPositions(const NewGamePage& t) {
    std::vector<vt::Vec2> out;
    for (vt::Node* n : t.cardCollectionbgground) out.push_back(n->LocalPosition());
    for (vt::Node* n : t.cardTempbgground) out.push_back(n->LocalPosition());
    for (vt::Button* b :
         {t.btnPopStep, t.btnHint, t.btnStartGame, t.btnMoreGame, t.btnSetting, t.btnDaily})
        out.push_back(b->GetNode()->AnchoredPosition());
    return out;
}

TEST_F(TablePortraitTest, TheLeftHandMirrorSwapsTheTopRowAndTheButtonsAndTwiceRestores) {
    SettleStart();
    FillFoundation(0, rules::Suit::Heart, 2);
    FillTempCell(1, rules::Card(rules::Suit::Spade, 9));
    const auto before = MirroredPositions(*table);
    const std::vector<vt::Vec2> columns = {table->dealcardbgground[0]->LocalPosition(),
                                           table->dealcardbgground[7]->LocalPosition()};
    table->RefreshLeftHand();
    const auto mirrored = MirroredPositions(*table);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(mirrored[i].x, -before[i].x) << i;
        EXPECT_FLOAT_EQ(mirrored[i].y, before[i].y) << i;
    }
    // The foundations are now on the left, the free cells on the right; the cards follow, the
    // columns stay.
    EXPECT_EQ(table->cardCollectionbgground[0]->LocalPosition(), vt::Vec2(-56, 510));
    EXPECT_EQ(table->cardTempbgground[1]->LocalPosition(), vt::Vec2(226, 510));
    EXPECT_EQ(table->CollectionCardsTotalList[0].back()->ViewPosition(), (vt::Vec3{-56, 510, 0}));
    EXPECT_EQ(table->TempAreaPokerCards[1]->ViewPosition(), (vt::Vec3{226, 510, 0}));
    EXPECT_EQ(table->EndPositionGet(0), (vt::Vec3{-56, 510, 0}));
    EXPECT_EQ(table->dealcardbgground[0]->LocalPosition(), columns[0]);
    EXPECT_EQ(table->dealcardbgground[7]->LocalPosition(), columns[1]);
    table->RefreshLeftHand();
    EXPECT_EQ(MirroredPositions(*table), before);
    EXPECT_EQ(table->TempAreaPokerCards[1]->ViewPosition(), (vt::Vec3{-226, 510, 0}));
}

TEST_F(TableLandscapeTest, LandscapePlacesAndTheMirrorOfTheSideStacks) {
    SettleStart();
    EXPECT_EQ(PlayerData::Instance().GameOrientation, 3);
    EXPECT_EQ(table->dealcardAreaIntervalX, 110);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(table->dealcardbgground[i]->LocalPosition(), vt::Vec2(110.f * i - 385, 520));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(table->cardCollectionbgground[i]->LocalPosition(),
                  vt::Vec2(580, 550 - 150.f * i));
        EXPECT_EQ(table->cardTempbgground[i]->LocalPosition(), vt::Vec2(-580, 550 - 150.f * i));
    }
    EXPECT_EQ(table->btnStartGame->GetNode()->AnchoredPosition(), vt::Vec2(382, 0));
    EXPECT_EQ(table->TopUI->AnchoredPosition(), vt::Vec2(0, -60));
    EXPECT_FALSE(table->BottomUIBg->GetNode()->ActiveSelf());
    const auto before = MirroredPositions(*table);
    table->RefreshLeftHand();
    // The stacks change sides and keep their heights.
    EXPECT_EQ(table->cardCollectionbgground[2]->LocalPosition(), vt::Vec2(-580, 250));
    table->RefreshLeftHand();
    EXPECT_EQ(MirroredPositions(*table), before);
}

TEST_F(TablePortraitTest, RotationPutsHeldCardsBackThenLaysTheTableOutForLandscape) {
    SettleStart();
    DealAndWait(1);
    Seconds(0.6f);               // rotation comes back after the deal
    FillColumn(4, AnyCards(7));  // 13 cards: squeezed in landscape only
    ASSERT_EQ(table->DealAreaShowSpaceList[4], 40);
    // Hold column 0's exposed card.
    PokerCard* held = table->DealCardsTotalList[0].back();
    held->OnSeclected();
    ASSERT_EQ(table->SelectedCardsList.size(), 1u);
    ASSERT_EQ(held->GetNode()->Parent(), table->SelectListStorageTransform);
    held->SetCurrentPosition({100, 100, 0});  // dragged away

    engine->SetScreenSize(1280, 720);
    EXPECT_TRUE(table->SelectedCardsList.empty());
    EXPECT_EQ(table->DealCardsTotalList[0].back(), held);
    Frame();
    EXPECT_EQ(PhoneScreenChange::DeviceOrientation, 3);
    EXPECT_EQ(PlayerData::Instance().GameOrientation, 3);
    EXPECT_EQ(table->UIScaler->referenceResolution, vt::Vec2(1280, 720));
    EXPECT_EQ(table->dealCardsPosition, (vt::Vec3{-385, 520, 0}));
    for (int c = 0; c < 8; ++c) {
        const auto& cards = table->DealCardsTotalList[c];
        for (size_t k = 0; k < cards.size(); ++k) {
            EXPECT_TRUE(cards[k]->IsBig());
            const vt::Vec3 slot{-385.f + 110 * c, 520 - table->DealAreaShowSpaceList[c] * k, 0};
            EXPECT_TRUE(vt::Vec3::Near(cards[k]->ViewPosition(), slot)) << c << "/" << k;
        }
    }
    EXPECT_EQ(held->GetNode()->Parent(), table->DealAreaStorageTransforms[0]);
    EXPECT_EQ(table->DealAreaShowSpaceList[4], 36);

    // And back: the column opens up again.
    engine->SetScreenSize(720, 1280);
    Frame();
    EXPECT_EQ(table->DealAreaShowSpaceList[4], 40);
    EXPECT_TRUE(vt::Vec3::Near(table->DealCardsTotalList[4].back()->ViewPosition(),
                               (vt::Vec3{-311 + 89 * 4, 360 - 40 * 12, 0})));
    EXPECT_FALSE(table->DealCardsTotalList[4].back()->IsBig());
}

TEST_F(TablePortraitTest, BackgroundsAreTintedColoursOrPictures) {
    SettleStart();
    auto picture = std::make_shared<vt::Sprite>(nullptr, vt::Rect{0, 0, 1280, 720});
    vt::SpriteRegistry::Instance().Add("Textures/GameScreen", "background_6_h", picture);
    CommonSetting::Instance().Background = 1;
    table->RefreshBackground();
    EXPECT_EQ(table->GameBg->GetColor(), vt::Color::Rgb255(105, 193, 61));
    CommonSetting::Instance().Background = 0;
    table->RefreshBackground();
    EXPECT_EQ(table->GameBg->GetColor(), vt::Color::Rgb255(71, 184, 248));
    // A picture background in landscape takes the "_h" picture, untinted, covering the canvas.
    CommonSetting::Instance().Background = 6;
    engine->SetScreenSize(1280, 720);
    Frame();
    EXPECT_EQ(table->GameBg->GetSprite(), picture);
    EXPECT_EQ(table->GameBg->GetColor(), vt::Color::White());
    EXPECT_EQ(table->GameBg->GetNode()->Size(), vt::Vec2(1280, 720));
    // A background number without a picture falls back to the default tint, with a warning.
    vt::LogCapture log;
    CommonSetting::Instance().Background = 42;
    table->RefreshBackground();
    EXPECT_TRUE(log.Contains("background 42", vt::LogLevel::Warning));
    EXPECT_EQ(table->GameBg->GetColor(), vt::Color::Rgb255(105, 193, 61));
    vt::SpriteRegistry::Instance().Remove("Textures/GameScreen", "background_6_h");
}

TEST_F(TablePortraitTest, TheStatusAreaShowsTheTimeOfDay) {
    vt::Platform::Instance().SetFakeNow(DateTime(2024, 1, 15, 13, 5, 0).Ticks() / 10 -
                                        DateTime(1970, 1, 1).Ticks() / 10);
    vt::Platform::Instance().SetFakeLocalOffset(0);
    Seconds(1.1f);
    EXPECT_EQ(TextOf(table->currentTimeText), "13:05");
    vt::Platform::Instance().ClearFakeTime();
}

}  // namespace

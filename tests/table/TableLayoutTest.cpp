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
#include "engine/ui/UiSystem.h"
#include "tests/table/TableLookSupport.h"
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
    for (vt::Node* n : t.View().cardCollectionbgground) out.push_back(n->LocalPosition());
    for (vt::Node* n : t.View().cardTempbgground) out.push_back(n->LocalPosition());
    for (vt::Button* b : {t.View().btnPopStep, t.View().btnHint, t.View().btnStartGame, t.View().btnMoreGame,
                          t.View().btnSetting, t.View().btnDaily})
        out.push_back(b->GetNode()->AnchoredPosition());
    return out;
}

TEST_F(TablePortraitTest, TheLeftHandMirrorSwapsTheTopRowAndTheButtonsAndTwiceRestores) {
    SettleStart();
    FillFoundation(0, rules::Suit::Heart, 2);
    FillTempCell(1, rules::Card(rules::Suit::Spade, 9));
    const auto before = MirroredPositions(*table);
    const std::vector<vt::Vec2> columns = {table->View().dealcardbgground[0]->LocalPosition(),
                                           table->View().dealcardbgground[7]->LocalPosition()};
    table->RefreshLeftHand();
    const auto mirrored = MirroredPositions(*table);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(mirrored[i].x, -before[i].x) << i;
        EXPECT_FLOAT_EQ(mirrored[i].y, before[i].y) << i;
    }
    // The foundations are now on the left, the free cells on the right; the cards follow, the
    // columns stay.
    EXPECT_EQ(table->View().cardCollectionbgground[0]->LocalPosition(), vt::Vec2(-56, 510));
    EXPECT_EQ(table->View().cardTempbgground[1]->LocalPosition(), vt::Vec2(226, 510));
    EXPECT_EQ(table->CollectionCardsTotalList[0].back()->ViewPosition(), (vt::Vec3{-56, 510, 0}));
    EXPECT_EQ(table->TempAreaPokerCards[1]->ViewPosition(), (vt::Vec3{226, 510, 0}));
    EXPECT_EQ(table->EndPositionGet(0), (vt::Vec3{-56, 510, 0}));
    EXPECT_EQ(table->View().dealcardbgground[0]->LocalPosition(), columns[0]);
    EXPECT_EQ(table->View().dealcardbgground[7]->LocalPosition(), columns[1]);
    table->RefreshLeftHand();
    EXPECT_EQ(MirroredPositions(*table), before);
    EXPECT_EQ(table->TempAreaPokerCards[1]->ViewPosition(), (vt::Vec3{-226, 510, 0}));
}

TEST_F(TableLandscapeTest, LandscapePlacesAndTheMirrorOfTheSideStacks) {
    SettleStart();
    EXPECT_EQ(PlayerData::Instance().GameOrientation, 3);
    EXPECT_EQ(table->dealcardAreaIntervalX, 110);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(table->View().dealcardbgground[i]->LocalPosition(), vt::Vec2(110.f * i - 385, 520));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(table->View().cardCollectionbgground[i]->LocalPosition(), vt::Vec2(580, 550 - 150.f * i));
        EXPECT_EQ(table->View().cardTempbgground[i]->LocalPosition(), vt::Vec2(-580, 550 - 150.f * i));
    }
    EXPECT_EQ(table->View().btnStartGame->GetNode()->AnchoredPosition(), vt::Vec2(382, 0));
    EXPECT_EQ(table->View().TopUI->AnchoredPosition(), vt::Vec2(0, -60));
    EXPECT_FALSE(table->View().BottomUIBg->GetNode()->ActiveSelf());
    const auto before = MirroredPositions(*table);
    table->RefreshLeftHand();
    // The stacks change sides and keep their heights.
    EXPECT_EQ(table->View().cardCollectionbgground[2]->LocalPosition(), vt::Vec2(-580, 250));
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
    ASSERT_EQ(held->GetNode()->Parent(), table->View().SelectListStorageTransform);
    held->SetCurrentPosition({100, 100, 0});  // dragged away

    engine->SetScreenSize(1280, 720);
    EXPECT_TRUE(table->SelectedCardsList.empty());
    EXPECT_EQ(table->DealCardsTotalList[0].back(), held);
    Frame();
    EXPECT_EQ(PhoneScreenChange::DeviceOrientation, 3);
    EXPECT_EQ(PlayerData::Instance().GameOrientation, 3);
    EXPECT_EQ(table->View().UIScaler->referenceResolution, vt::Vec2(1280, 720));
    EXPECT_EQ(table->dealCardsPosition, (vt::Vec3{-385, 520, 0}));
    for (int c = 0; c < 8; ++c) {
        const auto& cards = table->DealCardsTotalList[c];
        for (size_t k = 0; k < cards.size(); ++k) {
            EXPECT_TRUE(cards[k]->IsBig());
            const vt::Vec3 slot{-385.f + 110 * c, 520 - table->DealAreaShowSpaceList[c] * k, 0};
            EXPECT_TRUE(vt::Vec3::Near(cards[k]->ViewPosition(), slot)) << c << "/" << k;
        }
    }
    EXPECT_EQ(held->GetNode()->Parent(), table->View().DealAreaStorageTransforms[0]);
    EXPECT_EQ(table->DealAreaShowSpaceList[4], 36);

    // And back: the column opens up again.
    engine->SetScreenSize(720, 1280);
    Frame();
    EXPECT_EQ(table->DealAreaShowSpaceList[4], 40);
    EXPECT_TRUE(vt::Vec3::Near(table->DealCardsTotalList[4].back()->ViewPosition(),
                               (vt::Vec3{-311 + 89 * 4, 360 - 40 * 12, 0})));
    EXPECT_FALSE(table->DealCardsTotalList[4].back()->IsBig());
}

vt::Rect Overlapping(const vt::Rect& a, const vt::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Screens wider than 9:16 in portrait (less wide than 16:9 in landscape) show larger cards: a
// card takes a larger share of the screen's long side, the columns fill the width in portrait,
// and everything stays on the screen, clear of the bars and of each other, down to the lowest
// place a squeezed column may reach.
TEST_F(TablePortraitTest, WiderScreensShowLargerCardsWithinTheSameLayout) {
    SettleStart();
    DealAndWait(1);
    Seconds(0.6f);  // rotation comes back after the deal
    struct Size {
        int w, h;
    };
    // Each list from the narrowest shape to the widest; the second entry is 9:16.
    const std::vector<std::vector<Size>> shapes = {
        {{1080, 2400}, {720, 1280}, {1080, 1920}, {1200, 1920}, {1536, 2048}},
        {{2340, 1080}, {1280, 720}, {1920, 1080}, {1280, 800}, {2048, 1536}},
    };
    for (const auto& sizes : shapes) {
        float previous = 0, nineBySixteen = 0;
        for (const Size size : sizes) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
            engine->SetScreenSize(size.w, size.h);
            Frame(2);
            const bool portrait = size.h > size.w;
            ASSERT_EQ(PlayerData::Instance().GameOrientation, portrait ? 1 : 3);
            const vt::Rect screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
            const vt::Rect card = testsupport::ScreenRect(table->DealCardsTotalList[0][0]->GetNode());
            const float share = portrait ? card.h / size.h : card.w / size.w;
            const float ratio =
                static_cast<float>(std::min(size.w, size.h)) / static_cast<float>(std::max(size.w, size.h));
            // Never smaller than on a narrower shape; wider than 9:16, at least 5 % larger.
            EXPECT_GE(share, previous);
            previous = share;
            if (std::abs(ratio - 0.5625f) < 1e-3f) nineBySixteen = share;
            if (ratio > 0.57f) {
                EXPECT_GT(share, nineBySixteen * 1.05f);
            }
            if (portrait) {
                const vt::Rect first = testsupport::ScreenRect(table->View().dealcardbgground[0]);
                const vt::Rect last = testsupport::ScreenRect(table->View().dealcardbgground[7]);
                EXPECT_GT((last.x + last.w - first.x) / size.w, 0.9f);
            }

            std::vector<std::pair<std::string, vt::Rect>> parts;
            for (const vt::Node* n : table->View().dealcardbgground)
                parts.push_back({n->Name(), testsupport::ScreenRect(n)});
            for (const auto* places :
                 {&table->View().cardCollectionbgground, &table->View().cardTempbgground})
                for (const vt::Node* n : *places) parts.push_back({n->Name(), testsupport::ScreenRect(n)});
            // The lowest card a squeezed column may show, under column 0.
            {
                const vt::Vec2 size0 = table->View().dealcardbgground[0]->Size();
                const float x = table->View().dealcardbgground[0]->LocalPosition().x;
                const vt::Vec2 a =
                    vt::UiSystem::LocalToScreen(table->View().DealAreaStorageTransforms[0],
                                                {x - size0.x / 2, table->LowestCardY() - size0.y / 2});
                const vt::Vec2 b =
                    vt::UiSystem::LocalToScreen(table->View().DealAreaStorageTransforms[0],
                                                {x + size0.x / 2, table->LowestCardY() + size0.y / 2});
                parts.push_back(
                    {"lowest card",
                     {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}});
            }
            std::vector<std::pair<std::string, vt::Rect>> bars;
            for (vt::Text* t : {table->View().stepCountsNumber, table->View().scoreValueNumber,
                                table->View().clockValueNumber, table->View().currentTimeText})
                bars.push_back({t->GetNode()->Parent()->Name(), testsupport::ScreenRect(t->GetNode())});
            for (vt::Button* b :
                 {table->View().btnSetting, table->View().btnMoreGame, table->View().btnDaily,
                  table->View().btnStartGame, table->View().btnHint, table->View().btnPopStep})
                for (const char* part : {"Icon", "Text"})
                    bars.push_back({b->GetNode()->Name() + "/" + part,
                                    testsupport::ScreenRect(b->GetNode()->Find(part))});
            for (size_t i = 0; i < parts.size(); ++i) {
                const auto& [name, r] = parts[i];
                EXPECT_TRUE(screen.Contains(r.Min()) && screen.Contains(r.Max())) << name;
                for (size_t j = i + 1; j < parts.size(); ++j) {
                    // The lowest card lies in its own column.
                    if (parts[j].first == "lowest card" && i == 0) continue;
                    const vt::Rect o = Overlapping(r, parts[j].second);
                    EXPECT_TRUE(o.w == 0 || o.h == 0) << name << " and " << parts[j].first;
                }
                for (const auto& [bar, br] : bars) {
                    // In portrait the longest columns may reach into the bar's row.
                    if (portrait && name == "lowest card") continue;
                    const vt::Rect o = Overlapping(r, br);
                    EXPECT_TRUE(o.w == 0 || o.h == 0) << name << " and " << bar;
                }
            }
        }
    }
}

TEST_F(TablePortraitTest, BackgroundsAreTintedColoursOrPictures) {
    SettleStart();
    auto picture = std::make_shared<vt::Sprite>(nullptr, vt::Rect{0, 0, 1280, 720});
    vt::SpriteRegistry::Instance().Add("Textures/GameScreen", "background_6_h", picture);
    CommonSetting::Instance().Background = 1;
    table->RefreshBackground();
    EXPECT_EQ(table->View().GameBg->GetColor(), vt::Color::Rgb255(105, 193, 61));
    CommonSetting::Instance().Background = 0;
    table->RefreshBackground();
    EXPECT_EQ(table->View().GameBg->GetColor(), vt::Color::Rgb255(71, 184, 248));
    // A picture background in landscape takes the "_h" picture, untinted, covering the canvas.
    CommonSetting::Instance().Background = 6;
    engine->SetScreenSize(1280, 720);
    Frame();
    EXPECT_EQ(table->View().GameBg->GetSprite(), picture);
    EXPECT_EQ(table->View().GameBg->GetColor(), vt::Color::White());
    EXPECT_EQ(table->View().GameBg->GetNode()->Size(), vt::Vec2(1280, 720));
    // A background number without a picture falls back to the default tint, with a warning.
    vt::LogCapture log;
    CommonSetting::Instance().Background = 42;
    table->RefreshBackground();
    EXPECT_TRUE(log.Contains("background 42", vt::LogLevel::Warning));
    EXPECT_EQ(table->View().GameBg->GetColor(), vt::Color::Rgb255(105, 193, 61));
    vt::SpriteRegistry::Instance().Remove("Textures/GameScreen", "background_6_h");
}

TEST_F(TablePortraitTest, TheStatusAreaShowsTheTimeOfDay) {
    vt::Platform::Instance().SetFakeNow(DateTime(2024, 1, 15, 13, 5, 0).Ticks() / 10 -
                                        DateTime(1970, 1, 1).Ticks() / 10);
    vt::Platform::Instance().SetFakeLocalOffset(0);
    Seconds(1.1f);
    EXPECT_EQ(TextOf(table->View().currentTimeText), "13:05");
    vt::Platform::Instance().ClearFakeTime();
}

}  // namespace

// The magic card on the table: the button spends a charge, the wand flies while nothing can be
// pressed, and the next needed card goes up from any depth of its column or from a temp cell;
// its undo puts it back where it lay. Also the card it chooses, the empty wallet, a held card,
// the button's slide, shake and badge.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "table/MagicEffect.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableMovesSupport.h"

using namespace vantile;

namespace {

class TableMagicTest : public testsupport::MovesFixture {
protected:
    explicit TableMagicTest(int width = 720, int height = 1280) : MovesFixture(width, height, false, false) {
        PlayerData& player = PlayerData::Instance();
        player.TotalPlayCount = 3;
        player.MagicGuide = true;
        player.Magic = 5;
        BuildAndSettle();
    }
    vt::Node* Button(vt::Button* b) const { return b->GetNode(); }
    void PressMagic() { Tap(vt::UiSystem::LocalToScreen(table->View().btnMagic->GetNode(), {})); }
    void PressUndo() { Tap(vt::UiSystem::LocalToScreen(table->View().btnPopStep->GetNode(), {})); }
    bool MaskOn() const { return table->View().maskForDealCard->ActiveSelf(); }
    std::string Badge() const { return table->View().magicCountText->GetText(); }
    // Every card with its place, position, grey and drawing order.
    std::string Picture() const {
        std::string s;
        auto add = [&s](const PokerCard* card) {
            const vt::Vec3 p = card->ViewPosition();
            s += rules::ShortName(card->Value()) + "@" + std::to_string(static_cast<int>(p.x)) + "," +
                 std::to_string(static_cast<int>(p.y)) + "#" +
                 std::to_string(card->GetNode()->SiblingIndex()) + (card->Masked() ? "g " : " ");
        };
        for (int c = 0; c < 8; ++c) {
            for (const PokerCard* card : table->DealCardsTotalList[c]) add(card);
            s += "|";
        }
        for (const PokerCard* card : table->TempAreaPokerCards)
            if (card) add(card);
        s += "|";
        for (const auto& foundation : table->CollectionCardsTotalList)
            for (const PokerCard* card : foundation) add(card);
        return s;
    }
};

// Hearts are the lowest foundation, so the magic takes the 2 of hearts wherever it lies.
const char* const kFoundations = "5S AH 3C 4D";

TEST_F(TableMagicTest, ACardFourDeepGoesUpAndItsUndoPutsItBackAtItsDepth) {
    Lay({"KS 2H 8D 7C 6H 9S", "9C", "QD", "7S", "QS", "QH", "KC", "JD"}, "- - - -", kFoundations);
    EXPECT_EQ(Badge(), "5");
    const std::string before = Picture();
    PressMagic();
    // The wand sets off; the charge is spent with the card's move, not before.
    EXPECT_TRUE(table->MagicRunning());
    EXPECT_TRUE(MaskOn());
    Seconds(MagicEffect::Duration - 0.05f);
    EXPECT_EQ(PlayerData::Instance().Magic, 5);
    EXPECT_EQ(GameData::Instance().MagicUse, 0);
    EXPECT_EQ(ColumnText(0), "KS 2H 8D 7C 6H 9S");
    Seconds(0.1f);
    EXPECT_FALSE(table->MagicRunning());
    EXPECT_EQ(PlayerData::Instance().Magic, 4);
    EXPECT_EQ(Badge(), "4");
    EXPECT_EQ(GameData::Instance().MagicUse, 1);
    EXPECT_EQ(ColumnText(0), "KS 8D 7C 6H 9S");
    EXPECT_EQ(FoundationsText(), "5S 2H 3C 4D");
    ASSERT_EQ(table->Model().Records().size(), 1u);
    EXPECT_EQ(table->Model().Records()[0], (rules::StepAction{0, 9, 1, true, 1}));
    EXPECT_EQ(Score(), 10);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Played("score1"), 1);
    EXPECT_TRUE(table->View().btnPopStep->Interactable());
    // The mask stays a little after the card has left.
    EXPECT_TRUE(MaskOn());
    Seconds(0.35f);
    EXPECT_FALSE(MaskOn());
    Rest();
    ExpectSettled();
    // The four cards below it closed up.
    const float spacing = table->DealAreaShowSpaceList[0];
    for (int row = 0; row < 5; ++row)
        EXPECT_FLOAT_EQ(At(0, row)->ViewPosition().y, table->dealCardsPosition.y - spacing * row) << row;

    PressUndo();
    Rest();
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(Score(), -5);
    EXPECT_EQ(Steps(), 2);
    ExpectSettled();
    // The charge stays spent.
    EXPECT_EQ(PlayerData::Instance().Magic, 4);
}

TEST_F(TableMagicTest, ACardInATempCellEmptiesItAndComesBackAsATempCellMove) {
    Lay({"KS 8D 7C 6H 9S", "9C", "QD", "7S", "QS", "QH", "KC", "JD"}, "- 2H - -", kFoundations);
    const std::string before = Picture();
    PressMagic();
    Seconds(MagicEffect::Duration + 0.05f);
    Rest();
    EXPECT_EQ(CellsText(), "- - - -");
    EXPECT_EQ(FoundationsText(), "5S 2H 3C 4D");
    ASSERT_EQ(table->Model().Records().size(), 1u);
    EXPECT_EQ(table->Model().Records()[0], (rules::StepAction{13, 9, 1, true, 0}));
    ExpectSettled();
    Seconds(0.25f);
    PressUndo();
    Rest();
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(Score(), -5);
}

TEST_F(TableMagicTest, NothingCanBePressedWhileTheWandFlies) {
    // The jack of spades fits the queen of diamonds.
    Lay({"KS 2H 8D 7C 6H 9S", "9C", "QD", "JS", "QS", "QH", "KC", "JD 8S"}, "- - - -", kFoundations);
    Drag(At(7), PlacePoint(12));
    Rest();
    Seconds(0.25f);
    ASSERT_EQ(table->Model().Records().size(), 1u);
    PressMagic();
    Seconds(0.2f);
    // Neither the undo button, nor a card, nor the magic button again.
    PressUndo();
    Drag(At(3), PlacePoint(2));
    PressMagic();
    Seconds(MagicEffect::Duration);
    Rest();
    EXPECT_EQ(table->Model().Records().size(), 2u);
    EXPECT_EQ(ColumnText(3), "JS");
    EXPECT_EQ(CellsText(), "8S - - -");
    EXPECT_EQ(PlayerData::Instance().Magic, 4);
    EXPECT_EQ(GameData::Instance().MagicUse, 1);
}

TEST_F(TableMagicTest, WithoutAChargeTheShopOpensAndNothingIsSpent) {
    Lay({"KS 2H 8D 7C 6H 9S"}, "- - - -", kFoundations);
    PlayerData::Instance().Magic = 0;
    table->RefreshMagicCount();
    EXPECT_EQ(Badge(), "+");
    // A stand-in for the shop when this build has none.
    static int opened = 0;
    opened = 0;
    if (!vt::Templates::Has("Prefabs/BuyMagicPanel"))
        vt::Templates::Register("Prefabs/BuyMagicPanel", [](vt::Node* parent) {
            ++opened;
            return vt::Node::Create("BuyMagicPanel", parent);
        });
    const size_t roots = vt::World::Get().Scenes().Active()->Roots().size();
    PressMagic();
    Seconds(1.5f);
    EXPECT_EQ(vt::World::Get().Scenes().Active()->Roots().size(), roots + 1);
    EXPECT_FALSE(table->MagicRunning());
    EXPECT_TRUE(table->Model().Records().empty());
    EXPECT_EQ(ColumnText(0), "KS 2H 8D 7C 6H 9S");
    EXPECT_EQ(PlayerData::Instance().Magic, 0);
    EXPECT_EQ(GameData::Instance().MagicUse, 0);
}

TEST_F(TableMagicTest, AHeldCardIsNotTakenAndCostsNothing) {
    Lay({"KS 8D 7C 6H 2H", "9C"}, "- - - -", kFoundations);
    PressCard(At(0));
    ASSERT_EQ(table->SelectedCardsList.size(), 1u);
    table->OnMagicRelease();
    EXPECT_FALSE(table->MagicRunning());
    EXPECT_EQ(PlayerData::Instance().Magic, 5);
    EXPECT_EQ(GameData::Instance().MagicUse, 0);
}

TEST_F(TableMagicTest, TheTargetIsAMissingAceWithEqualChancesElseTheLowestFoundationsNext) {
    Lay({"KD"}, "- - - -", "5S - - -");
    std::map<std::string, int> count;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        vt::Random::Seed(1000 + i);
        ++count[rules::ShortName(table->FindOnCardToCollection())];
    }
    EXPECT_EQ(count.size(), 3u);
    for (const char* ace : {"AH", "AC", "AD"}) EXPECT_NEAR(count[ace], kDraws / 3, kDraws / 20) << ace;

    struct Case {
        const char* foundations;
        const char* target;
    };
    // clang-format off
    const Case cases[] = {
        {"4S 2H 2C 7D", "3H"},  // the lower-numbered of the two lowest
        {"KS KH 9C KD", "TC"},
        {"AS AH AC AD", "2S"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Lay({"KD"}, "- - - -", c.foundations);
        EXPECT_EQ(rules::ShortName(table->FindOnCardToCollection()), c.target) << c.foundations;
    }
    Lay({}, "- - - -", "KS KH KC KD");
    EXPECT_EQ(table->FindOnCardToCollection().CardNumber, -1);
}

TEST_F(TableMagicTest, TheButtonShowsFromTheThirdGameAndShakesTheSameEveryTime) {
    vt::Node* button = table->View().btnMagic->GetNode();
    PlayerData::Instance().TotalPlayCount = 2;
    DealAndWait(1);
    EXPECT_FALSE(button->ActiveSelf());
    PlayerData::Instance().TotalPlayCount = 3;
    DealAndWait(2);
    EXPECT_TRUE(button->ActiveSelf());
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(button->AnchoredPosition().y, 191);
    table->MagicMoveOut(false);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(button->AnchoredPosition().y, -191);
    table->MagicMoveIn(true);
    EXPECT_FLOAT_EQ(button->AnchoredPosition().y, 191);

    // The shake is the same every time, and the game's own generator goes on as if it had not
    // run: the draw after it is the one the seed gives next.
    vt::Random::Seed(5);
    const float next = vt::Random::Value();
    auto shake = [&](uint32_t seed) {
        vt::Random::Seed(seed);
        table->MagicBtnShowEffect();
        const float drawn = vt::Random::Value();
        Seconds(0.2f);
        const float mid = button->Rotation();
        Seconds(0.4f);
        EXPECT_FLOAT_EQ(button->Rotation(), 0);
        return std::make_pair(mid, drawn);
    };
    const auto first = shake(5);
    EXPECT_NE(first.first, 0);
    EXPECT_EQ(first.second, next);
    const auto second = shake(6);
    EXPECT_EQ(second.first, first.first);
    EXPECT_NE(second.second, first.second);
}

class TableMagicLandscapeTest : public TableMagicTest {
protected:
    TableMagicLandscapeTest() : TableMagicTest(1280, 720) {}
};

TEST_F(TableMagicLandscapeTest, TheButtonAndItsBadgeKeepClearOfTheFoundations) {
    DealAndWait(1);
    Seconds(0.6f);
    vt::Node* button = table->View().btnMagic->GetNode();
    vt::Node* badge = table->View().magicCountText->GetNode()->Parent();
    const float right = vt::UiSystem::LocalToScreen(badge, {badge->Size().x / 2, 0}).x;
    EXPECT_LE(right, vt::UiSystem::LocalToScreen(button, {button->Size().x / 2, 0}).x);
    // A landscape place is as wide as a big card.
    for (vt::Node* place : table->View().cardCollectionbgground)
        EXPECT_LT(right, vt::UiSystem::LocalToScreen(place, {-PokerCard::BigFaceFallbackSize.x / 2, 0}).x);
}

// On every screen the magic button stands where no card can lie under it: in portrait above the
// hint, as far from the screen's right edge as on a phone; in landscape in the bar's own row,
// clear of the bar's buttons, below every column and left of the foundations.
struct MagicScreen {
    int width, height;
};

std::ostream& operator<<(std::ostream& os, const MagicScreen& s) { return os << s.width << "x" << s.height; }

class TableMagicPlaceTest : public TableMagicTest, public ::testing::WithParamInterface<MagicScreen> {
protected:
    TableMagicPlaceTest() : TableMagicTest(GetParam().width, GetParam().height) {}
};

TEST_P(TableMagicPlaceTest, TheButtonKeepsClearOfTheCardsAndTheBar) {
    DealAndWait(1);
    Seconds(0.6f);
    const bool landscape = GetParam().width > GetParam().height;
    vt::Node* button = table->View().btnMagic->GetNode();
    const vt::Rect magic = testsupport::ScreenRect(button);
    testsupport::KeepShot(
        *engine, "table_magic_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
    const float unit = vt::UiSystem::PixelsPerUnit(button);
    const float screen = static_cast<float>(GetParam().width);
    EXPECT_GE(magic.x, 0);
    EXPECT_LE(magic.x + magic.w, screen);
    if (!landscape) {
        EXPECT_NEAR((screen - magic.Center().x) / unit, 85, 1) << "from the right edge";
        return;
    }
    const vt::Rect hint = testsupport::ScreenRect(table->View().btnHint->GetNode());
    EXPECT_NEAR(magic.Center().y, hint.Center().y, 2) << "in the bar's row";
    auto overlap = [](const vt::Rect& a, const vt::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (vt::Button* b : {table->View().btnSetting, table->View().btnMoreGame, table->View().btnDaily,
                          table->View().btnStartGame, table->View().btnHint, table->View().btnPopStep})
        EXPECT_FALSE(overlap(magic, testsupport::ScreenRect(b->GetNode()))) << b->GetNode()->Name();
    vt::Node* badge = table->View().magicCountText->GetNode()->Parent();
    EXPECT_FALSE(overlap(testsupport::ScreenRect(badge),
                         testsupport::ScreenRect(table->View().btnStartGame->GetNode())));
    for (vt::Node* place : table->View().cardCollectionbgground)
        EXPECT_FALSE(overlap(magic, testsupport::ScreenRect(place)));
    // Below the lowest a column's cards come (the bar's row is kept free of them).
    for (vt::Node* column : table->View().dealcardbgground)
        EXPECT_GE(magic.y, testsupport::ScreenRect(column).y);
}

INSTANTIATE_TEST_SUITE_P(Screens, TableMagicPlaceTest,
                         ::testing::Values(MagicScreen{720, 1280}, MagicScreen{1280, 720},
                                           MagicScreen{800, 450}, MagicScreen{1536, 2048},
                                           MagicScreen{2048, 1536}, MagicScreen{1080, 2340},
                                           MagicScreen{2340, 1080}),
                         [](const ::testing::TestParamInfo<MagicScreen>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

}  // namespace

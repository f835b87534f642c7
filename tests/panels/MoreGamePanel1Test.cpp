// The more-games strip over the real table: when a dealt deal brings it up (a multiple of the
// finished deals, once each, upright, never over a panel), how it slides, which table presses
// slide it away, and what its buttons open.
#include <gtest/gtest.h>

#include <string>

#include "app/AppConfig.h"
#include "app/BackKeyManager.h"
#include "app/MoreGameManager.h"
#include "app/PlayerData.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "panels/MoreGamePanel1.h"
#include "panels/Panels.h"
#include "table/TableView.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

class MoreGamePanel1Test : public testsupport::TableFixture {
protected:
    explicit MoreGamePanel1Test(int width = 720, int height = 1280)
        : TableFixture(width, height, true, false) {
        testsupport::UploadTableArt();
        RegisterPanelsContent();
        AppConfig::Override("MoreGameStripGames", "3");
        Build();
        SettleStart();
    }
    ~MoreGamePanel1Test() override {
        TableServices::Reset();
        AppConfig::ResetOverrides();
        testsupport::ForgetTableArt();
    }
    // A deal played to its deal animation's end with `finished` deals behind the player.
    void DealWith(int finished, int deal = 4711, float after = 0.6f) {
        PlayerData& player = PlayerData::Instance();
        player.TotalPlayCount = finished;
        // Past the magic button's introduction, which would open over the table.
        player.MagicGuide = true;
        DealAndWait(deal);
        Seconds(after);
    }
    static bool Up() { return MoreGamePanel1::Instance() && MoreGamePanel1::Instance()->Shown(); }
    static float StripY() { return MoreGamePanel1::Instance()->Strip->AnchoredPosition().y; }
};

TEST_F(MoreGamePanel1Test, ComesUpOnceAtEachMultipleOfTheFinishedDeals) {
    DealWith(2);
    EXPECT_FALSE(Up()) << "two finished deals of three";
    DealWith(3);
    ASSERT_TRUE(Up());
    EXPECT_FLOAT_EQ(StripY(), MoreGamePanel1::kShownY);
    EXPECT_EQ(vt::Prefs::Instance().GetInt(MoreGamePanel1::ShownAtKey, 0), 3);
    MoreGamePanel1::Instance()->OnClick(0);
    Seconds(0.6f);
    EXPECT_EQ(MoreGamePanel1::Instance(), nullptr) << "destroyed after its slide";

    DealWith(3, 4712);
    EXPECT_FALSE(Up()) << "once for each count";
    DealWith(4);
    EXPECT_FALSE(Up());
    DealWith(6);
    EXPECT_TRUE(Up());

    AppConfig::Override("MoreGameStripGames", "0");
    MoreGamePanel1::CloseIfOpen();
    Seconds(0.6f);
    DealWith(9);
    EXPECT_FALSE(Up()) << "0 switches it off";
}

TEST_F(MoreGamePanel1Test, SlidesUpAndEachOtherTablePressSlidesItAway) {
    DealWith(3, 4711, 0.25f);
    ASSERT_NE(MoreGamePanel1::Instance(), nullptr);
    // On its way up after a quarter of a second, at its place after half a second.
    EXPECT_GT(StripY(), MoreGamePanel1::kHiddenY - 184);  // the band lifted clear of the magic button
    EXPECT_LT(StripY(), MoreGamePanel1::kShownY);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(StripY(), MoreGamePanel1::kShownY);
    // Clear of the table's buttons: the bar and the magic button over its right end.
    const vt::Rect band = testsupport::ScreenRect(MoreGamePanel1::Instance()->Bottom);
    for (vt::Node* button : {table->View().btnMagic->GetNode(), table->View().BottomUI}) {
        const vt::Rect r = testsupport::ScreenRect(button);
        EXPECT_TRUE(band.y + band.h <= r.y || r.y + r.h <= band.y)
            << button->Path() << " at " << r.y << " under the band " << band.y << " to " << band.y + band.h;
    }

    // The back key slides it away rather than asking to quit.
    ASSERT_TRUE(Up());
    EXPECT_EQ(BackKeyManager::Init().Stack.size(), 2u);
    engine->InjectBackKey();
    Frame(2);
    EXPECT_FALSE(Up());
    EXPECT_EQ(BackKeyManager::Init().Stack.size(), 1u);
    // Its lifted band off the screen before it goes.
    Seconds(0.45f);
    ASSERT_NE(MoreGamePanel1::Instance(), nullptr);
    EXPECT_GE(testsupport::ScreenRect(MoreGamePanel1::Instance()->Bottom).y, 1280 - 1);
    Seconds(0.15f);

    // The hint button, and a card's tap.
    vt::Prefs::Instance().DeleteKey(MoreGamePanel1::ShownAtKey);
    DealWith(3, 4712);
    ASSERT_TRUE(Up());
    table->OnHintRelease();
    EXPECT_FALSE(Up());
    Seconds(1);
    vt::Prefs::Instance().DeleteKey(MoreGamePanel1::ShownAtKey);
    DealWith(3, 4713);
    ASSERT_TRUE(Up());
    table->OnStartGameRelease();
    EXPECT_FALSE(Up());
}

TEST_F(MoreGamePanel1Test, NeverOverAPanel) {
    DealWith(2);
    table->OnSettingRelease();
    Frame(5);
    PlayerData::Instance().TotalPlayCount = 3;
    TableServices::Get().DealDealt();
    EXPECT_FALSE(Up());
}

TEST_F(MoreGamePanel1Test, ItsButtonsOpenTheStorePagesWithTheStripsCampaign) {
    MoreGamePanel1* strip = MoreGamePanel1::Open();
    ASSERT_NE(strip, nullptr);
    Seconds(0.6f);
    const auto& urls = vt::Platform::Instance().OpenedUrls();
    const size_t before = urls.size();
    vt::Node* button = strip->Content->Find("WordHarbor");
    ASSERT_NE(button, nullptr);
    button->GetComponent<vt::Button>()->onClick.Invoke();
    ASSERT_EQ(urls.size(), before + 1);
    EXPECT_EQ(urls.back(), MoreGameManager::StoreUrl(MoreGameManager::MoreGameAds()[1], "_MoreGameItem1"));
    // A built-in game by its place opens its store page too, not its bare package id.
    strip->OnClick(1);
    ASSERT_EQ(urls.size(), before + 2);
    EXPECT_EQ(urls.back(), MoreGameManager::StoreUrl(MoreGameManager::MoreGameAds()[0], "_MoreGameItem1"));
    strip->OnClick(3);
    EXPECT_EQ(urls.size(), before + 2) << "no third built-in game";
}

class MoreGamePanel1LandscapeTest : public MoreGamePanel1Test {
protected:
    MoreGamePanel1LandscapeTest() : MoreGamePanel1Test(1280, 720) {}
};

TEST_F(MoreGamePanel1LandscapeTest, ComesUpOnlyUpright) {
    DealWith(3);
    EXPECT_FALSE(Up()) << "it would hide the columns' last cards";
    // Opened upright and turned, it follows with its close button at the band's end.
    MoreGamePanel1* strip = MoreGamePanel1::Open();
    ASSERT_NE(strip, nullptr);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(strip->Close->AnchoredPosition().x, 600 - 640);
}

}  // namespace

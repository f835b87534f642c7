// The shops and the reward panel: buying charges with enough or too few coins, the counter
// stack, the banner, the one-time introduction, and rewards flying to the right counter.
#include "app/AlertPanel.h"
#include "app/CommonSetting.h"
#include "app/PlayerData.h"
#include "economy/Counters.h"
#include "economy/RewardPanel.h"
#include "economy/ShopPanels.h"
#include "economy/VideoPanels.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollView.h"
#include "tests/economy/EconomySupport.h"
#include "tests/table/TableLookSupport.h"

namespace vantile {
namespace {

using testsupport::EconomyTest;

// Opens panels through BasePanel, lets frames pass, presses their buttons by number and then reads
// the results back. The checks look at the coins and charges in the CommonSetting and PlayerData
// singletons, the panels that are open, the root's stack of coin counters and the logged economy
// events. An open shop puts its counter on top of that stack and takes it off on closing, which
// decides where reward coins land. The singletons are shared state, so a test sets the amounts it
// depends on before it opens a panel.
class PanelsTest : public EconomyTest {
protected:
    PanelsTest() {
        AlertPanel::RegisterTemplate();
        // Records the calls in order, so {true, false} means shown once, then hidden once. The
        // lambda holds this and is valid only while the fixture lives.
        TableServices::Get().bannerShow = [this](bool show) { banner.push_back(show); };
    }
    template <class T>
    T* Opened(PanelPath path, const char* name) {
        // The frame between opening and lookup gives the panel its first update. Nothing ties the
        // path to the name, so callers must pass a matching pair.
        BasePanel::OpenPanel(path);
        Frame();
        return OpenPanel<T>(name);
    }
    std::vector<bool> banner;
};

// Tests both sides of the price. 5760 coins pay for the nine charges and leave 0, while 5759 are
// one short, so coins and charges stay as they were and the coin shop opens on top.
TEST_F(PanelsTest, NineChargesCostExactlyTheCoinsOwnedOrOpenTheShop) {
    struct Case {
        int64_t coins;
        bool bought;
    };
    for (const Case c : {Case{5760, true}, Case{5759, false}}) {
        CommonSetting::Instance().Coin = c.coins;
        PlayerData::Instance().Magic = 0;
        // Both cases share one fixture, so the first case's {true, false} would otherwise still be
        // in the list.
        banner.clear();
        auto* shop = Opened<BuyMagicPanel>(Panels::BuyMagic, "BuyMagicPanel");
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(banner, std::vector<bool>{true});
        EXPECT_EQ(root->PeekUserCoin(), shop->UserCoinElement_);
        shop->OnClick(3);
        Frame();
        if (c.bought) {
            EXPECT_EQ(CommonSetting::Instance().Coin, 0);
            EXPECT_EQ(PlayerData::Instance().Magic, 9);
            EXPECT_EQ(Open("BuyMagicPanel"), nullptr);
            EXPECT_EQ(Open("ShopPanel"), nullptr);
            EXPECT_EQ(banner, (std::vector<bool>{true, false}));
            EXPECT_EQ(root->PeekUserCoin(), nullptr);
        } else {
            EXPECT_EQ(CommonSetting::Instance().Coin, 5759);
            EXPECT_EQ(PlayerData::Instance().Magic, 0);
            EXPECT_NE(Open("BuyMagicPanel"), nullptr);
            auto* coinShop = OpenPanel<ShopPanel>("ShopPanel");
            ASSERT_NE(coinShop, nullptr);
            // It says why it opened, above its entries.
            Frame();
            EXPECT_TRUE(coinShop->NotEnoughCoins->ActiveInHierarchy());
            EXPECT_GT(coinShop->NotEnoughCoins->AnchoredPosition().y,
                      coinShop->List->AnchoredPosition().y + coinShop->List->Size().y / 2);
            // Rewards now fly to the shop's counter; closing it gives the magic shop's back.
            EXPECT_EQ(root->PeekUserCoin(), coinShop->UserCoinElement_);
            // One press closes the top panel alone. The magic shop survives the first press and
            // needs the second, which also empties the counter stack.
            engine->InjectBackKey();
            Frame(2);
            EXPECT_EQ(Open("ShopPanel"), nullptr);
            EXPECT_EQ(root->PeekUserCoin(), shop->UserCoinElement_);
            engine->InjectBackKey();
            Frame(2);
            EXPECT_EQ(Open("BuyMagicPanel"), nullptr);
            EXPECT_EQ(root->UserCoinCount(), 0u);
        }
    }
    // These events span both cases. A single cost and a single gain show that the refused purchase
    // logged neither.
    const auto costs = EventsNamed("Economy_cost");
    ASSERT_EQ(costs.size(), 1u);
    EXPECT_EQ(costs[0].params, (std::map<std::string, int>{{"r1", 5760}, {"place", 5}}));
    const auto gains = EventsNamed("Economy_gain");
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].params, (std::map<std::string, int>{{"r2", 9}, {"place", 5}}));
}

TEST_F(PanelsTest, EachOfferGivesItsChargesForItsPrice) {
    const int counts[] = {1, 3, 9};
    const int prices[] = {800, 2160, 5760};
    for (int i = 0; i < 3; ++i) {
        // Refilled on each pass so the offers don't add up. 10000 covers the dearest one, and the
        // three purchases leave 9200, 7840 and 4240 coins.
        CommonSetting::Instance().Coin = 10000;
        PlayerData::Instance().Magic = 0;
        auto* shop = Opened<BuyMagicPanel>(Panels::BuyMagic, "BuyMagicPanel");
        ASSERT_NE(shop, nullptr);
        shop->OnClick(i + 1);
        Frame();
        EXPECT_EQ(PlayerData::Instance().Magic, counts[i]);
        EXPECT_EQ(CommonSetting::Instance().Coin, 10000 - prices[i]);
    }
}

TEST_F(PanelsTest, IntroductionGivesThreeChargesAndTheBannerWhileOpen) {
    PlayerData::Instance().Magic = 0;
    auto* intro = Opened<UnlockMagicPanel>(Panels::UnlockMagic, "UnlockMagicPanel");
    ASSERT_NE(intro, nullptr);
    // The charges arrive with the opening, before anything is pressed. The single gain event
    // counted after closing shows that leaving the panel adds no more.
    EXPECT_EQ(PlayerData::Instance().Magic, 3);
    EXPECT_EQ(banner, std::vector<bool>{true});
    engine->InjectBackKey();
    Frame(2);
    EXPECT_EQ(Open("UnlockMagicPanel"), nullptr);
    EXPECT_EQ(banner, (std::vector<bool>{true, false}));
    const auto gains = EventsNamed("Economy_gain");
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].params, (std::map<std::string, int>{{"r2", 3}, {"place", 3}}));
}

TEST_F(PanelsTest, ShopFreeCoinEntryFollowsTheVideosAndOpensTheWaitingPanel) {
    PlugAds(true);
    auto* shop = Opened<ShopPanel>(Panels::Shop, "ShopPanel");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->FreeCoinAnimation->CurrentClip(), "play");
    // The list starts out unrestricted and turns elastic within the next 20 frames, so this check
    // has to come right after the one frame that Opened runs.
    EXPECT_EQ(shop->Scroll->movementType, vt::ScrollView::Movement::Unrestricted);
    Frame(20);
    EXPECT_EQ(shop->Scroll->movementType, vt::ScrollView::Movement::Elastic);
    shop->OnClick(5);
    Frame();
    EXPECT_NE(Open("NoVideoPanel"), nullptr);
    EXPECT_NE(Open("ShopPanel"), nullptr);
    // In both orientations the card holds its one entry with no room to spare: the list right
    // under the counter, the card's foot right under the list.
    for (int orientation : {1, 3}) {
        // The orientation is a static set by hand, and TestForChange has to apply it at once
        // because no frame runs before the measurements.
        PhoneScreenChange::DeviceOrientation = orientation;
        PhoneScreenChange::TestForChange();
        vt::Node* card = shop->List->Parent();
        // Heights are measured from the card's centre. For example, a list 400 high at y = -20
        // runs from 180 down to -220; in a card 600 high, whose foot is at -300, the gap of 80
        // would break the limit of 40.
        const float top = card->Size().y / 2, bottom = -card->Size().y / 2;
        const float listTop = shop->List->AnchoredPosition().y + shop->List->Size().y / 2;
        const float listBottom = shop->List->AnchoredPosition().y - shop->List->Size().y / 2;
        const vt::Node* counter = shop->UserCoinElement_->GetNode();
        EXPECT_LE(counter->AnchoredPosition().y - counter->Size().y / 2 - listTop, 40) << orientation;
        EXPECT_GE(counter->AnchoredPosition().y - counter->Size().y / 2 - listTop, 0) << orientation;
        EXPECT_LE(listBottom - bottom, 40) << orientation;
        EXPECT_LE(top - listTop, ShopPanel::HeaderHeight) << orientation;
        // The entry lies within the list, not below its box.
        const vt::Node* entry = shop->List->Find("Viewport/Content/FreeCoin");
        ASSERT_NE(entry, nullptr);
        // The entry sits two levels below the list, so their anchored positions have different
        // origins. Screen rectangles make them comparable, with half a unit of slack for rounding.
        const vt::Rect e = testsupport::ScreenRect(entry), l = testsupport::ScreenRect(shop->List);
        EXPECT_GE(e.y, l.y - 0.5f) << orientation;
        EXPECT_LE(e.y + e.h, l.y + l.h + 0.5f) << orientation;
        EXPECT_FALSE(shop->NotEnoughCoins->ActiveSelf());
    }

    // The ads are still plugged in, yet with 30 videos played the entry idles. The shop is
    // dismissed and opened again before the clip is read.
    PlayerData::Instance().AdmobVideoPlayCount = 30;
    shop->OnClick(0);
    auto* again = Opened<ShopPanel>(Panels::Shop, "ShopPanel");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->FreeCoinAnimation->CurrentClip(), "idle");
}

TEST_F(PanelsTest, RewardCoinsFlyToTheTopCounterAndChargesToThePanelsOwn) {
    CommonSetting::Instance().Coin = 100;
    PlayerData::Instance().Magic = 0;
    auto* shop = Opened<ShopPanel>(Panels::Shop, "ShopPanel");
    ASSERT_NE(shop, nullptr);
    const std::vector<RewardItem> items{{RewardType::Gold, 50}, {RewardType::Magic, 2}};
    root->ShowRewardPanel(items);
    root->ResourceAdd(items, DataPlace::Spin, false);
    Frame(40);
    auto* reward = OpenPanel<RewardPanel>("RewardPanel");
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->UserCoinElement_->GetNode()->ActiveSelf());
    // The back key does not close it.
    engine->InjectBackKey();
    Frame(2);
    ASSERT_NE(Open("RewardPanel"), nullptr);
    EXPECT_NE(Open("ShopPanel"), nullptr);
    reward->OnClick();
    // The second tap must not pay again: the counters end at 150 and 2, not at 200 and 4.
    reward->OnClick();
    Frame();
    EXPECT_FALSE(reward->TapToClaimTransform->ActiveSelf());
    // The shop's counter is on the stack and receives the coins, so the panel keeps its own coin
    // counter hidden and shows just the one for charges.
    EXPECT_FALSE(reward->UserCoinElement_->GetNode()->ActiveSelf());
    EXPECT_TRUE(reward->MagicElement_->GetNode()->ActiveSelf());
    // ResourceAdd ran 40 frames before the tap, yet the counter still reads 100. It reaches 150
    // when the coins have landed.
    EXPECT_EQ(shop->UserCoinElement_->currentCoin, 100);
    Frame(100);
    EXPECT_EQ(shop->UserCoinElement_->currentCoin, 150);
    EXPECT_EQ(reward->MagicElement_->currentCoin, 2);
    Frame(60);
    EXPECT_EQ(Open("RewardPanel"), nullptr);
    EXPECT_NE(Open("ShopPanel"), nullptr);
}

TEST_F(PanelsTest, RewardCoinsFlyToThePanelsOwnCounterWithoutAStack) {
    CommonSetting::Instance().Coin = 0;
    root->ShowRewardPanel({{RewardType::Gold, 50}});
    root->ResourceAdd(50, RewardType::Gold, DataPlace::Video_NewGamePanel, false);
    Frame(40);
    auto* reward = OpenPanel<RewardPanel>("RewardPanel");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->UserCoinElement_->currentCoin, 0);
    reward->OnClick();
    Frame();
    // With no shop open the stack is empty, so the panel shows its own coin counter and fills it
    // from 0 to 50.
    EXPECT_TRUE(reward->UserCoinElement_->GetNode()->ActiveSelf());
    Frame(100);
    EXPECT_EQ(reward->UserCoinElement_->currentCoin, 50);
    Frame(60);
    EXPECT_EQ(Open("RewardPanel"), nullptr);
}

TEST_F(PanelsTest, RewardPanelWithoutRewardsClosesItselfAndFreesTheBackKey) {
    // Has to exist before the panel opens, or the warning would go uncaptured.
    vt::LogCapture log;
    // Opening by path skips ShowRewardPanel, so the panel has no items. It must also drop its back
    // key entry, since a reward panel holds that key while open.
    BasePanel::OpenPanel(RewardPanel::TemplatePath);
    Frame(2);
    EXPECT_EQ(Open("RewardPanel"), nullptr);
    EXPECT_FALSE(BackKeyManager::Init().Contains("RewardPanel"));
    EXPECT_TRUE(log.Contains("opened without rewards", vt::LogLevel::Warning));
}

}  // namespace
}  // namespace vantile

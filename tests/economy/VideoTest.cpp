// Rewarded videos through the root: what each kind of video pays, the daily limit, the waiting
// panel and the consent alert when none can be shown, and the new-game menu's video button.
#include "app/AppConfig.h"
#include "app/CommonSetting.h"
#include "app/DispatcherHelper.h"
#include "app/EventKey.h"
#include "app/PlayerData.h"
#include "app/effects/Clips.h"
#include "app/effects/ScaleEffects.h"
#include "economy/RewardPanel.h"
#include "economy/VideoPanels.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageText.h"
#include "table/BtnVideoElement.h"
#include "tests/economy/EconomySupport.h"

namespace vantile {
namespace {

using testsupport::EconomyTest;

// Plays the part of the video network. A test asks the root for a video and then calls Earned if
// it was watched to the end; leaving Earned out stands for a video closed early. Spins are counted
// in a static member because the handler has no captures, and the constructor resets it.
class VideoTest : public EconomyTest {
protected:
    VideoTest() {
        spins = 0;
        spin = DispatcherHelper::Instance().Subscribe(EventKey::Event_Spin_VideoSucess,
                                                      EventHandler(+[](IEventData*) { ++spins; }));
    }
    // The network says the player watched to the end.
    static void Earned(DataPlace place) {
        // The data lives on this function's stack. That works because the root pays while
        // SendEvent runs: the tests read the new balance right after this call, with no frame in
        // between.
        VideoRewardData data(place, 0);
        DispatcherHelper::Instance().SendEvent(EventKey::Event_Video_Reward, &data);
    }
    // Closes every open panel of that name, as its close button would.
    void CloseNoVideo() {
        if (auto* p = OpenPanel<NoVideoPanel>("NoVideoPanel")) p->OnClick(0);
        // The frame lets the closed panel leave the scene, so the next lookup by name cannot find
        // it.
        Frame();
    }
    static inline int spins = 0;
    vt::Subscription spin;
};

TEST_F(VideoTest, CoinVideoPaysFiftyCoinsThroughTheRewardPanelOnlyWhenWatchedToTheEnd) {
    PlugAds(true);
    CommonSetting::Instance().Coin = 10;
    // Closed early: no reward event, nothing paid.
    EXPECT_TRUE(root->PlayFreeCoinVideo(DataPlace::Video_NewGamePanel));
    // The flag remembers that coins were asked for. It stays set after a video closed early, until
    // a reward is paid or a spin video is started.
    EXPECT_TRUE(root->GetFreeCoin);
    Frame(5);
    EXPECT_EQ(CommonSetting::Instance().Coin, 10);
    EXPECT_EQ(Open("RewardPanel"), nullptr);

    EXPECT_TRUE(root->PlayFreeCoinVideo(DataPlace::Shop));
    Earned(DataPlace::Shop);
    // The coins are paid during the event itself, 10 + 50, before the reward panel has had a frame
    // to open.
    EXPECT_EQ(CommonSetting::Instance().Coin, 60);
    EXPECT_FALSE(root->GetFreeCoin);
    // Two videos were started but one was watched to the end, so the daily count rises on the
    // reward and not on the start.
    EXPECT_EQ(PlayerData::Instance().AdmobVideoPlayCount, 1);
    EXPECT_EQ(spins, 0);
    Frame();
    auto* panel = OpenPanel<RewardPanel>("RewardPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->openData, nullptr);
    ASSERT_EQ(panel->openData->RewardItems.size(), 1u);
    EXPECT_EQ(panel->openData->RewardItems[0].Count, 50);
    EXPECT_EQ(EventsNamed("ad_video_0_Shop").size(), 1u);
    const auto gains = EventsNamed("Economy_gain");
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].params, (std::map<std::string, int>{{"r1", 50}, {"place", 2}}));
    // A second reward event for the same video pays nothing more.
    Earned(DataPlace::Shop);
    EXPECT_EQ(CommonSetting::Instance().Coin, 60);
}

TEST_F(VideoTest, SpinVideoPaysNoCoinsAndCoinVideoStartsNoSpin) {
    PlugAds(true);
    CommonSetting::Instance().Coin = 0;
    // A coin video closed early leaves its flag set; a spin video clears it.
    root->PlayFreeCoinVideo(DataPlace::Video_NewGamePanel);
    // Clearing the flag here matters: a leftover coin request would make the spin video pay 50
    // coins when its reward arrives.
    EXPECT_TRUE(root->PlaySpinVideo(DataPlace::Spin));
    EXPECT_FALSE(root->GetFreeCoin);
    Earned(DataPlace::Spin);
    EXPECT_EQ(CommonSetting::Instance().Coin, 0);
    EXPECT_EQ(spins, 1);
    // A coin video asked for at the spin's place pays coins and no spin.
    root->PlayFreeCoinVideo(DataPlace::Spin);
    Earned(DataPlace::Spin);
    // The flag decides before the place does, so this reward pays coins even though it arrives for
    // the spin's place.
    EXPECT_EQ(CommonSetting::Instance().Coin, 50);
    EXPECT_EQ(spins, 1);
    // Other places without a coin request grant nothing.
    Earned(DataPlace::Win_Game);
    EXPECT_EQ(CommonSetting::Instance().Coin, 50);
    // Watched videos are logged whatever they pay: two for the spin's place, one of which paid
    // coins, and one for a place that paid nothing.
    EXPECT_EQ(EventsNamed("ad_video_0_Spin").size(), 2u);
    EXPECT_EQ(EventsNamed("ad_video_0_Win_Game").size(), 1u);
}

TEST_F(VideoTest, ThirtyFirstCoinVideoOfTheDayIsNotOffered) {
    PlugAds(true);
    PlayerData::Instance().AdmobVideoPlayCount = 29;
    EXPECT_TRUE(root->CanPlayLimitVideoAd());
    root->PlayFreeCoinVideo(DataPlace::Video_NewGamePanel);
    Earned(DataPlace::Video_NewGamePanel);
    EXPECT_EQ(PlayerData::Instance().AdmobVideoPlayCount, 30);
    EXPECT_FALSE(root->CanPlayLimitVideoAd());
    EXPECT_TRUE(root->CanPlayVideoAd());

    // Asked for all the same (a win panel that opened before the limit): no video; the waiting
    // panel says at once that today's videos are watched, and its button closes it.
    shownPlaces.clear();
    EXPECT_FALSE(root->PlayFreeCoinVideo(DataPlace::Win_Game));
    EXPECT_TRUE(shownPlaces.empty());
    EXPECT_FALSE(root->GetFreeCoin);
    Frame();
    auto* waiting = OpenPanel<NoVideoPanel>("NoVideoPanel");
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->canplay);
    EXPECT_EQ(waiting->CurrentState(), NoVideoPanel::State::UsedUp);
    EXPECT_EQ(waiting->TextDesc->Key, "NoVideo.UsedUp");
    EXPECT_FALSE(waiting->TextLoading->ActiveSelf());
    EXPECT_FALSE(waiting->TextPlay->ActiveSelf());
    EXPECT_TRUE(waiting->TextOk->ActiveSelf());
    EXPECT_TRUE(waiting->PlayButton->Interactable());
    // The button offers nothing either.
    auto* button = vt::Node::Create("btnVideo")->AddComponent<BtnVideoElement>();
    button->IconAnimation = button->GetNode()->AddComponent<vt::ClipPlayer>(Clips::VideoButton());
    button->Refresh();
    EXPECT_FALSE(button->canPlay);
    EXPECT_EQ(button->IconAnimation->CurrentClip(), "idle");
    // A new day gives the videos back.
    PlayerData::Instance().AdmobVideoPlayCount = 0;
    DispatcherHelper::Instance().SendEvent(EventKey::Event_VideoStatus_Change);
    EXPECT_TRUE(waiting->canplay);
    EXPECT_EQ(waiting->TextDesc->Key, "NoVideo.Desc");
    EXPECT_TRUE(button->canPlay);
    EXPECT_EQ(button->IconAnimation->CurrentClip(), "play");
    waiting->OnClick(1);
    EXPECT_EQ(shownPlaces, std::vector<DataPlace>{DataPlace::Video_NewGamePanel});
}

// No video loads: after the wait the panel says so and its button closes it; one loading later
// still turns the button into the video's.
TEST_F(VideoTest, WaitingPanelStopsWaitingAfterAFewSeconds) {
    PlugAds(false);
    root->ShowNoVideoPanel();
    const int wait = static_cast<int>(NoVideoPanel::kWaitSeconds * 60);
    Frame(wait - 10);
    auto* waiting = OpenPanel<NoVideoPanel>("NoVideoPanel");
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->CurrentState(), NoVideoPanel::State::Loading);
    EXPECT_FALSE(waiting->PlayButton->Interactable());
    Frame(20);
    EXPECT_EQ(waiting->CurrentState(), NoVideoPanel::State::NoVideo);
    EXPECT_EQ(waiting->TextDesc->Key, "Alert.NoVideoAlert");
    EXPECT_TRUE(waiting->TextOk->ActiveSelf());
    EXPECT_FALSE(waiting->TextLoading->ActiveSelf());
    EXPECT_TRUE(waiting->PlayButton->Interactable());
    videoReady = true;
    DispatcherHelper::Instance().SendEvent(EventKey::Event_VideoStatus_Change);
    EXPECT_EQ(waiting->CurrentState(), NoVideoPanel::State::Play);
    videoReady = false;
    DispatcherHelper::Instance().SendEvent(EventKey::Event_VideoStatus_Change);
    EXPECT_EQ(waiting->CurrentState(), NoVideoPanel::State::NoVideo);
    waiting->OnClick(1);
    Frame();
    EXPECT_EQ(Open("NoVideoPanel"), nullptr);
    EXPECT_TRUE(shownPlaces.empty());

    // Where a refusal keeps the videos away, the wait ends in the privacy options instead, once.
    AppGameRoot::ServiceHooks().consentRequired = [] { return true; };
    root->ShowNoVideoPanel();
    Frame(wait + 2);
    EXPECT_EQ(Open("NoVideoPanel"), nullptr);
    vt::Node* alert = Open("CmpAlertPanel");
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->ActiveInHierarchy());
    EXPECT_TRUE(root->cmpCheck);
    root->ShowNoVideoPanel();
    Frame(wait + 2);
    EXPECT_EQ(OpenPanel<NoVideoPanel>("NoVideoPanel")->CurrentState(), NoVideoPanel::State::NoVideo);
}

TEST_F(VideoTest, WaitingPanelTurnsItsButtonOnWhenAVideoLoadsAndPlaysIt) {
    PlugAds(false);
    // With no video ready the request returns false and opens the waiting panel in place of a
    // video.
    EXPECT_FALSE(root->PlayFreeCoinVideo(DataPlace::Video_NewGamePanel));
    Frame();
    auto* waiting = OpenPanel<NoVideoPanel>("NoVideoPanel");
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->TextCoin->GetText(), "x50");
    EXPECT_FALSE(waiting->PlayButton->Interactable());
    videoReady = true;
    // The panel learns of the loaded video through this event; setting videoReady only changes
    // what the root's hook answers.
    DispatcherHelper::Instance().SendEvent(EventKey::Event_VideoStatus_Change);
    EXPECT_TRUE(waiting->PlayButton->Interactable());
    EXPECT_TRUE(waiting->TextPlay->ActiveSelf());
    EXPECT_TRUE(waiting->BreathEffect_->showEffect);
    // The hook records a place even when it turns the request down, so the list is emptied to
    // leave just the video started by the click.
    shownPlaces.clear();
    waiting->OnClick(1);
    Frame();
    EXPECT_EQ(shownPlaces, std::vector<DataPlace>{DataPlace::Video_NewGamePanel});
    EXPECT_TRUE(root->GetFreeCoin);
    EXPECT_EQ(Open("NoVideoPanel"), nullptr);
    // The back key closes it too.
    root->ShowNoVideoPanel();
    Frame();
    ASSERT_NE(Open("NoVideoPanel"), nullptr);
    engine->InjectBackKey();
    Frame(2);
    EXPECT_EQ(Open("NoVideoPanel"), nullptr);
}

TEST_F(VideoTest, ConsentAlertOpensOnceARunInPlaceOfTheWaitingPanel) {
    PlugAds(false);
    AppGameRoot::ServiceHooks().consentRequired = [] { return true; };
    EXPECT_FALSE(root->PlayFreeCoinVideo(DataPlace::Video_BuyCoin));
    Frame();
    vt::Node* alert = Open("CmpAlertPanel");
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->ActiveInHierarchy()) << "the offer is spent on an alert the player sees";
    EXPECT_EQ(Open("NoVideoPanel"), nullptr);
    EXPECT_TRUE(root->cmpCheck);
    EXPECT_FALSE(root->PlayFreeCoinVideo(DataPlace::Video_BuyCoin));
    Frame();
    EXPECT_NE(Open("NoVideoPanel"), nullptr);
}

TEST_F(VideoTest, SecondNetworkPlaysTwiceADayWhenItHasAVideo) {
    PlugAds(true);
    int second = 0;
    auto& h = AppGameRoot::ServiceHooks();
    h.secondVideoReady = [] { return true; };
    // Counts the calls and reports success each time, as the count is above zero after the
    // increment.
    h.playSecondVideo = [&](DataPlace) { return ++second > 0; };
    // The first network's allowance is used up from the start, so a yes from the limit check can
    // come from the second network alone.
    PlayerData::Instance().AdmobVideoPlayCount = 30;
    // Its videos are not held back by the daily limit of the first network.
    EXPECT_TRUE(root->CanPlayLimitVideoAd());
    EXPECT_TRUE(root->PlayVideo(DataPlace::Spin));
    EXPECT_TRUE(root->PlayVideo(DataPlace::Spin));
    EXPECT_EQ(second, 2);
    EXPECT_EQ(PlayerData::Instance().VungleRewardPlayCount, 2);
    // The second network still has a video ready, but its two plays are used, so the third goes to
    // the first network. PlayVideo does not apply the daily limit itself: it succeeds with the
    // count at 30, and callers have to ask CanPlayLimitVideoAd.
    EXPECT_TRUE(root->PlayVideo(DataPlace::Spin));
    EXPECT_EQ(second, 2);
    EXPECT_EQ(shownPlaces.size(), 1u);
    EXPECT_FALSE(root->CanPlayLimitVideoAd());
}

TEST_F(VideoTest, VideoButtonExplainsOnItsFirstFivePressesThenPlaysDirectly) {
    PlugAds(true);
    CommonSetting::Instance().VideoTipsCount = 0;
    auto* button = vt::Node::Create("btnVideo")->AddComponent<BtnVideoElement>();
    button->RedPointGo = vt::Node::Create("RedPoint", button->GetNode());
    EXPECT_TRUE(button->canPlay);
    EXPECT_TRUE(button->RedPointGo->ActiveSelf());
    // A video is ready on all five presses, yet each opens the waiting panel and starts nothing.
    // The panel is closed after every press, so the next check cannot be met by an old one.
    for (int press = 1; press <= 5; ++press) {
        button->OnClick();
        Frame();
        EXPECT_NE(Open("NoVideoPanel"), nullptr) << press;
        EXPECT_TRUE(shownPlaces.empty()) << press;
        EXPECT_EQ(CommonSetting::Instance().VideoTipsCount, press);
        CloseNoVideo();
    }
    // With five explanations given, the sixth press starts the video directly and leaves the count
    // at 5.
    button->OnClick();
    Frame();
    EXPECT_EQ(Open("NoVideoPanel"), nullptr);
    EXPECT_EQ(shownPlaces, std::vector<DataPlace>{DataPlace::Video_NewGamePanel});
    EXPECT_EQ(CommonSetting::Instance().VideoTipsCount, 5);
    // Without a video it explains again, and the consent question keeps it lit.
    videoReady = false;
    // No status event is sent after videoReady changes, so the button is refreshed by hand.
    button->Refresh();
    EXPECT_FALSE(button->RedPointGo->ActiveSelf());
    button->OnClick();
    Frame();
    EXPECT_NE(Open("NoVideoPanel"), nullptr);
    AppGameRoot::ServiceHooks().consentRequired = [] { return true; };
    button->Refresh();
    // There is still no video; the pending consent question alone makes the button playable.
    EXPECT_TRUE(button->canPlay);
}

}  // namespace
}  // namespace vantile

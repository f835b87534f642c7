// The ads over the simulated network, on the real table: what loads when, which interstitial a
// new deal shows, the banner for panels, the rewarded-video flow and its events, and that nothing
// is requested before consent allows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <stdlib.h>

#include "ads/AdManager.h"
#include "ads/AdNetwork.h"
#include "ads/AdServices.h"
#include "ads/AdmobHelper.h"
#include "ads/CmpAlertPanel.h"
#include "ads/ConsentForm.h"
#include "ads/ConsentInformation.h"
#include "app/AppConfig.h"
#include "app/AppGameRoot.h"
#include "app/DispatcherHelper.h"
#include "app/PlatformSdk.h"
#include "app/PlayerData.h"
#include "device/AppGameHelper.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "table/NewGamePanel.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

namespace vantile {
namespace {

// A region where no consent form is asked, once the consent component knows regions.
void NoConsentRegion() {
    // The setting is looked up by name first, so the override is made only where the configuration
    // has a ConsentRegion entry; elsewhere the function does nothing.
    const auto names = AppConfig::Names();
    if (std::find(names.begin(), names.end(), "ConsentRegion") != names.end())
        AppConfig::Override("ConsentRegion", "other");
}

// The ad network's pictures, drawn once and registered with each engine.
void UploadAdArt() {
    // The lambda runs on the first call only. The static pointer then keeps the generator and its
    // bitmaps alive for the rest of the process, so later tests pay for the registration below but
    // not for the drawing.
    static const std::unique_ptr<look::LookGenerator> art = [] {
        look::LookGenerator::Options o;
        o.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
        o.filter = [](const look::SpriteEntry& e) { return e.directory == look::kAds; };
        // Registration is left to the loop below, which has to run again for each new engine. The
        // bitmaps must be kept for the same reason: later calls read them from the generator long
        // after BuildAll.
        o.registerSprites = false;
        o.keepBitmaps = true;
        auto g = std::make_unique<look::LookGenerator>(std::move(o));
        g->BuildAll();
        return g;
    }();
    for (const auto& [key, bitmap] : art->Bitmaps()) {
        // The sprite name is the part of the key after its last slash. A key without a slash is
        // used whole, because npos + 1 wraps to 0.
        const look::SpriteEntry* e = look::FindSprite(look::kAds, key.substr(key.rfind('/') + 1));
        // The entry gives its border in units while the registry is handed pixels: a border of 0.2
        // at 100 pixels per unit becomes 20, used for all four sides.
        const float b = e->border * e->pixelsPerUnit;
        vt::SpriteRegistry::Instance().Add(e->directory, e->name, bitmap, e->pixelsPerUnit,
                                           vt::SpriteBorder{b, b, b, b});
    }
}

// Fixture with the real table, the simulated network and a consent store in a temporary folder.
// The ads are installed but not started: a test first sets its overrides and listeners and then
// calls Start or helper->InitStart. Much of the state behind it is process-wide, so the
// constructor and the destructor both reset it.
class Ads : public testsupport::TableFixture {
protected:
    // With `art`, the table's and the ads' pictures are drawn first (screenshots).
    explicit Ads(int width = 720, int height = 1280, bool art = false)
        : TableFixture(width, height, true, false) {
        // The pictures are registered before Build, so they are already there when the table is
        // put together.
        if (art) {
            testsupport::UploadTableArt();
            UploadAdArt();
        }
        Build();
        // The consent values of a fresh install: a default-preferences store of this test's own.
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-ads-XXXXXX").string();
        // mkdtemp replaces the six X in place and creates the folder, so tests running side by
        // side never share consent values.
        consentDir = ::mkdtemp(pattern.data());
        AndroidPackageManager::OpenDefaultPreferences(
            (consentDir / "app.vantile.cards_preferences").string());
        // The order matters. Clearing the overrides after NoConsentRegion would drop the region
        // again, and the consent, manager and helper state is reset only once the region is set,
        // so that whatever is created next starts under this configuration.
        AppConfig::ResetOverrides();
        NoConsentRegion();
        ConsentInformation::ResetInstance();
        AdManager::ResetInstance();
        AdmobHelper::ResetStatics();
        InstallAdServices();
        helper = &AdmobHelper::Create();
        network = AdNetwork::Instance();
        SettleStart();
    }
    // Undoes the process-wide state in the hooks, the back key check, the overrides and the
    // singletons, so that nothing leads from the next test into objects of this one. The
    // preferences are closed before their folder is deleted, and the error_code overload keeps a
    // failed delete from throwing out of the destructor.
    ~Ads() override {
        testsupport::ForgetTableArt();
        AdManager::ResetInstance();
        ConsentInformation::ResetInstance();
        AdmobHelper::ResetStatics();
        AppConfig::ResetOverrides();
        BackKeyManager::SetAdVisibleCheck(nullptr);
        AppGameRoot::ServiceHooks() = {};
        AndroidPackageManager::CloseDefaultPreferences();
        std::error_code ec;
        std::filesystem::remove_all(consentDir, ec);
    }
    // Starts the ads and waits until every slot has loaded.
    void Start() {
        // The extra 0.2 s carries the clock past the load time, so the answers have arrived on
        // return. With AdFillRate at 0 those answers are failures, and Start returns with empty
        // slots.
        helper->InitStart();
        Seconds(AppConfig::AdLoadSeconds() + 0.2f);
    }
    // Dereferences the instance unchecked. It is null until the ads have started, so call this
    // only after a start that consent allowed.
    AdManager& Manager() { return *AdManager::Instance(); }
    vt::Node* Overlay(const std::string& path) const { return network->Overlay()->Find(path); }
    // A missing node and an inactive one both give false, so an EXPECT_FALSE on this does not tell
    // whether the path exists. Check a new path with a positive expectation somewhere too.
    bool Visible(const std::string& path) const {
        vt::Node* n = Overlay(path);
        return n && n->ActiveInHierarchy();
    }
    // Lays the canvases out before taking the pixel position, since a node shown or moved in this
    // frame may not have its final place yet. A failed ASSERT here leaves only this helper; the
    // calling test goes on.
    void Press(const std::string& path) {
        vt::Node* n = Overlay(path);
        ASSERT_TRUE(n && n->ActiveInHierarchy()) << path;
        vt::UiSystem::LayoutRootCanvases();
        Tap(PixelOf(n));
    }
    // Closes the interstitial on screen with its button, once it appears.
    void CloseInterstitial() {
        // Advances the clock by the whole delay plus 0.1 s on each call, even if the button is
        // already up. Tests that count seconds have to include this.
        Seconds(AdNetwork::kInterstitialCloseDelay + 0.1f);
        Press("Interstitial/BtnClose");
    }
    // Records the events of a key.
    std::vector<VideoRewardData> rewards;
    // Number of Event_VideoStatus_Change events since Listen was called.
    int videoStatus = 0;
    // Call this before Start when the first load matters: a status change raised before the
    // subscription is not counted.
    void Listen() {
        rewardSub = DispatcherHelper::Instance().Subscribe(EventKey::Event_Video_Reward,
                                                           EventHandler(this, &Ads::OnReward));
        statusSub = DispatcherHelper::Instance().Subscribe(EventKey::Event_VideoStatus_Change,
                                                           EventHandler(this, &Ads::OnStatus));
    }
    void OnReward(IEventData* d) {
        // Stores a copy, so the tests can look at the reward after the event is over. Data of
        // another type, or null, is passed over because the cast then gives null.
        if (auto* r = dynamic_cast<VideoRewardData*>(d)) rewards.push_back(*r);
    }
    void OnStatus(IEventData*) { ++videoStatus; }

    std::filesystem::path consentDir;
    AdmobHelper* helper = nullptr;
    AdNetwork* network = nullptr;
    // Members rather than locals of Listen, because the handlers are needed for the rest of the
    // test.
    vt::Subscription rewardSub, statusSub;
};

// The order of the checks follows the start: first the network's own state, then one request per
// slot, then what is ready. The banner is loaded like the others but must not be on screen.
TEST_F(Ads, StartLoadsEverySlotOnceAndKeepsTheBannerHiddenUntilAPanelAsks) {
    Listen();
    Start();
    EXPECT_TRUE(helper->initadmob);
    EXPECT_TRUE(network->Initialized());
    EXPECT_TRUE(network->RaisesEventsOnMainThread());
    EXPECT_FALSE(network->ApplicationMuted()) << "the game's sound is on";
    EXPECT_EQ(network->RequestCount(AdFormat::Banner), 1);
    EXPECT_EQ(network->RequestCount(AdFormat::Interstitial), 2) << "the standard and the preferred slot";
    EXPECT_EQ(network->RequestCount(AdFormat::Rewarded), 1);
    EXPECT_TRUE(helper->IsReady(AdType::Banner));
    EXPECT_TRUE(helper->IsReady(AdType::Fullscreen));
    EXPECT_TRUE(helper->IsReady(AdType::Video));
    EXPECT_FALSE(helper->IsReady(AdType::Custom));
    EXPECT_TRUE(helper->fullAd && helper->fullAd->CanShowAd());
    EXPECT_EQ(videoStatus, 1) << "one Event_VideoStatus_Change for the loaded video";
    EXPECT_FALSE(Visible("Banner"));
    EXPECT_FALSE(Manager().IsBannerVisible());

    // A second start creates nothing new and loads nothing more.
    helper->InitStart();
    Seconds(1.5f);
    // Still the four of the first start: one banner, two interstitials and one rewarded video.
    EXPECT_EQ(network->RequestCount(), 4);
}

// Uses InterstitialAd directly, without the helper or its manager, to fix the timing of the
// network: answers come in a later frame, never inside the call that asked. The callbacks write to
// locals by reference, so each awaited answer has to arrive before the test returns.
TEST_F(Ads, TheNetworkAnswersInAFrameAfterTheLoadTimeAndTellsEveryStepOfAShow) {
    AppConfig::Override("AdLoadSeconds", "0.5");
    // Not started: the load fails, in a later frame.
    std::string error;
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::Load("unit", [&](std::shared_ptr<InterstitialAd> a, const AdError* e) {
        ad = a;
        error = e ? e->message : "";
    });
    EXPECT_TRUE(error.empty() && !ad) << "nothing answers inside the call";
    Frame();
    EXPECT_NE(error, "");
    EXPECT_FALSE(ad);

    bool started = false;
    network->Initialize([&] { started = true; });
    EXPECT_FALSE(started);
    Frame();
    EXPECT_TRUE(started);
    error.clear();
    InterstitialAd::Load("unit", [&](std::shared_ptr<InterstitialAd> a, const AdError* e) {
        ad = a;
        error = e ? e->message : "";
    });
    // Brackets the load time of 0.5 s: at 0.45 s there must be no ad yet, at 0.55 s there must be
    // one.
    Seconds(0.45f);
    EXPECT_FALSE(ad) << "before the load time";
    Seconds(0.1f);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->UnitId(), "unit");

    std::vector<std::string> told;
    ad->callbacks.opened = [&] { told.push_back("opened"); };
    ad->callbacks.impression = [&] { told.push_back("impression"); };
    ad->callbacks.clicked = [&] { told.push_back("clicked"); };
    ad->callbacks.closed = [&] { told.push_back("closed"); };
    ad->callbacks.failedToShow = [&](const AdError&) { told.push_back("failed"); };
    ASSERT_TRUE(ad->CanShowAd());
    ad->Show();
    Press("Interstitial/Picture/BtnAd");
    CloseInterstitial();
    EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
    // Showing a used ad reports through failedToShow instead of opening anything. The frame after
    // it lets that report arrive, which is why "failed" ends the list.
    ad->Show();
    Frame();
    EXPECT_EQ(told, (std::vector<std::string>{"opened", "impression", "clicked", "closed", "failed"}));
    EXPECT_FALSE(network->FullScreenShown());
}

TEST_F(Ads, TheAdSoundIsMutedAtStartWhenTheGameSoundIsOff) {
    // A clip of 64 zero samples is enough, since only the play count is looked at.
    vt::Audio::Instance().Add("ad_jingle", std::vector<int16_t>(64), 22050);
    // Set before Start, because the mute state is taken from the game's sound setting when the
    // network is started.
    CommonSetting::Instance().IsSound = false;
    Start();
    EXPECT_TRUE(network->ApplicationMuted());
    ASSERT_TRUE(helper->ShowRewardAdVideo(DataPlace::Game));
    EXPECT_EQ(vt::Audio::Instance().PlayCount("ad_jingle"), 0) << "the video plays silent";
    // Only the moment of the start counts.
    CommonSetting::Instance().IsSound = true;
    // Runs the start routine once more with the sound on, and the network stays muted.
    helper->InitAdmobMobileAds();
    EXPECT_TRUE(network->ApplicationMuted());
}

TEST_F(Ads, NothingIsRequestedBeforeConsentAllowsAds) {
    // Before the start: no wrapper, nothing to show, nothing asked of the network.
    helper->LoadLevelCheck(true);
    EXPECT_FALSE(helper->ShowFullAd("early"));
    EXPECT_FALSE(helper->ShowRewardAdVideo(DataPlace::Game));
    // The second call is deliberate. Two unsuccessful requests in a row normally start a reload,
    // and this shows that even that asks the network for nothing before consent.
    EXPECT_FALSE(helper->ShowRewardAdVideo(DataPlace::Game));
    Seconds(1.5f);
    EXPECT_EQ(network->RequestCount(), 0);
    EXPECT_FALSE(helper->initadmob) << "the network is not even started";
    EXPECT_EQ(AdManager::Instance(), nullptr);

    Start();
    const int afterConsent = network->RequestCount();
    EXPECT_EQ(afterConsent, 4);

    // With the stored consent cleared, every trigger is refused until the check runs again.
    helper->ResetConsentInformation();
    // Makes sure the reset took effect; otherwise the unchanged request count below would prove
    // nothing about consent.
    ASSERT_FALSE(ConsentInformation::Instance().CanRequestAds());
    helper->LoadAllAds();
    helper->LoadLevelCheck(true);
    // A loaded ad may still be shown; its close asks for no other.
    EXPECT_TRUE(helper->ShowFullAd("shown from the loaded slot"));
    CloseInterstitial();
    // One short of the two misses that start a reload. The loaded video is still shown, but
    // neither the raised count nor the early close may lead to a request while consent is missing.
    helper->rewardAdRetry = 1;
    EXPECT_TRUE(helper->ShowRewardAdVideo(DataPlace::Game));
    Press("Rewarded/BtnSkip");
    Seconds(1.5f);
    EXPECT_EQ(network->RequestCount(), afterConsent);

    helper->InitializeGoogleMobileAdsConsent();
    helper->LoadAllAds();
    Seconds(1.5f);
    // Only "more than before" is asked, as the number of new requests depends on which slots are
    // empty by now.
    EXPECT_GT(network->RequestCount(), afterConsent);
}

TEST_F(Ads, TheConsentResultStartsTheAdsOnlyWhenAllowed) {
    // The check itself: no form in this region, the network starts and every slot loads.
    helper->InitStart();
    // Checked without a frame in between: in this region the consent result comes within
    // InitStart, and the four requests are made there as well. Only their answers take the load
    // time.
    EXPECT_TRUE(helper->initadmob);
    EXPECT_EQ(network->RequestCount(), 4);
    Seconds(AppConfig::AdLoadSeconds() + 0.2f);

    // Where no consent applies there are no privacy options: the form fails, logged, and
    // nothing is asked for again.
    helper->ShowPrivacyOptionsForm();
    EXPECT_EQ(network->RequestCount(), 4);
}

// A region that asks for consent, with the real consent component, its form on screen and the
// default preferences on disk.
class AdsWithConsent : public Ads {
protected:
    // The base constructor has already set the region to "other", so it is overridden here and the
    // consent instance is dropped again; one created earlier would belong to the old region. The
    // templates are registered before a test can open the form or the alert.
    AdsWithConsent() {
        ConsentForm::RegisterTemplate();
        CmpAlertPanel::RegisterTemplate();
        AppConfig::Override("ConsentRegion", "EEA");
        ConsentInformation::ResetInstance();
    }
    // Runs before the base destructor, so the form host and the alert's action are let go while
    // the engine and the helper still exist.
    ~AdsWithConsent() override {
        ConsentFormHost::Forget();
        CmpAlertPanel::SetShowFormAction(nullptr);
    }
    // Presses a button of the consent form (below ConsentForm/Frame).
    void Answer(const std::string& button) {
        // Two frames give the form time to open after the call that asked for it. The button path
        // starts below Frame, for example "Main/BtnRejectAll" on the first page or
        // "Manage/BtnAcceptAll" on the page of choices. An answer has to close the form within one
        // frame.
        Frame(2);
        ConsentForm* form = ConsentForm::Current();
        ASSERT_NE(form, nullptr);
        vt::Node* n = form->GetNode()->Find("Frame/" + button);
        ASSERT_TRUE(n && n->ActiveInHierarchy()) << button;
        vt::UiSystem::LayoutRootCanvases();
        Tap(PixelOf(n));
        Frame();
        EXPECT_EQ(ConsentForm::Current(), nullptr);
    }
};

// Reject all: no ad is ever requested, so no video can play; past nine games the player is
// offered the privacy options, and choosing them there brings every slot in.
TEST_F(AdsWithConsent, RejectAllGivesNoAdsAndPastNineGamesOffersThePrivacyOptions) {
    // A consent result with an error before any answer: nothing starts.
    helper->ConsentCallBack("the consent server did not answer");
    Seconds(1.5f);
    EXPECT_FALSE(helper->initadmob);

    helper->InitStart();
    Answer("Main/BtnRejectAll");
    Seconds(AppConfig::AdLoadSeconds() + 0.5f);
    EXPECT_FALSE(ConsentInformation::Instance().CanRequestAds());
    EXPECT_FALSE(helper->initadmob);
    EXPECT_FALSE(helper->ShowFullAd("test"));
    // Asked twice, since the second miss in a row is the one that would start a reload.
    EXPECT_FALSE(helper->ShowRewardAdVideo(DataPlace::Video_NewGamePanel));
    EXPECT_FALSE(helper->ShowRewardAdVideo(DataPlace::Video_NewGamePanel));
    Seconds(1.5f);
    // After a refusal there may be no network object at all, which counts as no requests.
    EXPECT_EQ(network ? network->RequestCount() : 0, 0) << "a show asks for nothing without consent";
    EXPECT_EQ(AndroidPackageManager::GetSpecialFeaturesOptIns(), "0");

    struct Case {
        int played;
        const char* optIns;
        bool offered;
    };
    // Each case differs from the offered one in a single point: nine games are not enough where
    // ten are, "00" does not match because the whole text is compared with "0", and "1" means the
    // player has opted in.
    for (const Case& c :
         {Case{9, "0", false}, Case{10, "0", true}, Case{10, "00", false}, Case{10, "1", false}}) {
        PlayerData::Instance().TotalPlayCount = c.played;
        helper->IABTCF_SpecialFeaturesOptIns = c.optIns;
        EXPECT_EQ(helper->CmpCheck(), c.offered) << c.played << " games, opt-ins " << c.optIns;
    }
    // The last case left "1" in the field, with which the check gives false. That it gives true
    // afterwards shows that the stored value was read back.
    helper->GetCmpStatus();  // reads the stored "0" again
    EXPECT_TRUE(helper->CmpCheck());

    // The root offers it once a run; the alert's options button opens the form again.
    AppGameRoot& root = AppGameRoot::Create();
    EXPECT_TRUE(root.CmpCheck());
    // With this flag set the root no longer offers the options, although the helper's conditions
    // still hold.
    root.cmpCheck = true;
    EXPECT_FALSE(root.CmpCheck());
    // Held weakly, because the panel can be destroyed while the test goes on.
    vt::Weak<CmpAlertPanel> alert = CmpAlertPanel::Open();
    ASSERT_TRUE(alert.Get());
    Frame(2);
    vt::Node* options = alert->GetNode()->Find("Frame/ButtonOptions");
    ASSERT_TRUE(options && options->ActiveInHierarchy());
    vt::UiSystem::LayoutRootCanvases();
    Tap(PixelOf(options));
    Answer("Manage/BtnAcceptAll");  // the privacy options open on the choices made before
    EXPECT_TRUE(ConsentInformation::Instance().CanRequestAds());
    EXPECT_EQ(helper->IABTCF_SpecialFeaturesOptIns, "1");
    // Fetched again, since the fixture took its pointer before the ads had been started.
    network = AdNetwork::Instance();
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->RequestCount(AdFormat::Banner), 1);
    EXPECT_EQ(network->RequestCount(AdFormat::Interstitial), 2);
    EXPECT_EQ(network->RequestCount(AdFormat::Rewarded), 1);
    // The requests above are made at once, but the video is ready only after the load time. A
    // ready slot in turn ends the offer of the privacy options.
    Seconds(AppConfig::AdLoadSeconds() + 0.2f);
    EXPECT_TRUE(helper->RewardAdHasReady());
    EXPECT_FALSE(helper->CmpCheck()) << "an ad is ready";
}

// A returning player who accepted earlier gets ads without a form.
TEST_F(AdsWithConsent, AnEarlierAcceptStartsTheAdsWithoutAForm) {
    ConsentInformation::Instance().SaveChoice(ConsentInformation::Choice::AcceptAll());
    // Drops the live object, so the accepted choice has to come back from the stored preferences,
    // as it would in a new run of the game.
    ConsentInformation::ResetInstance();
    helper->InitStart();
    EXPECT_TRUE(helper->initadmob);
    Frame(2);
    EXPECT_EQ(ConsentForm::Current(), nullptr);
    Seconds(AppConfig::AdLoadSeconds() + 0.2f);
    EXPECT_TRUE(helper->RewardAdHasReady());
}

// Deals started from the new-game menu with a number of games played: how many show an
// interstitial out of 40, the rest play the deal sound instead.
struct Pacing {
    int played;
    // Both bounds are inclusive, out of 40 deals.
    int minShown, maxShown;
};

class AdsPacing : public Ads, public ::testing::WithParamInterface<Pacing> {};

// The waits inside the loop take loading out of the question: each deal finds its slots filled
// again, so only the pacing rule decides whether an interstitial comes.
TEST_P(AdsPacing, NewDealsShowAnInterstitialAboutOneInTwoFromFiveGamesPlayed) {
    Start();
    PlayerData::Instance().TotalPlayCount = GetParam().played;
    int shown = 0, sounds = 0;
    for (int i = 0; i < 40; ++i) {
        // Clears the record so that the count below belongs to this deal alone and not to an
        // earlier one.
        vt::Audio::Instance().ClearRecord();
        table->StartNewRandomGame();
        // Read before the frame, as the sound is played within the call that starts the deal.
        const bool dealSound = vt::Audio::Instance().PlayCount("deal") > 0;
        Frame();
        if (network->FullScreenShown()) {
            ++shown;
            EXPECT_FALSE(dealSound) << "an interstitial replaces the deal sound";
            CloseInterstitial();
            Seconds(AppConfig::AdLoadSeconds() + 0.2f);  // the closed slot loads again
        } else {
            ++sounds;
            EXPECT_TRUE(dealSound);
        }
        // An interstitial left open would be counted again for the next deal, so the test stops
        // here instead.
        ASSERT_FALSE(network->FullScreenShown());
    }
    EXPECT_GE(shown, GetParam().minShown);
    EXPECT_LE(shown, GetParam().maxShown);
    EXPECT_EQ(shown + sounds, 40);
}

// One in two of 40 deals is 20 on average, and 12 to 28 leaves 8 on either side, about two and a
// half standard deviations (the root of 40 × 0.5 × 0.5 is 3.2). With four games played the rule is
// strict: not a single one.
INSTANTIATE_TEST_SUITE_P(GamesPlayed, AdsPacing,
                         ::testing::Values(Pacing{4, 0, 0}, Pacing{5, 12, 28}, Pacing{6, 12, 28}),
                         [](const auto& p) { return std::to_string(p.param.played) + "Played"; });

TEST_F(Ads, ThePreferredSlotGoesFirstAndTheStandardOneStandsInWhileItReloads) {
    Start();
    // Sends the events to analytics.jsonl in the test's store folder, which is read at the end,
    // after the shutdown.
    PlatformSdk::Instance().Init(store.Dir());
    // The preferred one: "Ad-pop" on closing, and it loads again.
    ASSERT_TRUE(helper->ShowFullAd("first"));
    // The two slots are tracked in different places: IsFullVisible and _fullScreenLoaded belong to
    // the standard one, helper->fullAd is the preferred one. The first show therefore leaves the
    // standard slot loaded and its flag down.
    EXPECT_FALSE(AdmobHelper::IsFullVisible()) << "the standard slot's flag stays down";
    EXPECT_TRUE(Manager()._fullScreenLoaded);
    CloseInterstitial();
    EXPECT_FALSE(helper->fullAd && helper->fullAd->CanShowAd()) << "reloading";

    // Meanwhile the standard one is shown, and the preferred one is asked for again (this time
    // with nothing to fill either slot).
    AppConfig::Override("AdFillRate", "0");
    // Taken after the preferred slot's reload was requested, so that one is not in the counts
    // below. From here the second show adds 1 for the preferred slot, closing the standard one
    // adds 1, and the third call adds 2 for both.
    const int before = network->RequestCount(AdFormat::Interstitial);
    ASSERT_TRUE(helper->ShowFullAd("second"));
    EXPECT_TRUE(AdmobHelper::IsFullVisible());
    EXPECT_EQ(network->RequestCount(AdFormat::Interstitial), before + 1);
    CloseInterstitial();
    EXPECT_FALSE(AdmobHelper::IsFullVisible());
    EXPECT_FALSE(Manager()._fullScreenLoaded);
    EXPECT_EQ(network->RequestCount(AdFormat::Interstitial), before + 2)
        << "the closed standard slot reloads";
    Seconds(AppConfig::AdLoadSeconds() + 0.2f);

    // Neither ready: nothing shown; both slots are asked for, the standard one without showing.
    AppConfig::Override("AdFillRate", "1");
    EXPECT_FALSE(helper->ShowFullAd("third"));
    EXPECT_EQ(network->RequestCount(AdFormat::Interstitial), before + 4);
    Seconds(AppConfig::AdLoadSeconds() + 0.2f);
    // The loads started by the failed third call only fill the slots. An interstitial must not pop
    // up later, when the player is already in the middle of a deal.
    EXPECT_FALSE(network->FullScreenShown());
    EXPECT_TRUE(Manager()._fullScreenLoaded);
    EXPECT_TRUE(helper->fullAd && helper->fullAd->CanShowAd());
    PlatformSdk::Instance().Shutdown();

    std::ifstream in(store.Dir() + "/analytics.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    const std::string events = text.str();
    size_t pops = 0;
    // Searching on from at + 1 finds each occurrence once, and the quotes keep longer names that
    // merely contain the text out of the count. Two interstitials were closed, but only one event
    // may be there.
    for (size_t at = events.find("\"Ad-pop\""); at != std::string::npos;
         at = events.find("\"Ad-pop\"", at + 1))
        ++pops;
    EXPECT_EQ(pops, 1u) << "only the preferred slot's close is reported:\n" << events;
}

TEST_F(Ads, TheInterstitialTakesEveryPressAndTheBackKeyAndClosesOnlyAfterTwoSeconds) {
    Start();
    ASSERT_TRUE(helper->ShowFullAd("input"));
    ASSERT_TRUE(Visible("Interstitial"));
    EXPECT_FALSE(Visible("Interstitial/BtnClose"));
    // A press on the table lands on the overlay.
    vt::UiSystem::LayoutRootCanvases();
    ASSERT_TRUE(table->View().btnHint);
    // Asks what a press at the hint button's place would hit. The answer has to be a graphic below
    // the network's overlay, otherwise presses would reach the table through the advertisement.
    vt::Graphic* hit = vt::UiSystem::Raycast(PixelOf(table->View().btnHint->GetNode()));
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->GetNode()->IsChildOf(network->Overlay()));
    // The back key is ignored while it is up.
    int backs = 0;
    // Returns false for a press it has not handled; here it only counts the calls that get
    // through.
    BackKeySubscription key = BackKeyManager::Init().Subscribe("AdTest", [&backs](const std::string&) {
        ++backs;
        return false;
    });
    engine->InjectBackKey();
    Frame(2);
    EXPECT_EQ(backs, 0);
    // Closing from code obeys the same delay as the button, so the call has no effect this early.
    network->CloseFullScreen();
    EXPECT_TRUE(network->FullScreenShown()) << "no close before its button shows";
    // Together with the next wait this brackets the delay of 2 s: the button is still hidden after
    // about 1.8 s and there after about 2.1 s.
    Seconds(1.8f);
    EXPECT_FALSE(Visible("Interstitial/BtnClose"));
    Seconds(0.3f);
    EXPECT_TRUE(Visible("Interstitial/BtnClose"));
    Press("Interstitial/BtnClose");
    EXPECT_FALSE(network->FullScreenShown());
    EXPECT_FALSE(Visible("Interstitial"));
    engine->InjectBackKey();
    Frame(2);
    // Exactly one: the key pressed during the advertisement was dropped, not kept for later.
    EXPECT_EQ(backs, 1) << "the back key works again";
}

// The count runs 0, 1, then back to 0 with one reload at the second miss, then 1 again without a
// request. A single miss never loads anything by itself.
TEST_F(Ads, TwoUnsuccessfulVideoRequestsStartOneReloadAndAShowResetsTheCount) {
    AppConfig::Override("AdFillRate", "0");
    Start();
    ASSERT_FALSE(helper->RewardAdHasReady());
    const int loads = network->RequestCount(AdFormat::Rewarded);
    EXPECT_FALSE(helper->ShowRewardAdVideo(DataPlace::Game));
    EXPECT_EQ(helper->rewardAdRetry, 1);
    EXPECT_EQ(network->RequestCount(AdFormat::Rewarded), loads);
    EXPECT_FALSE(helper->ShowRewardAdVideo(DataPlace::Game));
    EXPECT_EQ(helper->rewardAdRetry, 0);
    EXPECT_EQ(network->RequestCount(AdFormat::Rewarded), loads + 1);
    EXPECT_FALSE(helper->ShowRewardAdVideo(DataPlace::Game));
    EXPECT_EQ(network->RequestCount(AdFormat::Rewarded), loads + 1);

    // Filled again: a show resets the count.
    ASSERT_EQ(helper->rewardAdRetry, 1);
    AppConfig::Override("AdFillRate", "1");
    // Asks for the video directly, as the count of 1 would not start a load. The count stays at 1
    // until the show succeeds and sets it to 0.
    helper->RequestRewardAd();
    Seconds(AppConfig::AdLoadSeconds() + 0.2f);
    ASSERT_TRUE(helper->ShowRewardAdVideo(DataPlace::Game));
    EXPECT_EQ(helper->rewardAdRetry, 0);
}

TEST_F(Ads, AVideoPlayedToTheEndPaysItsPlaceAndOneClosedEarlyPaysNothingBothReload) {
    vt::Audio::Instance().Add("ad_jingle", std::vector<int16_t>(64), 22050);
    Listen();
    Start();
    const int loads = network->RequestCount(AdFormat::Rewarded);
    ASSERT_TRUE(helper->ShowRewardAdVideo(DataPlace::Spin));
    EXPECT_EQ(vt::Audio::Instance().PlayCount("ad_jingle"), 1) << "with the game's sound on";
    EXPECT_TRUE(Visible("Rewarded/BtnSkip"));
    EXPECT_FALSE(Visible("Rewarded/BtnClose"));
    // The countdown lasts 5 s: after 4.8 s nothing is paid, after 5.1 s the reward is there. It
    // comes with the end of the countdown, before the close button is pressed.
    Seconds(4.8f);
    EXPECT_TRUE(rewards.empty()) << "the countdown is not over";
    EXPECT_GT(network->RewardedSecondsLeft(), 0.f);
    Seconds(0.3f);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].Place, DataPlace::Spin);
    EXPECT_EQ(rewards[0].Source, 0);
    EXPECT_TRUE(Visible("Rewarded/BtnClose"));
    EXPECT_FALSE(Visible("Rewarded/BtnSkip"));
    Press("Rewarded/BtnClose");
    EXPECT_EQ(network->RequestCount(AdFormat::Rewarded), loads + 1) << "the next video is asked for";
    EXPECT_FALSE(Manager()._videoAdLoadad);
    Seconds(AppConfig::AdLoadSeconds() + 0.2f);
    // One change for the video loaded at the start and one for the reload after the close.
    EXPECT_EQ(videoStatus, 2);

    ASSERT_TRUE(helper->ShowRewardAdVideo(DataPlace::Game));
    Seconds(2);
    Press("Rewarded/BtnSkip");
    // Runs to 7 s after the show, well past the countdown, so a video that went on counting after
    // the skip would be caught. The time also covers the reload checked below.
    Seconds(5);
    EXPECT_EQ(rewards.size(), 1u) << "closed early: no reward";
    EXPECT_EQ(network->RequestCount(AdFormat::Rewarded), loads + 2);
    EXPECT_TRUE(helper->RewardAdHasReady());
}

TEST_F(Ads, FailedLoadsAreSilentAndWaitForTheNextTrigger) {
    AppConfig::Override("AdFillRate", "0");
    Start();
    EXPECT_TRUE(helper->initadmob);
    EXPECT_FALSE(helper->IsReady(AdType::Banner));
    EXPECT_FALSE(helper->IsReady(AdType::Fullscreen));
    EXPECT_FALSE(helper->RewardAdHasReady());
    EXPECT_EQ(helper->fullAd, nullptr);
    const int requests = network->RequestCount();
    Seconds(10);
    EXPECT_EQ(network->RequestCount(), requests) << "nothing retries on its own";
    // A show request starts loads but shows nothing; a failed banner stays hidden.
    EXPECT_FALSE(helper->ShowFullAd("nofill"));
    helper->LoadLevelCheck(true);
    Seconds(AppConfig::AdLoadSeconds() + 0.2f);
    EXPECT_FALSE(network->FullScreenShown());
    EXPECT_FALSE(Visible("Banner"));
    EXPECT_FALSE(Manager()._bannerVisible) << "the failed banner is hidden";
    // Two for the interstitial slots that ShowFullAd found empty and one for the banner. The
    // rewarded slot is not touched by either call.
    EXPECT_EQ(network->RequestCount(), requests + 3);
}

TEST_F(Ads, LoadLevelCheckRequestsShowsAndHidesTheBanner) {
    Start();
    const int banners = network->RequestCount(AdFormat::Banner);
    helper->LoadLevelCheck(true);
    // A new banner is requested although the one from the start is already loaded.
    EXPECT_EQ(network->RequestCount(AdFormat::Banner), banners + 1);
    // _bannerVisible records that a panel wants the banner, while the node appears only once the
    // new one has loaded. The two differ during the load.
    EXPECT_TRUE(Manager()._bannerVisible);
    EXPECT_FALSE(Visible("Banner")) << "the new one is still loading";
    Seconds(AppConfig::AdLoadSeconds() + 0.2f);
    EXPECT_TRUE(Visible("Banner"));
    EXPECT_TRUE(Manager().IsBannerVisible());
    // Along the bottom edge, the full width.
    vt::UiSystem::LayoutRootCanvases();
    vt::Node* banner = Overlay("Banner");
    const vt::Vec2 size = banner->Size();
    EXPECT_NEAR(size.x, 720, 1);
    // The offset is taken from the node's own origin, which lies at the middle of its bottom edge:
    // half of 720 to the left of x = 360 gives 0. Pixel rows count downwards, so the bottom of the
    // screen is 1280.
    const vt::Vec2 bottomLeft = PixelOf(banner, {-size.x / 2, 0});
    EXPECT_NEAR(bottomLeft.x, 0, 1);
    EXPECT_NEAR(bottomLeft.y, 1280, 1);
    helper->LoadLevelCheck(false);
    EXPECT_FALSE(Visible("Banner"));
    EXPECT_FALSE(Manager().IsBannerVisible());
    // A deal hides it too, through the table.
    helper->LoadLevelCheck(true);
    Seconds(AppConfig::AdLoadSeconds() + 0.2f);
    ASSERT_TRUE(Visible("Banner"));
    table->StartNewRandomGame();
    // Checked without a frame in between: the deal hides the banner within the call.
    EXPECT_FALSE(Visible("Banner"));
}

TEST_F(Ads, TheRootsHooksReachTheAds) {
    Start();
    auto& hooks = AppGameRoot::ServiceHooks();
    ASSERT_TRUE(hooks.rewardVideoReady && hooks.showRewardVideo && hooks.consentRequired);
    EXPECT_TRUE(hooks.rewardVideoReady());
    EXPECT_FALSE(hooks.consentRequired()) << "the placeholder consent needs no privacy options";
    EXPECT_TRUE(hooks.showRewardVideo(DataPlace::Sign));
    EXPECT_EQ(helper->lastPlace, DataPlace::Sign);
    // The show above used up the loaded video, so the hook reports none until the next one has
    // loaded.
    EXPECT_FALSE(hooks.rewardVideoReady());
}

TEST_F(Ads, CmpCheckAsksForMoreThanNineGamesAndNoReadySlot) {
    AppConfig::Override("AdFillRate", "0");
    Start();
    PlayerData::Instance().TotalPlayCount = 10;
    // The placeholder consent never requires the privacy options; the value alone is not enough.
    helper->IABTCF_SpecialFeaturesOptIns = "0";
    EXPECT_FALSE(helper->CmpCheck());
    EXPECT_FALSE(helper->isPrivacyOptionsRequired());
    helper->GetCmpStatus();
    // The "0" put in by hand is overwritten by what is stored, and this test has stored no choice.
    EXPECT_EQ(helper->IABTCF_SpecialFeaturesOptIns, "");
}

TEST_F(Ads, ASecondHelperDestroysItselfAndTheFirstSurvivesASceneLoad) {
    Start();
    vt::Node* other = vt::Node::Create("Other");
    other->AddComponent<AdmobHelper>();
    // Gives the second component a frame to remove itself. Init and Create must both go on
    // returning the first one; Create makes no other while it exists.
    Frame();
    EXPECT_EQ(AdmobHelper::Init(), helper);
    EXPECT_EQ(&AdmobHelper::Create(), helper);
}

TEST_F(Ads, TestIdsReplaceTheUnitIdsBeforeTheStart) {
    AdmobHelper::SetTestId();
    EXPECT_EQ(AdmobHelper::AdmobBannerID, AppConfig::AdmobTestBannerID());
    EXPECT_EQ(AdmobHelper::AdmobInterID, AppConfig::AdmobTestInterID());
    // Both interstitial slots share one test id, whereas in normal use each has an id field of its
    // own.
    EXPECT_EQ(AdmobHelper::AdmobHighInterID, AppConfig::AdmobTestInterID());
    EXPECT_EQ(AdmobHelper::AdmobVideoID, AppConfig::AdmobTestVideoID());
    Start();
    // The manager gets the ids in its settings when the ads start, so SetTestId has to come before
    // Start.
    EXPECT_EQ(Manager()._adSettings.Provider.VideoUnitId, AppConfig::AdmobTestVideoID());
    EXPECT_FALSE(VungleHelper::IsVungleAdAvailable());
    EXPECT_FALSE(VungleHelper::PlayVungleAd(DataPlace::Game));
    EXPECT_FALSE(CommonSetting::Instance().CanPlayVungle());
}

// The overlays as a player sees them, in both orientations, and through a turn. VANTILE_LOOK_OUT
// keeps the pictures.
struct LookCase {
    // Becomes part of the picture's file name and of the test's name, so it must be unique and
    // made of letters and digits.
    const char* name;
    int width, height;
};

class AdsLook : public Ads, public ::testing::WithParamInterface<LookCase> {
protected:
    // Asks for the pictures to be drawn, since these tests take screenshots.
    AdsLook() : Ads(GetParam().width, GetParam().height, true) {}
    void Shot(const std::string& what) {
        const std::string file = std::string("ads-") + what + "-" + GetParam().name + ".png";
        const std::string path = (testsupport::LookOutDir() / file).string();
        ASSERT_TRUE(engine->Screenshot(path));
        // The picture is written in either case, so taking it is always tested; it is deleted
        // again unless the variable is set.
        if (!std::getenv("VANTILE_LOOK_OUT")) std::filesystem::remove(path);
    }
    // Every named node of the overlay lies inside the screen.
    void ExpectInside(const std::vector<std::string>& paths) {
        vt::UiSystem::LayoutRootCanvases();
        const vt::Vec2 size = vt::Screen::Instance().Size();
        // Allows half a pixel on each side for rounding: from -0.5 to size + 0.5, so 720.5 on a
        // screen 720 wide. The size is read on each call and therefore follows a turn.
        const vt::Rect inside{-0.5f, -0.5f, size.x + 1, size.y + 1};
        for (const std::string& p : paths) {
            vt::Node* n = Overlay(p);
            ASSERT_TRUE(n && n->ActiveInHierarchy()) << p;
            const vt::Rect r = testsupport::ScreenRect(n);
            EXPECT_TRUE(inside.Contains(r.Min()) && inside.Contains(r.Max()))
                << p << " at " << r.x << " " << r.y << " " << r.w << " " << r.h;
        }
    }
};

TEST_P(AdsLook, InterstitialRewardedVideoAndBannerLieOnScreenThroughATurn) {
    Start();
    ASSERT_TRUE(helper->ShowFullAd("look"));
    // Past the 2 s delay, so that the close button is there to be measured with the rest.
    Seconds(2.2f);
    const std::vector<std::string> interstitial = {"Interstitial/Title", "Interstitial/Picture",
                                                   "Interstitial/Line", "Interstitial/Badge",
                                                   "Interstitial/BtnClose"};
    ExpectInside(interstitial);
    Shot("interstitial");
    // Swaps width and height while the interstitial is open, for example 720 × 1280 to 1280 × 720.
    // The frames after it let the layout follow before anything is measured.
    engine->SetScreenSize(GetParam().height, GetParam().width);
    Frame(3);
    ExpectInside(interstitial);
    Shot("interstitial-turned");
    engine->SetScreenSize(GetParam().width, GetParam().height);
    Frame(3);
    Press("Interstitial/BtnClose");

    ASSERT_TRUE(helper->ShowRewardAdVideo(DataPlace::Game));
    Seconds(2.f);
    ExpectInside({"Rewarded/Title", "Rewarded/Picture", "Rewarded/Countdown", "Rewarded/BtnSkip"});
    auto* countdown = Overlay("Rewarded/Countdown")->GetComponent<vt::Text>();
    // 2 s of the 5 s countdown have passed.
    EXPECT_EQ(countdown->GetText(), "Reward in 3 s");
    Shot("rewarded");
    // Brings the total to 5.2 s, past the countdown, where the close button takes the place of the
    // skip button.
    Seconds(3.2f);
    ExpectInside({"Rewarded/BtnClose", "Rewarded/Countdown"});
    Press("Rewarded/BtnClose");

    // The banner under the new-game menu, along the bottom edge.
    Seconds(1.2f);
    NewGamePanel::Instance()->Show();
    helper->LoadLevelCheck(true);
    // The banner requested by LoadLevelCheck shows only once it has loaded, so the check and the
    // picture wait for it.
    Seconds(1.2f);
    ExpectInside({"Banner", "Banner/Title", "Banner/Badge", "Banner/Line"});
    Shot("banner");
}

INSTANTIATE_TEST_SUITE_P(Screens, AdsLook,
                         ::testing::Values(LookCase{"portrait", 720, 1280}, LookCase{"landscape", 1280, 720}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantile

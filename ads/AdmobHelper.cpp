/*
 * Runs the game's side of advertising: it starts the ads once consent allows them, asks for loads,
 * chooses which interstitial to show and turns video results into game events. InitStart must come
 * first, since it builds the AdManager that most methods here look up and quietly do without when
 * it is absent. From there both the early consent test and ConsentCallBack lead to InitAdmob,
 * which starts the network and fills the slots. The preferred interstitial is held here in fullAd,
 * while the banner, the standard interstitial and the rewarded video belong to AdManager. Consent
 * and load answers arrive later, so their callbacks hold a weak handle to the helper and do
 * nothing once it is gone.
 */
#include "ads/AdmobHelper.h"

#include "ads/AdManager.h"
#include "ads/AdNetwork.h"
#include "ads/ConsentInformation.h"
#include "app/AppConfig.h"
#include "app/CommonSetting.h"
#include "app/DispatcherHelper.h"
#include "app/PlatformSdk.h"
#include "app/PlayerData.h"
#include "device/AppGameHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Singletons.h"

namespace vantile {

// AdNetwork::Create runs on each call, even when the helper already exists, so a caller can count
// on the network object as well as the helper.
AdmobHelper& AdmobHelper::Create() {
    AdNetwork::Create();
    if (AdmobHelper* h = Instance()) return *h;
    vt::Node* node = vt::Node::Create("AdmobHelper");
    return *node->AddComponent<AdmobHelper>();
}

// Works on either side of Awake: before it, the flag stops Awake from reading the real ids, and
// after it, these assignments replace them. It must still run before InitStart, which copies three
// of the ids into the manager's settings. Both interstitial slots share one test id.
void AdmobHelper::SetTestId() {
    testIds_ = true;
    AdmobBannerID = AppConfig::AdmobTestBannerID();
    AdmobInterID = AppConfig::AdmobTestInterID();
    AdmobHighInterID = AppConfig::AdmobTestInterID();
    AdmobVideoID = AppConfig::AdmobTestVideoID();
}

// The ids and the flag are static and so outlive the helper. Clearing the flag matters as much as
// clearing the ids, because a flag left set would make the next Awake skip the settings and leave
// the ids blank.
void AdmobHelper::ResetStatics() {
    testIds_ = false;
    AdmobBannerID.clear();
    AdmobInterID.clear();
    AdmobHighInterID.clear();
    AdmobVideoID.clear();
}

namespace {
const vt::ResetWith kReset(&AdmobHelper::ResetStatics);
}  // namespace

void AdmobHelper::Awake() {
    MonoPermanentInstance::Awake();
    // A duplicate copy leaves before it can overwrite ids that the surviving helper shares with
    // it.
    if (IsDuplicate()) return;
    if (!testIds_) {
        AdmobBannerID = AppConfig::AdmobBannerID();
        AdmobInterID = AppConfig::AdmobInterID();
        AdmobHighInterID = AppConfig::AdmobHighInterID();
        AdmobVideoID = AppConfig::AdmobVideoID();
    }
}

void AdmobHelper::OnDestroy() {
    // The handlers capture a bare this, so they are dropped before anything else is torn down. The
    // Instance() test comes before the base OnDestroy and fails for a duplicate, which therefore
    // leaves the surviving helper's manager alone.
    for (auto& s : subscriptions_) s.Reset();
    ReleaseFullAd();
    // The wrapper lives on the helper's object: it goes with the helper, not with the program.
    if (Instance() == this) AdManager::ResetInstance();
    MonoPermanentInstance::OnDestroy();
}

// ---- Start --------------------------------------------------------------------------------------

void AdmobHelper::InitStart() {
    AdSettings settings;
    // Only three ids go to the manager. The preferred interstitial's id is read straight from
    // AdmobHighInterID at each LoadFullAd.
    settings.Provider.BannerUnitId = AdmobBannerID;
    settings.Provider.FullscreenUnitId = AdmobInterID;
    settings.Provider.VideoUnitId = AdmobVideoID;
    AdManager& ads = AdManager::Initialize(settings);
    // A second InitStart must not subscribe again, or every ad event would be handled twice. The
    // nine subscriptions fill subscriptions_[9] exactly, so a tenth needs a larger array.
    if (!subscribed_) {
        subscribed_ = true;
        int i = 0;
        subscriptions_[i++] = ads.BannerFailed.Subscribe([this](const std::string& m) { OnBannerFailed(m); });
        subscriptions_[i++] = ads.BannerLoaded.Subscribe([] { vt::Log::Info("banner loaded"); });
        subscriptions_[i++] = ads.FullScreenFailed.Subscribe(
            [](const std::string& m) { vt::Log::Info("interstitial failed: " + m); });
        subscriptions_[i++] = ads.FullScreenLoaded.Subscribe([] { vt::Log::Info("interstitial loaded"); });
        subscriptions_[i++] = ads.FullScreenClosed.Subscribe([this] { OnFullScreenClosed(); });
        subscriptions_[i++] = ads.RewardAdLoaded.Subscribe([this] { OnRewardAdLoaded(); });
        subscriptions_[i++] = ads.RewardAdClosed.Subscribe([this](bool shown) { OnRewardAdClosed(shown); });
        subscriptions_[i++] =
            ads.RewardAdFailed.Subscribe([this](const std::string& m) { OnRewardAdFailed(m); });
        subscriptions_[i++] = ads.RewardAdEarnedReward.Subscribe([this](bool e) { OnRewardEarned(e); });
    }
    // Set before InitAdmob can start the network, because the handlers above go on to send game
    // events and change the banner.
    AdNetwork::Create().SetEventsOnMainThread(true);
    // A returning player who consented before gets ads without waiting for the update.
    if (ConsentInformation::Instance().CanRequestAds()) InitAdmob();
    // Runs even when the ads have just started. Its callback then reaches InitAdmob again, which
    // returns at once because initadmob is set.
    InitializeGoogleMobileAdsConsent();
}

void AdmobHelper::InitAdmob() {
    // The flag is set inside InitAdmobMobileAds. Testing it here as well keeps a repeated call
    // from asking for every slot again.
    if (initadmob) return;
    InitAdmobMobileAds();
    LoadAllAds();
}

void AdmobHelper::InitAdmobMobileAds() {
    if (initadmob) return;
    // Raised before Initialize, so a call made while the network is still starting does not start
    // it twice.
    initadmob = true;
    AdNetwork& network = AdNetwork::Create();
    network.Initialize([] { vt::Log::Info("ads: the network has started"); });
    if (!CommonSetting::Instance().IsSound) network.SetApplicationMuted(true);
}

void AdmobHelper::LoadAllAds() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    ads->RequestBanner();
    // False means the ad is only loaded, not shown as soon as it arrives.
    RequestFullscreen(false);
    RequestRewardAd();
    LoadFullAd();
}

// ---- Interstitials ------------------------------------------------------------------------------

void AdmobHelper::ReleaseFullAd() {
    if (!fullAd) return;
    // The callbacks go first, so that destroying the ad cannot report a close and set off another
    // LoadFullAd.
    fullAd->callbacks = {};
    fullAd->Destroy();
    fullAd.reset();
}

void AdmobHelper::LoadFullAd() {
    // Neither the network nor a request before the consent component allows ads.
    if (!ConsentInformation::Instance().CanRequestAds()) {
        vt::Log::Info("ads: no preferred interstitial requested before consent allows ads");
        return;
    }
    InitAdmobMobileAds();
    // The old ad is given up before the new one is requested, so fullAd stays null until the
    // answer comes, and for good if the load fails.
    ReleaseFullAd();
    vt::Weak<AdmobHelper> self(this);
    InterstitialAd::Load(AdmobHighInterID, [self](std::shared_ptr<InterstitialAd> ad, const AdError* error) {
        AdmobHelper* h = self.Get();
        if (!h) return;
        if (error || !ad) {
            vt::Log::Info("preferred interstitial failed to load: " +
                          (error ? error->message : std::string("Interstitial ad failed to load.")));
            return;
        }
        // A newer load replaces an older one that answered late.
        h->ReleaseFullAd();
        h->fullAd = ad;
        // Closing one ad loads the next. A failure to show only logs, and the reload then waits
        // for a ShowFullAd call that finds the ad can no longer be shown.
        ad->callbacks.closed = [self] {
            PlatformSdk::Instance().LogEvent("Ad-pop");
            if (AdmobHelper* helper = self.Get()) helper->LoadFullAd();
        };
        ad->callbacks.failedToShow = [](const AdError& e) {
            vt::Log::Info("preferred interstitial failed to show: " + e.message);
        };
    });
}

void AdmobHelper::RequestFullscreen(bool autoShow) {
    if (AdManager* ads = AdManager::Instance()) ads->RequestFullscreen(autoShow);
}

// Tries the preferred ad first. When it is missing, a new one is requested for next time and the
// standard interstitial is tried. With fullAd null and the standard ad loaded and shown, the
// result is true and the standard slot is refilled later by OnFullScreenClosed. If neither shows,
// both slots have been asked for before false is returned.
bool AdmobHelper::ShowFullAd(const std::string& id) {
    vt::Log::Info("ShowFullAd " + id);
    if (fullAd && fullAd->CanShowAd()) {
        fullAd->Show();
        return true;
    }
    LoadFullAd();
    AdManager* ads = AdManager::Instance();
    if (ads && ads->_fullScreenLoaded && ads->ShowFullscreen()) return true;
    RequestFullscreen(false);
    return false;
}

void AdmobHelper::OnFullScreenClosed() { RequestFullscreen(false); }

bool AdmobHelper::IsFullVisible() {
    const AdManager* ads = AdManager::Instance();
    return ads && ads->IsFullVisible;
}

// ---- Banner -------------------------------------------------------------------------------------

void AdmobHelper::LoadLevelCheck(bool isshow) {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    if (isshow) {
        ads->RequestBanner();
        ShowBanner();
    } else {
        HideBanner();
    }
}

void AdmobHelper::ShowBanner() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
}

void AdmobHelper::HideBanner() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBanner();
}

// There is no retry here; the next LoadLevelCheck(true) requests a banner again.
void AdmobHelper::OnBannerFailed(const std::string& message) {
    vt::Log::Info("banner failed to load: " + message);
    HideBanner();
}

// ---- Rewarded video -----------------------------------------------------------------------------

void AdmobHelper::RequestRewardAd() {
    if (AdManager* ads = AdManager::Instance()) ads->RequestRewardAd();
}

bool AdmobHelper::RewardAdHasReady() const {
    const AdManager* ads = AdManager::Instance();
    return ads && ads->RewardAdHasReady();
}

bool AdmobHelper::IsReady(AdType type) const {
    const AdManager* ads = AdManager::Instance();
    return ads && ads->IsReady(type);
}

bool AdmobHelper::ShowRewardAdVideo(DataPlace place) {
    // Stored even when no video is ready, because the reward event carries no place and
    // OnRewardEarned has to take it from here.
    lastPlace = place;
    AdManager* ads = AdManager::Instance();
    if (ads && ads->RewardAdHasReady()) {
        rewardAdRetry = 0;
        ads->ShowRewardAd();
        return true;
    }
    // Every second miss in a row requests a video: the first raises the count to 1 and only
    // returns false, the second raises it to 2, resets it to 0 and sends the request. A successful
    // show also resets it.
    ++rewardAdRetry;
    if (rewardAdRetry > 1) {
        rewardAdRetry = 0;
        RequestRewardAd();
    }
    return false;
}

void AdmobHelper::OnRewardAdLoaded() {
    DispatcherHelper::Instance().SendEvent(EventKey::Event_VideoStatus_Change);
}

// The next video is requested after every close, whether or not the flag reports a shown one.
void AdmobHelper::OnRewardAdClosed(bool) { RequestRewardAd(); }

void AdmobHelper::OnRewardAdFailed(const std::string& message) {
    vt::Log::Info("rewarded video failed to load: " + message);
}

void AdmobHelper::OnRewardEarned(bool) {
    // The data lives on this stack frame and goes out by address, so a listener must copy what it
    // wants to keep.
    VideoRewardData data(lastPlace, 0);
    DispatcherHelper::Instance().SendEvent(EventKey::Event_Video_Reward, &data);
}

// ---- Consent ------------------------------------------------------------------------------------

void AdmobHelper::InitializeGoogleMobileAdsConsent() {
    vt::Weak<AdmobHelper> self(this);
    // The update ends in one of three ways: an error goes straight to ConsentCallBack, permission
    // already given does the same with no error, and otherwise the form is offered and its
    // dismissal reports back.
    ConsentInformation::Instance().Update([self](const std::string& error) {
        AdmobHelper* h = self.Get();
        if (!h) return;
        if (!error.empty()) return h->ConsentCallBack(error);
        if (ConsentInformation::Instance().CanRequestAds()) return h->ConsentCallBack("");
        ConsentInformation::Instance().LoadAndShowConsentFormIfRequired([self](const std::string& dismissed) {
            if (AdmobHelper* helper = self.Get()) helper->ConsentCallBack(dismissed);
        });
    });
}

// An error is logged but does not decide anything: an earlier consent can still allow ads, so
// CanRequestAds has the last word. The stored status is refreshed first, because CmpCheck relies
// on it.
void AdmobHelper::ConsentCallBack(const std::string& error) {
    if (!error.empty()) vt::Log::Info("consent: " + error);
    GetCmpStatus();
    if (ConsentInformation::Instance().CanRequestAds()) InitAdmob();
}

bool AdmobHelper::CmpCheck() const {
    // A total of 9 plays still answers false and 10 goes on to the other tests. After that, any
    // interstitial or video that is ready also answers false, so the alert is due only when there
    // is no such ad to offer.
    if (PlayerData::Instance().TotalPlayCount <= 9) return false;
    if (fullAd && fullAd->CanShowAd()) return false;
    if (IsReady(AdType::Fullscreen) || RewardAdHasReady()) return false;
    return isPrivacyOptionsRequired();
}

void AdmobHelper::ShowCmpForm() { ShowPrivacyOptionsForm(); }

void AdmobHelper::ShowPrivacyOptionsForm() {
    vt::Weak<AdmobHelper> self(this);
    ConsentInformation::Instance().ShowPrivacyOptionsForm([self](const std::string& error) {
        AdmobHelper* h = self.Get();
        if (!h) return;
        if (!error.empty()) {
            vt::Log::Error("Failed to show consent privacy form with error: " + error);
            return;
        }
        // Reached only without an error, so a failed form leaves the status and the loaded ads as
        // they were. LoadAllAds then asks for every slot anew, filled or not.
        h->GetCmpStatus();
        // A player who refused at first and allows ads here has a network that never started:
        // start it before the slots are asked for, or every one of them fails for the run.
        if (ConsentInformation::Instance().CanRequestAds()) h->InitAdmobMobileAds();
        h->LoadAllAds();
    });
}

bool AdmobHelper::isPrivacyOptionsRequired() const {
    // Only the exact text "0" passes, and it is a cached copy: GetCmpStatus has to run after each
    // change of consent or this answers from the earlier choice.
    return IABTCF_SpecialFeaturesOptIns == "0" &&
           ConsentInformation::Instance().GetPrivacyOptionsRequirementStatus() ==
               ConsentInformation::PrivacyOptionsRequirementStatus::Required;
}

void AdmobHelper::GetCmpStatus() {
    IABTCF_SpecialFeaturesOptIns = AndroidPackageManager::GetString("IABTCF_SpecialFeaturesOptIns", "");
}

void AdmobHelper::ResetConsentInformation() { ConsentInformation::Instance().Reset(); }

}  // namespace vantile

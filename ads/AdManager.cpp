/*
 * Runs three ad slots through request, load, show and release, and turns the callbacks of single
 * ads into signals for the game. A request needs a non-empty unit id and consent; it then drops
 * the slot's previous ad and starts a load that answers later. The answering lambda first checks
 * that this manager is still the instance and the load still the current one, then stores the ad
 * and raises a signal. Closing a full-screen ad releases it, so another show needs another
 * request. For the banner, the wish to see it is remembered and applied once it loads.
 */
#include "ads/AdManager.h"

#include "ads/ConsentInformation.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"

namespace vantile {
namespace {

// Nothing is asked of the network before the consent component allows ad requests.
bool MayRequest(const char* what) {
    if (ConsentInformation::Instance().CanRequestAds()) return true;
    vt::Log::Info(std::string("ads: no ") + what + " requested before consent allows ads");
    return false;
}

}  // namespace

// An empty unit id switches its slot off: the request methods then return without a load, a log
// line or a failure signal. Custom has no unit id and is refused outright.
bool AdProvider::SupportAdType(AdType type) const {
    switch (type) {
        case AdType::Banner:
            return !BannerUnitId.empty();
        case AdType::Fullscreen:
            return !FullscreenUnitId.empty();
        case AdType::Video:
            return !VideoUnitId.empty();
        case AdType::Custom:
            return false;
    }
    return false;
}

AdManager& AdManager::Initialize(const AdSettings& settings) {
    // Settings count only on the call that makes the instance; a later call with other settings
    // returns the existing manager unchanged.
    if (!instance_) {
        instance_.reset(new AdManager());
        vt::Singletons::Track(&ResetInstance);
        instance_->_adSettings = settings;
    }
    return *instance_;
}

bool AdManager::IsReady(AdType type) const {
    switch (type) {
        case AdType::Banner:
            return _bannerLoaded;
        case AdType::Fullscreen:
            return _fullScreenLoaded;
        case AdType::Video:
            // Video asks the ad itself instead of a flag, because an ad on screen still exists but
            // cannot be shown a second time.
            return RewardAdHasReady();
        case AdType::Custom:
            return false;
    }
    return false;
}

// ---- Banner -------------------------------------------------------------------------------------

void AdManager::RequestBanner() {
    if (!_adSettings.Provider.SupportAdType(AdType::Banner) || !MayRequest("banner")) return;
    if (_currentBanner) {
        _currentBanner->Hide();
        _currentBanner->Destroy();
        _currentBanner.reset();
    }
    _bannerShown = false;
    _bannerLoaded = false;
    auto banner = std::make_shared<BannerView>(
        _adSettings.Provider.BannerUnitId,
        AdSize::AnchoredAdaptiveFullWidth(PhoneScreenChange::IsLandscape()), AdPosition::Bottom);
    AdManager* self = this;
    // The banner owns these callbacks, so a shared pointer captured here would make it keep itself
    // alive. The weak one also lets a late answer notice that its banner has gone.
    std::weak_ptr<BannerView> weak = banner;
    banner->OnBannerAdLoaded = [self, weak] {
        auto b = weak.lock();
        // The instance check must come first: self is a raw pointer and may be dereferenced only
        // while it is still the instance. The last test drops answers from a banner that a newer
        // request has replaced.
        if (Instance() != self || !b || b != self->_currentBanner) return;
        self->_bannerLoaded = true;
        // _bannerVisible is the wish, _bannerShown what was last applied. A HideBanner during the
        // load clears the wish, so the banner arrives hidden, yet BannerLoaded is still raised.
        if (self->_bannerVisible) {
            b->Show();
            self->_bannerShown = true;
        } else {
            b->Hide();
            self->_bannerShown = false;
        }
        self->BannerLoaded.Invoke();
    };
    banner->OnBannerAdLoadFailed = [self, weak](const AdError& error) {
        auto b = weak.lock();
        if (Instance() != self || !b || b != self->_currentBanner) return;
        self->BannerFailed.Invoke(error.message);
    };
    // Stored before the load starts, since both callbacks compare their banner with this field.
    _currentBanner = banner;
    banner->LoadAd();
}

void AdManager::ShowBanner() {
    _bannerVisible = true;
    if (_currentBanner) {
        _currentBanner->Show();
        _bannerShown = true;
    }
}

void AdManager::HideBanner() {
    _bannerVisible = false;
    if (_currentBanner && _bannerShown) {
        _currentBanner->Hide();
        _bannerShown = false;
    }
}

// ---- Interstitial -------------------------------------------------------------------------------

void AdManager::ReleaseFullscreen() {
    if (!_currentFullscreen) return;
    // Callbacks are cleared first so that a released ad can no longer reach the manager. This also
    // runs from inside the closed callback, which works because the network calls a copy of it.
    _currentFullscreen->callbacks = {};
    _currentFullscreen->Destroy();
    _currentFullscreen.reset();
}

void AdManager::RequestFullscreen(bool autoShow) {
    if (!_adSettings.Provider.SupportAdType(AdType::Fullscreen) || !MayRequest("interstitial")) return;
    _showFullscreenAfterLoaded = autoShow;
    _fullScreenLoaded = false;
    ReleaseFullscreen();
    AdManager* self = this;
    // Numbers the load so that only the newest one counts. If load 1 is still pending when a
    // second request makes the counter 2, the answer to load 1 finds 1 != 2 and its ad is dropped
    // unseen.
    const int load = ++fullscreenLoad_;
    InterstitialAd::Load(_adSettings.Provider.FullscreenUnitId,
                         [self, load](std::shared_ptr<InterstitialAd> ad, const AdError* error) {
                             if (Instance() != self || load != self->fullscreenLoad_) return;
                             if (error || !ad) {
                                 const std::string msg =
                                     error ? error->message : "Interstitial ad failed to load.";
                                 vt::Log::Info("interstitial failed to load: " + msg);
                                 self->FullScreenFailed.Invoke(msg);
                                 return;
                             }
                             self->_currentFullscreen = ad;
                             self->_fullScreenLoaded = true;
                             ad->callbacks.opened = [self] {
                                 if (Instance() == self) self->IsFullVisible = true;
                             };
                             ad->callbacks.closed = [self] {
                                 if (Instance() != self) return;
                                 self->_fullScreenLoaded = false;
                                 self->IsFullVisible = false;
                                 // The flags and the ad are cleared before the signal, so a
                                 // listener of FullScreenClosed finds the slot empty and can
                                 // request the next interstitial at once.
                                 self->ReleaseFullscreen();
                                 self->FullScreenClosed.Invoke();
                             };
                             ad->callbacks.failedToShow = [self](const AdError& e) {
                                 if (Instance() == self) self->FullScreenFailed.Invoke(e.message);
                             };
                             // The callbacks above must be in place by now, because a successful
                             // Show calls opened before it returns. With auto-show,
                             // FullScreenLoaded listeners therefore already see IsFullVisible as
                             // true.
                             if (self->_showFullscreenAfterLoaded) ad->Show();
                             self->FullScreenLoaded.Invoke();
                         });
}

bool AdManager::ShowFullscreen() {
    if (!_fullScreenLoaded || !_currentFullscreen) return false;
    _currentFullscreen->Show();
    // True means the show was asked for. If the network refuses it, the refusal arrives a frame
    // later through FullScreenFailed.
    return true;
}

// ---- Rewarded video -----------------------------------------------------------------------------

void AdManager::ReleaseRewarded() {
    if (!_rewardedAd) return;
    _rewardedAd->callbacks = {};
    _rewardedAd->Destroy();
    _rewardedAd.reset();
}

void AdManager::RequestRewardAd() {
    if (!_adSettings.Provider.SupportAdType(AdType::Video) || !MayRequest("rewarded video")) return;
    ReleaseRewarded();
    _videoAdLoadad = false;
    AdManager* self = this;
    const int load = ++rewardedLoad_;
    RewardedAd::Load(_adSettings.Provider.VideoUnitId,
                     [self, load](std::shared_ptr<RewardedAd> ad, const AdError* error) {
                         if (Instance() != self || load != self->rewardedLoad_) return;
                         if (error || !ad) {
                             const std::string msg = error ? error->message : "Rewarded ad failed to load.";
                             vt::Log::Info("rewarded video failed to load: " + msg);
                             self->RewardAdFailed.Invoke(msg);
                             return;
                         }
                         self->_rewardedAd = ad;
                         self->_videoAdLoadad = true;
                         self->RewardAdLoaded.Invoke();
                         ad->callbacks.opened = [] {};
                         ad->callbacks.failedToShow = [self](const AdError& e) {
                             if (Instance() != self) return;
                             vt::Log::Info("rewarded video failed to show: " + e.message);
                             // The flag in RewardAdClosed tells whether the video was on screen,
                             // not whether it was earned: false comes from a refused show, true
                             // from any close, a skip included. The reward itself is told only by
                             // RewardAdEarnedReward.
                             self->RewardAdClosed.Invoke(false);
                         };
                         ad->callbacks.closed = [self] {
                             if (Instance() != self) return;
                             self->_videoAdLoadad = false;
                             self->ReleaseRewarded();
                             self->RewardAdClosed.Invoke(true);
                         };
                     });
}

bool AdManager::RewardAdHasReady() const { return _rewardedAd && _rewardedAd->CanShowAd(); }

bool AdManager::ShowRewardAd() {
    if (!RewardAdHasReady()) return false;
    AdManager* self = this;
    // This runs when the countdown ends, with the video still on screen, so RewardAdEarnedReward
    // comes before RewardAdClosed. A skipped video never gets here.
    _rewardedAd->Show([self](const AdReward& reward) {
        if (Instance() != self) return;
        vt::Log::Info("rewarded video earned: " + reward.type + " " + std::to_string(reward.amount));
        self->RewardAdEarnedReward.Invoke(true);
    });
    return true;
}

}  // namespace vantile

#pragma once
// The ad wrapper: one banner, one (standard) interstitial and one rewarded video over the ad
// network. It loads, shows and releases them and raises its own events; the game's ad logic
// (AdmobHelper) decides when.
#include <memory>
#include <string>

#include "ads/AdNetwork.h"
#include "engine/core/Signal.h"

namespace vantile {

enum class AdType { Banner = 0, Fullscreen = 1, Video = 2, Custom = 3 };

struct AdProvider {
    std::string AppId;  // not used
    std::string BannerUnitId;
    std::string FullscreenUnitId;
    std::string VideoUnitId;
    bool SupportAdType(AdType type) const;
};

struct AdSettings {
    AdProvider Provider;
};

class AdManager {
public:
    static AdManager* Instance() { return instance_.get(); }
    // Makes the one instance the first time; later calls keep it.
    static AdManager& Initialize(const AdSettings& settings);
    // Forgets it (tests).
    static void ResetInstance() { instance_.reset(); }

    AdSettings _adSettings;
    std::shared_ptr<BannerView> _currentBanner;
    bool _bannerVisible = false;
    bool _bannerShown = false;
    bool _bannerLoaded = false;
    std::shared_ptr<InterstitialAd> _currentFullscreen;
    bool _fullScreenLoaded = false;
    bool _showFullscreenAfterLoaded = false;
    bool IsFullVisible = false;
    std::shared_ptr<RewardedAd> _rewardedAd;
    bool _videoAdLoadad = false;

    vt::Signal<> BannerLoaded;
    vt::Signal<const std::string&> BannerFailed;
    vt::Signal<> FullScreenLoaded;
    vt::Signal<const std::string&> FullScreenFailed;
    vt::Signal<> FullScreenClosed;
    vt::Signal<> RewardAdLoaded;
    vt::Signal<const std::string&> RewardAdFailed;
    vt::Signal<bool> RewardAdClosed;
    vt::Signal<bool> RewardAdEarnedReward;

    bool IsBannerVisible() const { return _bannerShown; }
    bool IsReady(AdType type) const;

    // A new bottom banner: the old one is hidden and released first.
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void RequestFullscreen(bool autoShow);
    // Shows the loaded interstitial; false when none is loaded.
    bool ShowFullscreen();
    void RequestRewardAd();
    // A rewarded video exists and can be shown.
    bool RewardAdHasReady() const;
    // Shows the loaded video; false when none can be.
    bool ShowRewardAd();

private:
    void ReleaseFullscreen();
    void ReleaseRewarded();
    static inline std::unique_ptr<AdManager> instance_;
    // Loads in flight answer only while they are the newest of their slot.
    int fullscreenLoad_ = 0;
    int rewardedLoad_ = 0;
};

}  // namespace vantile

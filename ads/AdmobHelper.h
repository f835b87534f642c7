#pragma once
// The game's ad logic: starts the ads after the consent check allows them, keeps a second
// (preferred) interstitial slot of its own, picks which interstitial to show, switches the banner
// for panels, runs the rewarded-video flow and turns its results into game events. Lives for the
// whole run on a surviving node; a later copy destroys itself.
#include <memory>
#include <string>

#include "app/DataPlace.h"
#include "engine/core/MonoInstance.h"
#include "engine/core/Subscription.h"

namespace vantile {

class InterstitialAd;
enum class AdType;

class AdmobHelper : public vt::MonoPermanentInstance<AdmobHelper> {
public:
    static AdmobHelper* Init() { return Instance(); }
    // The helper on its own surviving node, made when absent (with the ad network beside it).
    static AdmobHelper& Create();

    // Unit ids, read from the settings when the helper is made; SetTestId puts the network's
    // published test ids in their place (debug runs, before the ads start).
    static inline std::string AdmobBannerID;
    static inline std::string AdmobInterID;
    static inline std::string AdmobHighInterID;
    static inline std::string AdmobVideoID;
    static void SetTestId();
    // Back to the settings' ids (tests).
    static void ResetStatics();

    bool initadmob = false;
    std::shared_ptr<InterstitialAd> fullAd;
    int rewardAdRetry = 0;
    DataPlace lastPlace = DataPlace::Sign;
    std::string IABTCF_SpecialFeaturesOptIns;

    void InitStart();
    void InitAdmob();
    void InitAdmobMobileAds();
    void LoadAllAds();
    // The preferred interstitial.
    void LoadFullAd();
    void RequestFullscreen(bool autoShow);
    // True when an interstitial was shown; `id` only labels the log line.
    bool ShowFullAd(const std::string& id);
    // True shows the bottom banner (a fresh one), false hides it; nothing before InitStart.
    void LoadLevelCheck(bool isshow);
    void ShowBanner();
    void HideBanner();
    void RequestRewardAd();
    bool ShowRewardAdVideo(DataPlace place);
    bool RewardAdHasReady() const;
    bool IsReady(AdType type) const;
    // The standard interstitial is on screen.
    static bool IsFullVisible();

    // Consent.
    void InitializeGoogleMobileAdsConsent();
    void ConsentCallBack(const std::string& error);
    bool CmpCheck() const;
    void ShowCmpForm();
    void ShowPrivacyOptionsForm();
    bool isPrivacyOptionsRequired() const;
    void GetCmpStatus();
    void ResetConsentInformation();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    void OnBannerFailed(const std::string& message);
    void OnFullScreenClosed();
    void OnRewardAdLoaded();
    void OnRewardAdClosed(bool shown);
    void OnRewardAdFailed(const std::string& message);
    void OnRewardEarned(bool earned);
    void ReleaseFullAd();

    static inline bool testIds_ = false;
    bool subscribed_ = false;
    vt::Subscription subscriptions_[9];
};

// The second rewarded-video network: switched off in this game, so it never has a video.
struct VungleHelper {
    static bool IsVungleAdAvailable() { return false; }
    static bool PlayVungleAd(DataPlace) { return false; }
    static void LoadVungle() {}
};

}  // namespace vantile

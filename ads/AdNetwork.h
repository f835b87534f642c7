#pragma once
// The advertising SDK's stand-in: a simulated ad network of our own. It starts with a completion
// callback, loads each ad after `AdLoadSeconds` with the chance `AdFillRate` (drawn from the
// world's random generator), and delivers every callback on the main thread inside a frame, from
// the frame time the engine hands its Update. Shown ads are full-screen overlays on a canvas above
// every panel that take all input; the banner is a strip along the bottom edge.
//
// Overlay nodes (script paths): "AdOverlay/Banner", "AdOverlay/Interstitial" with its
// "BtnClose" (after 2 s) and "BtnAd" (the advertiser's link), "AdOverlay/Rewarded" with
// "BtnSkip" (during the countdown: closes without a reward) and "BtnClose" (after it).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/PanelOrder.h"
#include "engine/core/MonoInstance.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/Subscription.h"

namespace vt {
class Node;
class Text;
}  // namespace vt

namespace vantile {

struct AdError {
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

enum class AdFormat { Banner, Interstitial, Rewarded };

// The anchored adaptive banner: the full screen width for an orientation, its height chosen by
// the network (design units).
struct AdSize {
    float width = 720;
    float height = 100;
    static AdSize AnchoredAdaptiveFullWidth(bool landscape);
};

enum class AdPosition { Bottom };

class AdNetwork;

// What a full-screen ad tells: opened, closed, failed to show, impression, clicked.
struct FullScreenCallbacks {
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> impression;
    std::function<void()> clicked;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;

    void LoadAd();
    void Show();
    void Hide();
    void Destroy();
    bool IsShown() const { return shown_; }
    bool IsLoaded() const { return loaded_; }
    const std::string& UnitId() const { return unitId_; }
    AdSize Size() const { return size_; }

private:
    friend class AdNetwork;
    std::string unitId_;
    AdSize size_;
    bool loaded_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
};

// What both full-screen kinds share: the unit, the callbacks, one showing at most, destroying.
class FullScreenAd {
public:
    explicit FullScreenAd(std::string unitId) : unitId_(std::move(unitId)) {}
    virtual ~FullScreenAd() = default;
    FullScreenCallbacks callbacks;
    bool CanShowAd() const { return !destroyed_ && !shownOnce_; }
    void Destroy() {
        destroyed_ = true;
        callbacks = {};
    }
    bool Destroyed() const { return destroyed_; }
    const std::string& UnitId() const { return unitId_; }

private:
    friend class AdNetwork;
    std::string unitId_;
    bool shownOnce_ = false;
    bool destroyed_ = false;
};

class InterstitialAd : public FullScreenAd, public std::enable_shared_from_this<InterstitialAd> {
public:
    using LoadDone = std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)>;
    // Gives the ad, or an error; neither only in a broken network (the callers allow for it).
    static void Load(const std::string& unitId, LoadDone done);

    using FullScreenAd::FullScreenAd;
    void Show();
};

class RewardedAd : public FullScreenAd, public std::enable_shared_from_this<RewardedAd> {
public:
    using LoadDone = std::function<void(std::shared_ptr<RewardedAd>, const AdError*)>;
    static void Load(const std::string& unitId, LoadDone done);

    using FullScreenAd::FullScreenAd;
    // `earned` runs when the video has played to its end.
    void Show(std::function<void(const AdReward&)> earned);
};

class AdNetwork : public vt::MonoPermanentInstance<AdNetwork> {
public:
    // Seconds before the interstitial's close button appears, and of the rewarded countdown.
    static constexpr float kInterstitialCloseDelay = 2.f;
    static constexpr float kRewardedSeconds = 5.f;
    static constexpr int kOverlaySortingOrder = PanelOrder::AdOverlay;

    // The network on a surviving node of its own, made when absent.
    static AdNetwork& Create();

    // Starts the network; `done` runs in the next frame.
    void Initialize(std::function<void()> done);
    bool Initialized() const { return initialized_; }
    // Callbacks always come on the main thread; the switch is kept for the callers' order.
    void SetEventsOnMainThread(bool on) { mainThreadEvents_ = on; }
    bool RaisesEventsOnMainThread() const { return mainThreadEvents_; }
    // The ad sound: the simulated video's jingle ("ad_jingle") stays silent while muted.
    void SetApplicationMuted(bool muted) { muted_ = muted; }
    bool ApplicationMuted() const { return muted_; }

    // Load requests made so far, by format and in all.
    int RequestCount(AdFormat format) const { return requests_[static_cast<int>(format)]; }
    int RequestCount() const { return requests_[0] + requests_[1] + requests_[2]; }
    // A full-screen ad is on screen (it takes every press and the back key).
    bool FullScreenShown() const { return fullScreen_ != Showing::None; }
    // Seconds left of the rewarded countdown, 0 when none runs.
    float RewardedSecondsLeft() const;
    vt::Node* Overlay() const { return overlay_.Get(); }

    // Runs `fn` after `seconds` of frame time, inside a frame.
    void Schedule(float seconds, std::function<void()> fn);
    // A full-screen ad that cannot show now (shown before, or another is up) says so a frame
    // later; true when refused.
    bool RefuseShow(const FullScreenAd& ad);

    // Closes the full-screen ad on screen as its close button would (tests, scripts).
    void CloseFullScreen();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update(float dt, float unscaledDt) override;

private:
    friend class BannerView;
    friend class InterstitialAd;
    friend class RewardedAd;
    enum class Showing { None, Interstitial, Rewarded };

    // A load's outcome after the delay: filled, or an error for the message.
    void StartLoad(AdFormat format, std::function<void(const AdError*)> done);
    // A full-screen ad of kind Ad loads through StartLoad and comes back made (defined in the source).
    template <class Ad>
    static void LoadFullScreen(AdFormat format, const std::string& unitId, typename Ad::LoadDone done);
    void ShowInterstitial(std::shared_ptr<InterstitialAd> ad);
    void ShowRewarded(std::shared_ptr<RewardedAd> ad, std::function<void(const AdReward&)> earned);
    void BannerChanged(BannerView* banner);
    void BannerGone(BannerView* banner);
    void BuildOverlay();
    void LayOut();
    void EndFullScreen(bool byPlayer);
    // The rewarded countdown's line: seconds left, or the reward earned at 0.
    void ShowCountdown(int seconds);

    struct Task {
        double at;
        long long order;
        std::function<void()> fn;
    };
    std::vector<Task> tasks_;
    double now_ = 0;
    long long nextOrder_ = 0;
    bool initialized_ = false;
    bool starting_ = false;
    bool mainThreadEvents_ = false;
    bool muted_ = false;
    int requests_[3] = {0, 0, 0};

    vt::Weak<vt::Node> overlay_;  // its own root: the world may have let it go first
    vt::Node* bannerNode_ = nullptr;
    vt::Node* interstitialNode_ = nullptr;
    vt::Node* rewardedNode_ = nullptr;
    vt::Node* interstitialClose_ = nullptr;
    vt::Node* rewardedClose_ = nullptr;
    vt::Node* rewardedSkip_ = nullptr;
    vt::Text* countdownText_ = nullptr;
    int countdownShown_ = -1;
    bool landscape_ = false;
    vt::Subscription turnSubscription_;

    BannerView* banner_ = nullptr;  // the one on screen (a new one replaces it)
    Showing fullScreen_ = Showing::None;
    float shownFor_ = 0;
    bool rewardPaid_ = false;
    std::shared_ptr<InterstitialAd> shownInterstitial_;
    std::shared_ptr<RewardedAd> shownRewarded_;
    std::function<void(const AdReward&)> earned_;
};

}  // namespace vantile

/*
 * Plays the part of an ad network inside the frame loop, with one task queue at its centre. Loads,
 * the start-up and refusals are queued with a due time, and Update runs them on the network's own
 * clock before it advances the ad on screen. Banner and full-screen objects hold only their state
 * and callbacks; the AdNetwork component owns the overlay nodes and decides what is visible. At
 * most one full-screen ad is up at a time, held by a shared pointer from its show to its close.
 * Callbacks that may release their ad are mostly copied before they are called.
 */
#include "ads/AdNetwork.h"

#include <algorithm>
#include <cmath>

#include "app/AppConfig.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageService.h"
#include "localisation/LanguageText.h"

namespace vantile {
namespace {

constexpr const char* kAdsDir = "Ads";

// May be null, so the ad objects below test it on each use; an ad can outlive the network or be
// made without one.
AdNetwork* Network() { return AdNetwork::Instance(); }

const char* FormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "ad";
}

// The fill draw takes from the world's generator only when the outcome is in doubt, so a run with
// every ad filled (or none) draws exactly what it drew before ads existed.
bool Fills() {
    const float rate = AppConfig::AdFillRate();
    if (rate >= 1.f) return true;
    if (rate <= 0.f) return false;
    // With a rate of 0.3, a draw of 0.2 fills the request and a draw of 0.5 leaves it empty.
    return vt::Random::Value() < rate;
}

vt::Button* CloseButton(vt::Node* parent, const std::string& name) {
    vt::Button* b = ui::MakeButton(parent, name, "", {84, 84}, {}, ui::Palette::White,
                                   ui::SpriteOr("Setting", "btn_close"));
    b->pressScale = 0.9f;
    return b;
}

}  // namespace

AdSize AdSize::AnchoredAdaptiveFullWidth(bool landscape) {
    // The network's adaptive rule: a taller strip on the narrow side of a phone.
    return landscape ? AdSize{1280, 80} : AdSize{720, 110};
}

// ---- Banner -------------------------------------------------------------------------------------

BannerView::BannerView(std::string unitId, AdSize size, AdPosition)
    : unitId_(std::move(unitId)), size_(size) {}

BannerView::~BannerView() {
    // The network keeps only a raw pointer to the banner on the strip, so it has to be told before
    // the object goes.
    if (AdNetwork* n = Network()) n->BannerGone(this);
}

void BannerView::LoadAd() {
    AdNetwork* n = Network();
    if (!n || destroyed_) return;
    // The banner must already be owned by a shared_ptr here; otherwise the weak pointer is empty
    // and the load ends without a callback. Holding it weakly means a pending load does not keep a
    // dropped banner alive.
    std::weak_ptr<BannerView> self = weak_from_this();
    n->StartLoad(AdFormat::Banner, [self](const AdError* error) {
        auto banner = self.lock();
        if (!banner || banner->destroyed_) return;
        if (error) {
            // The handler is called through a copy, since it may destroy the banner, which sets
            // this very member to null while it runs.
            if (auto failed = banner->OnBannerAdLoadFailed) failed(*error);
            return;
        }
        banner->loaded_ = true;
        // Like the platform's banner, a loaded one appears unless it was hidden.
        if (AdNetwork* net = Network()) net->BannerChanged(banner.get());
        if (auto loaded = banner->OnBannerAdLoaded) loaded();
    });
}

void BannerView::Show() {
    if (destroyed_) return;
    shown_ = true;
    if (AdNetwork* n = Network()) n->BannerChanged(this);
}

void BannerView::Hide() {
    if (destroyed_) return;
    shown_ = false;
    if (AdNetwork* n = Network()) n->BannerChanged(this);
}

// Final and repeatable: afterwards Show, Hide and LoadAd do nothing, and a load still in the queue
// finds destroyed_ set and stays silent.
void BannerView::Destroy() {
    if (destroyed_) return;
    shown_ = false;
    if (AdNetwork* n = Network()) n->BannerGone(this);
    destroyed_ = true;
    OnBannerAdLoaded = nullptr;
    OnBannerAdLoadFailed = nullptr;
}

// ---- Full-screen ads ----------------------------------------------------------------------------

template <class Ad>
void AdNetwork::LoadFullScreen(AdFormat format, const std::string& unitId, typename Ad::LoadDone done) {
    AdNetwork* n = Network();
    if (!n) {
        // Without a network there is no queue to wait in, so the error is delivered at once,
        // inside the caller's Load call. In the other cases the answer comes in a later Update.
        AdError e{"The ad network is not running."};
        if (done) done(nullptr, &e);
        return;
    }
    n->StartLoad(format, [unitId, done](const AdError* error) {
        if (!done) return;
        if (error) return done(nullptr, error);
        // The ad object is made only when the load succeeds, so a caller gets either a fresh ad or
        // an error, never both.
        done(std::make_shared<Ad>(unitId), nullptr);
    });
}

void InterstitialAd::Load(const std::string& unitId, LoadDone done) {
    AdNetwork::LoadFullScreen<InterstitialAd>(AdFormat::Interstitial, unitId, std::move(done));
}

void InterstitialAd::Show() {
    AdNetwork* n = Network();
    if (!n) return;
    // Passes shared ownership, so the ad stays alive on screen even if the caller lets go of it.
    // The ad must therefore have been made as a shared_ptr, as the load does.
    n->ShowInterstitial(shared_from_this());
}

void RewardedAd::Load(const std::string& unitId, LoadDone done) {
    AdNetwork::LoadFullScreen<RewardedAd>(AdFormat::Rewarded, unitId, std::move(done));
}

void RewardedAd::Show(std::function<void(const AdReward&)> earned) {
    AdNetwork* n = Network();
    if (!n) return;
    n->ShowRewarded(shared_from_this(), std::move(earned));
}

// ---- The network --------------------------------------------------------------------------------

AdNetwork& AdNetwork::Create() {
    if (AdNetwork* n = Instance()) return *n;
    vt::Node* node = vt::Node::Create("AdNetwork");
    return *node->AddComponent<AdNetwork>();
}

void AdNetwork::Awake() {
    MonoPermanentInstance::Awake();
    // A duplicate stops here, or there would be a second overlay.
    if (IsDuplicate()) return;
    BuildOverlay();
}

void AdNetwork::OnDestroy() {
    // The overlay is a root node of its own and does not go down with this component's node, so it
    // is destroyed by hand, and only by the instance that built it.
    if (Instance() == this && overlay_) vt::Node::Destroy(overlay_.Get());
    overlay_.Reset();
    MonoPermanentInstance::OnDestroy();
}

void AdNetwork::Initialize(std::function<void()> done) {
    // A repeated call starts nothing, but its callback is still queued. It lands behind the
    // pending start task, so initialized_ is already true when it runs.
    if (initialized_ || starting_) {
        if (done) Schedule(0, std::move(done));
        return;
    }
    starting_ = true;
    Schedule(0, [this, done = std::move(done)] {
        initialized_ = true;
        starting_ = false;
        vt::Log::Info("ad network: started");
        if (done) done();
    });
}

void AdNetwork::Schedule(float seconds, std::function<void()> fn) {
    // Negative delays count as 0, and 0 means the next pass over the queue, not an immediate call.
    // The order number separates tasks with the same due time.
    tasks_.push_back({now_ + std::max(0.f, seconds), nextOrder_++, std::move(fn)});
}

void AdNetwork::StartLoad(AdFormat format, std::function<void(const AdError*)> done) {
    // Counts requests, not ads: one that fails for want of a start or of a fill is included.
    ++requests_[static_cast<int>(format)];
    // A network that is still starting accepts loads, so a caller may request right after
    // Initialize without waiting for its callback.
    if (!initialized_ && !starting_) {
        Schedule(0, [done] {
            AdError e{"The ad network has not been started."};
            done(&e);
        });
        return;
    }
    Schedule(AppConfig::AdLoadSeconds(), [format, done] {
        // The draw is made when the delay is over, not at the request, so the fill rate in force
        // at that moment decides.
        if (Fills()) return done(nullptr);
        AdError e{std::string("No fill: no ") + FormatName(format) + " to show."};
        done(&e);
    });
}

void AdNetwork::Update(float, float unscaledDt) {
    // Unscaled time drives both the queue and the countdowns, so ads go on while the game's time
    // scale is zero.
    now_ += unscaledDt;
    if (!tasks_.empty()) {
        // Due tasks in the order they were made; ones added meanwhile wait for their own time.
        std::vector<Task> due;
        // Splits the queue into waiting tasks in front and due ones behind. With now_ at 3.0 and
        // tasks at 2.5, 4.0 and 3.0, the one at 4.0 stays and the other two move to due.
        auto split = std::stable_partition(tasks_.begin(), tasks_.end(),
                                           [this](const Task& t) { return t.at > now_; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(tasks_.end()));
        // Due tasks leave the queue before any of them runs, because a task may call Schedule,
        // which would otherwise change the vector being walked.
        tasks_.erase(split, tasks_.end());
        std::sort(due.begin(), due.end(), [](const Task& a, const Task& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        for (Task& t : due) t.fn();
    }
    // Orientation is polled here, so a turn of the phone moves the overlay in the next Update,
    // whether or not an ad is up.
    if (PhoneScreenChange::IsLandscape() != landscape_) LayOut();
    if (fullScreen_ == Showing::None) return;
    shownFor_ += unscaledDt;
    if (fullScreen_ == Showing::Interstitial) {
        if (interstitialClose_ && shownFor_ >= kInterstitialCloseDelay) interstitialClose_->SetActive(true);
        return;
    }
    // After 1.2 s on screen 3.8 s are left and the line says 4. The small amount taken off before
    // rounding up makes a remainder of 4.0005 read 4 rather than 5.
    const float left = RewardedSecondsLeft();
    // Whole seconds, not fooled by the sum of frame times; 0 once the reward is earned.
    ShowCountdown(rewardPaid_ || left <= 0 ? 0 : static_cast<int>(std::ceil(left - 1e-3f)));
    if (!rewardPaid_ && left <= 0) {
        // Set before the callback so the reward is paid once, although the time left stays at 0 in
        // each frame until the player closes the ad.
        rewardPaid_ = true;
        if (rewardedSkip_) rewardedSkip_->SetActive(false);
        if (rewardedClose_) rewardedClose_->SetActive(true);
        if (countdownText_) countdownText_->SetColor(ui::Palette::Gold);
        // Copied because the callback may close the ad, and EndFullScreen clears earned_.
        auto earned = earned_;
        if (earned) earned(AdReward{"coins", 1});
    }
}

void AdNetwork::ShowCountdown(int seconds) {
    // Called every frame of a video, but looks up and sets the text only when the number changes.
    // The stored -1 matches no real value and so forces the first update.
    if (!countdownText_ || seconds == countdownShown_) return;
    countdownShown_ = seconds;
    // In the player's language, as the platform's own video player speaks it.
    const LanguageService& texts = LanguageService::Instance();
    std::string text = seconds > 0 ? texts.GetFromFile("UI", "Ad.RewardIn", "", {seconds})
                                   : texts.GetFromFile("UI", "Ad.RewardEarned", "");
    // An empty lookup falls back to English, so the line is never left blank.
    if (text.empty())
        text = seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : std::string("Reward earned");
    countdownText_->SetText(text);
}

float AdNetwork::RewardedSecondsLeft() const {
    if (fullScreen_ != Showing::Rewarded) return 0;
    return std::max(0.f, kRewardedSeconds - shownFor_);
}

bool AdNetwork::RefuseShow(const FullScreenAd& ad) {
    if (ad.CanShowAd() && fullScreen_ == Showing::None) return false;
    // The callback is copied now because the ad may be gone when the task runs. Answering a frame
    // later also keeps failedToShow from running inside the caller's own Show.
    auto failed = ad.callbacks.failedToShow;
    const AdError e{ad.shownOnce_ ? "The ad has already been shown." : "Another ad is on screen."};
    Schedule(0, [failed, e] {
        if (failed) failed(e);
    });
    return true;
}

void AdNetwork::ShowInterstitial(std::shared_ptr<InterstitialAd> ad) {
    if (RefuseShow(*ad)) return;
    ad->shownOnce_ = true;
    shownInterstitial_ = ad;
    fullScreen_ = Showing::Interstitial;
    shownFor_ = 0;
    // Hiding the button is also what blocks an early close: EndFullScreen refuses an interstitial
    // while it is inactive, and Update activates it after kInterstitialCloseDelay.
    if (interstitialClose_) interstitialClose_->SetActive(false);
    if (interstitialNode_) interstitialNode_->SetActive(true);
    LayOut();
    vt::Log::Info("ad network: interstitial shown (" + ad->UnitId() + ")");
    // Called last, when the state and nodes are set, so a handler that asks FullScreenShown gets
    // true.
    if (auto f = ad->callbacks.opened) f();
    if (auto f = ad->callbacks.impression) f();
}

void AdNetwork::ShowRewarded(std::shared_ptr<RewardedAd> ad, std::function<void(const AdReward&)> earned) {
    if (RefuseShow(*ad)) return;
    ad->shownOnce_ = true;
    shownRewarded_ = ad;
    earned_ = std::move(earned);
    rewardPaid_ = false;
    fullScreen_ = Showing::Rewarded;
    shownFor_ = 0;
    if (rewardedClose_) rewardedClose_->SetActive(false);
    if (rewardedSkip_) rewardedSkip_->SetActive(true);
    if (countdownText_) countdownText_->SetColor(ui::Palette::White);
    // Forgets the number left by the previous video. If that one was skipped while it said 5, the
    // new 5 would otherwise count as unchanged and the text would not be set again.
    countdownShown_ = -1;
    ShowCountdown(static_cast<int>(kRewardedSeconds));
    if (rewardedNode_) rewardedNode_->SetActive(true);
    LayOut();
    vt::Log::Info("ad network: rewarded video shown (" + ad->UnitId() + ")");
    // The video's own sound, which the game's mute switch silences.
    if (!muted_ && vt::Audio::Instance().Has("ad_jingle")) vt::Audio::Instance().PlayOneShot("ad_jingle");
    if (auto f = ad->callbacks.opened) f();
    if (auto f = ad->callbacks.impression) f();
}

void AdNetwork::CloseFullScreen() { EndFullScreen(true); }

void AdNetwork::EndFullScreen(bool) {
    if (fullScreen_ == Showing::None) return;
    // Holds for script calls too: CloseFullScreen does nothing during an interstitial's first 2
    // seconds. A rewarded video can be ended at any moment, before the countdown is over without a
    // reward.
    if (fullScreen_ == Showing::Interstitial && interstitialClose_ && !interstitialClose_->ActiveSelf())
        return;
    const Showing was = fullScreen_;
    // The state is cleared and the closed callback copied before it is called at the very end. The
    // handler may then release the ad or show another one without this method wiping the new ad's
    // state afterwards.
    fullScreen_ = Showing::None;
    if (interstitialNode_) interstitialNode_->SetActive(false);
    if (rewardedNode_) rewardedNode_->SetActive(false);
    std::function<void()> closed;
    if (was == Showing::Interstitial && shownInterstitial_) closed = shownInterstitial_->callbacks.closed;
    if (was == Showing::Rewarded && shownRewarded_) closed = shownRewarded_->callbacks.closed;
    shownInterstitial_.reset();
    shownRewarded_.reset();
    earned_ = nullptr;
    vt::Log::Info(std::string("ad network: ") +
                  (was == Showing::Rewarded ? "rewarded video" : "interstitial") + " closed" +
                  (was == Showing::Rewarded && !rewardPaid_ ? " before its end" : ""));
    if (closed) closed();
}

void AdNetwork::BannerChanged(BannerView* banner) {
    if (banner != banner_) {
        // A newer banner takes the strip.
        banner_ = banner;
    }
    // Both flags are needed: Show before the load has finished only notes the wish, and the strip
    // appears when LoadAd reports the banner loaded.
    if (bannerNode_) bannerNode_->SetActive(banner_ && banner_->loaded_ && banner_->shown_);
    LayOut();
}

void AdNetwork::BannerGone(BannerView* banner) {
    // A banner that has already been replaced must not switch off the strip its successor is
    // using.
    if (banner != banner_) return;
    banner_ = nullptr;
    if (bannerNode_) bannerNode_->SetActive(false);
}

// ---- Overlay ------------------------------------------------------------------------------------

void AdNetwork::BuildOverlay() {
    vt::Node* overlay = vt::Node::Create("AdOverlay");
    overlay_ = overlay;
    overlay->AddComponent<vt::Canvas>()->sortingOrder = kOverlaySortingOrder;
    overlay->AddComponent<vt::CanvasScaler>()->followScreenShape = true;
    // Keeps the overlay across scene changes, like the network that holds plain pointers to its
    // nodes.
    vt::World::Get().Scenes().DontDestroyOnLoad(overlay);

    // The banner strip: the badge, the word and a line of the advertiser's text.
    bannerNode_ = vt::Node::Create("Banner", overlay);
    // Anchored to both ends of the bottom edge, so the width follows the screen and LayOut sets
    // only a height, with a width delta of 0.
    bannerNode_->SetAnchors({0, 0}, {1, 0});
    bannerNode_->SetPivot({0.5f, 0});
    {
        auto* strip = bannerNode_->AddComponent<vt::Image>(ui::SpriteOr(kAdsDir, "ad_strip", false));
        if (strip->GetSprite() && strip->GetSprite()->Border().Any()) strip->SetType(vt::Image::Type::Sliced);
        strip->SetRaycastTarget(true);
        ui::MakeImage(bannerNode_, "Badge", ui::SpriteOr(kAdsDir, "ad_badge"), {64, 40}, {0, 0});
        ui::MakeKeyText(bannerNode_, "Title", "Ad.Title", "Advertisement", 30, {420, 40}, {0, 14},
                        ui::Palette::Title, vt::TextAnchor::MiddleLeft, true)
            ->SetBestFit(true, 16);
        ui::MakeKeyText(bannerNode_, "Line", "Ad.BannerLine", "Test banner of the Vantile ad network", 22,
                        {420, 30}, {0, -20}, ui::Palette::Body, vt::TextAnchor::MiddleLeft)
            ->SetBestFit(true, 14);
    }
    bannerNode_->SetActive(false);

    // Builds the frame common to both full-screen kinds, inactive at first. Only the rewarded one
    // passes note and gets a countdown line. LayOut finds the children by these names, so a
    // renamed one would no longer be placed.
    auto fullScreen = [overlay](const std::string& name, const std::string& picture, vt::Text** note) {
        vt::Node* root = vt::Node::Create(name, overlay);
        root->SetStretch();
        // Opaque, as the platform's ad screens are: nothing of the game shows through.
        ui::MakeDim(root, {0.04f, 0.06f, 0.1f, 1});
        ui::MakeImage(root, "Badge", ui::SpriteOr(kAdsDir, "ad_badge"), {64, 40});
        ui::MakeKeyText(root, "Title", "Ad.Title", "Advertisement", 52, {600, 70}, {}, ui::Palette::White,
                        vt::TextAnchor::MiddleCenter, true)
            ->SetBestFit(true, 24);
        vt::Image* art = ui::MakeImage(root, "Picture", ui::SpriteOr(kAdsDir, picture), {600, 360});
        art->SetRaycastTarget(true);
        vt::Text* line =
            ui::MakeKeyText(root, "Line", "Ad.Line", "A test advertisement of the Vantile ad network", 26,
                            {620, 70}, {}, {0.8f, 0.85f, 0.92f, 1});
        line->SetWrap(true);
        line->SetBestFit(true, 16);
        if (note)
            *note = ui::MakeText(root, "Countdown", "", 40, {600, 60}, {}, ui::Palette::White,
                                 vt::TextAnchor::MiddleCenter, true);
        root->SetActive(false);
        return root;
    };

    interstitialNode_ = fullScreen("Interstitial", "ad_picture", nullptr);
    {
        // The advertiser's link: a press on the picture counts as a click.
        auto* link = vt::Node::Create("BtnAd", interstitialNode_->Find("Picture"));
        link->SetStretch();
        auto* hit = link->AddComponent<vt::Image>(ui::WhiteSprite());
        // Fully transparent: it gives the button its area without covering the picture.
        hit->SetColor({1, 1, 1, 0});
        auto* button = link->AddComponent<vt::Button>();
        button->pressScale = 1;
        button->onClick.Add([this] {
            if (shownInterstitial_ && shownInterstitial_->callbacks.clicked)
                shownInterstitial_->callbacks.clicked();
        });
        vt::Button* close = CloseButton(interstitialNode_, "BtnClose");
        close->onClick.Add([this] { EndFullScreen(true); });
        interstitialClose_ = close->GetNode();
        interstitialClose_->SetActive(false);
    }

    rewardedNode_ = fullScreen("Rewarded", "ad_video", &countdownText_);
    {
        vt::Button* skip = ui::MakeButton(rewardedNode_, "BtnSkip", "Skip (no reward)", {360, 80}, {},
                                          ui::Palette::Red, nullptr, 28);
        if (vt::Text* label = ui::ButtonLabel(skip)) {
            label->SetWrap(false);
            label->SetBestFit(true, 16);
            label->GetNode()->AddComponent<LanguageText>("UI", "Ad.Skip");
        }
        skip->onClick.Add([this] { EndFullScreen(true); });
        rewardedSkip_ = skip->GetNode();
        vt::Button* close = CloseButton(rewardedNode_, "BtnClose");
        close->onClick.Add([this] { EndFullScreen(true); });
        rewardedClose_ = close->GetNode();
        rewardedClose_->SetActive(false);
    }
    // The nodes were made without final positions; this call gives them their first ones.
    LayOut();
}

void AdNetwork::LayOut() {
    if (!overlay_) return;
    landscape_ = PhoneScreenChange::IsLandscape();
    const AdSize size = AdSize::AnchoredAdaptiveFullWidth(landscape_);
    if (bannerNode_) {
        bannerNode_->SetSizeDelta({0, size.height});
        bannerNode_->SetAnchoredPosition({0, 0});
        // Texts are placed from the left end of the design width, not of the real screen. In
        // portrait left is -360, which puts the badge at -300 and the title's position at -30.
        const float left = -size.width / 2;
        if (vt::Node* n = bannerNode_->Find("Badge")) n->SetAnchoredPosition({left + 60, 0});
        if (vt::Node* n = bannerNode_->Find("Title")) n->SetAnchoredPosition({left + 330, 16});
        if (vt::Node* n = bannerNode_->Find("Line")) n->SetAnchoredPosition({left + 330, -18});
    }
    // Portrait stacks title, picture and texts down the tall screen; landscape keeps them
    // within its 720 units of height.
    const float half = landscape_ ? 640.f : 360.f, top = landscape_ ? 360.f : 640.f;
    for (vt::Node* root : {interstitialNode_, rewardedNode_}) {
        if (!root) continue;
        const float y = landscape_ ? 0.f : 40.f;
        auto place = [root](const char* name, vt::Vec2 at) {
            // Names that a screen lacks are passed over, which lets one list serve both: the
            // interstitial has no Countdown and no BtnSkip.
            if (vt::Node* n = root->Find(name)) n->SetAnchoredPosition(at);
        };
        place("Badge", {-half + 60, top - 50});
        place("Title", {0, landscape_ ? 270.f : y + 250});
        place("Picture", {0, landscape_ ? 40.f : y + 20});
        place("Line", {0, landscape_ ? -170.f : y - 190});
        place("Countdown", {0, landscape_ ? -222.f : y - 250});
        // In landscape the 80-unit button centred at -298 ends at -338, just inside the lower edge
        // at -360.
        place("BtnSkip", {0, landscape_ ? -298.f : y - 380});
        place("BtnClose", {half - 62, top - 62});
    }
}

}  // namespace vantile

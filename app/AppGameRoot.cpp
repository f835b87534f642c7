/*
 * Runs the start-up, saving, daily reset, rewarded videos and coin and magic balances from one
 * root component. Create makes the node, Awake claims the instance and listens for pause, resume
 * and quit, and Init adds the game-win and video-reward events. Other subsystems are called
 * through the slots of ServiceHooks, where an empty slot counts as a service that has nothing to
 * offer. GetFreeCoin links a video request with its reward: the request sets or clears it, and
 * OnVideoReward reads it to choose between coins and a spin. Balances change in the records first,
 * and the counters learn of it by event.
 */
#include "app/AppGameRoot.h"

#include <algorithm>

#include "app/AppConfig.h"
#include "app/BasePanel.h"
#include "app/CommonSetting.h"
#include "app/Counters.h"
#include "app/DateTime.h"
#include "app/DispatcherHelper.h"
#include "app/EventKey.h"
#include "app/GameData.h"
#include "app/PanelOrder.h"
#include "app/PanelPaths.h"
#include "app/PlatformSdk.h"
#include "app/PlayerData.h"
#include "app/RecordStore.h"
#include "app/ResourceLoadHelper.h"
#include "app/TimeManager.h"
#include "device/PhoneScreenChange.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Singletons.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "localisation/LanguageService.h"

namespace vantile {

// Built at the first call, so it can be used during static initialisation whatever the order of
// the source files. Callers fill a slot by assigning through the returned reference.
AppGameRoot::Hooks& AppGameRoot::ServiceHooks() {
    static Hooks h;
    return h;
}

namespace {
// The hooks are wired again by each run's content registration.
const vt::ResetWith kReset([] {
    // Replacing the whole struct empties every slot, so nothing captured by the last run's
    // functions is kept or called in the next.
    AppGameRoot::ServiceHooks() = AppGameRoot::Hooks{};
    AppGameRoot::AmazonPlatform = false;
});
}  // namespace

AppGameRoot& AppGameRoot::Create() {
    // The orientation watcher sits below the records, so it is handed the player's choice.
    PhoneScreenChange::SetChoiceSource([] { return CommonSetting::Instance().ScreenOrientation; });
    if (AppGameRoot* r = Instance()) return *r;
    vt::Node* n = vt::Node::Create("AppGameRoot");
    // The root holds the subscriptions, the table link and the counter stack, so its node has to
    // survive scene changes.
    vt::World::Get().Scenes().DontDestroyOnLoad(n);
    return *n->AddComponent<AppGameRoot>();
}

// A second root destroys its own node and returns before subscribing, so a pause is saved by one
// root only. Without an engine the root still works but hears no lifecycle events.
void AppGameRoot::Awake() {
    if (instance_ && instance_.Get() != this) {
        vt::Node::Destroy(GetNode());
        return;
    }
    instance_ = this;
    if (vt::Engine* e = vt::Engine::Instance()) {
        lifecycleSubscription_ = e->Lifecycle().Subscribe([this](vt::AppLifecycle ev) {
            if (ev == vt::AppLifecycle::Pause) OnApplicationPause(true);
            if (ev == vt::AppLifecycle::Resume) OnApplicationPause(false);
            if (ev == vt::AppLifecycle::Quit) OnApplicationQuit();
        });
    }
}

// The subscribed callbacks use this object, so they are released with it. The instance is cleared
// only by its owner: a duplicate thrown out by Awake must not unregister the first root.
void AppGameRoot::OnDestroy() {
    lifecycleSubscription_.Reset();
    gameWinSubscription_.Reset();
    videoRewardSubscription_.Reset();
    if (instance_.Get() == this) instance_.Reset();
}

void AppGameRoot::Init() {
    IsDebug = IsDebug || AppConfig::IsDebug();
    PlatformSdk::SetIsDebug(IsDebug);
    // Without a data folder (some tests) there is nowhere to keep events: they are dropped.
    if (const std::string& data = vt::Platform::Instance().dataDir; !data.empty())
        PlatformSdk::Instance().Init(data);
    // Only the first touch is tracked: the engine's input has one pointer.
    PlayerData& player = PlayerData::Instance();
    // Each call of Init counts as one launch, and ShouldShowRateUs works from this number, so Init
    // belongs once in a run.
    player.LaunchCountForPellory = AddSaturated(player.LaunchCountForPellory, 1);
    DispatcherHelper& events = DispatcherHelper::Instance();
    // An active subscription is kept, so a repeated Init does not subscribe again.
    if (!gameWinSubscription_.Active())
        gameWinSubscription_ =
            events.Subscribe(EventKey::Event_Game_Win, EventHandler(this, &AppGameRoot::OnGameWin));
    if (!videoRewardSubscription_.Active())
        videoRewardSubscription_ =
            events.Subscribe(EventKey::Event_Video_Reward, EventHandler(this, &AppGameRoot::OnVideoReward));
}

void AppGameRoot::OnGameWin(IEventData*) {
    if (auto& f = ServiceHooks().missionWin) f();
}

void AppGameRoot::OnVideoReward(IEventData* data) {
    // The cast gives null for an event without data as well as for data of another type; both are
    // ignored.
    auto* reward = dynamic_cast<VideoRewardData*>(data);
    if (!reward) return;
    PlatformSdk::Instance().LogEvent("ad_video_" + std::to_string(reward->Source) + "_" +
                                     DataPlaceName(reward->Place));
    // A pending coin claim is tested before the place, so it decides the reward even when the
    // place is Spin.
    if (GetFreeCoin) {
        const std::vector<RewardItem> list{{RewardType::Gold, AppConfig::VideoCoin()}};
        ShowRewardPanel(list);
        // The coins are in the balance from here on, but with render false the counters are not
        // told yet; that is left to a later ResourceUpdateAmount.
        ResourceAdd(list, reward->Place, false);
        // Clearing the claim makes it pay once. The daily count goes up here, at the reward, so a
        // coin video that is started but not finished does not use up the day's limit.
        GetFreeCoin = false;
        PlayerData& player = PlayerData::Instance();
        player.AdmobVideoPlayCount = AddSaturated(player.AdmobVideoPlayCount, 1);
    } else if (reward->Place == DataPlace::Spin) {
        DispatcherHelper::Instance().SendEvent(EventKey::Event_Spin_VideoSucess);
    }
}

bool AppGameRoot::SecondVideoReady() const {
    // Counts 0 and 1 pass and 2 is refused, which allows two videos until CheckNewDay clears the
    // count.
    if (PlayerData::Instance().VungleRewardPlayCount > 1) return false;
    auto& ready = ServiceHooks().secondVideoReady;
    return ready && ready();
}

// The second network goes first whenever it is ready, and its count rises when the video starts,
// not when it is rewarded. If it fails to start, the answer is false and the main network is not
// asked in this call.
bool AppGameRoot::PlayVideo(DataPlace place) {
    if (SecondVideoReady()) {
        auto& play = ServiceHooks().playSecondVideo;
        const bool started = play && play(place);
        if (started) {
            PlayerData& player = PlayerData::Instance();
            player.VungleRewardPlayCount = AddSaturated(player.VungleRewardPlayCount, 1);
        }
        return started;
    }
    auto& show = ServiceHooks().showRewardVideo;
    return show && show(place);
}

bool AppGameRoot::CanPlayVideoAd() const {
    if (SecondVideoReady()) return true;
    auto& ready = ServiceHooks().rewardVideoReady;
    return ready && ready();
}

// The second network is asked before the limit is checked, so the day's coin limit holds back only
// the main network. CoinVideosUsedUp follows the same rule.
bool AppGameRoot::CanPlayLimitVideoAd() const {
    if (SecondVideoReady()) return true;
    if (PlayerData::Instance().AdmobVideoPlayCount >= AppConfig::AdmobVideoPlayCount()) return false;
    auto& ready = ServiceHooks().rewardVideoReady;
    return ready && ready();
}

bool AppGameRoot::CoinVideosUsedUp() const {
    return !SecondVideoReady() &&
           PlayerData::Instance().AdmobVideoPlayCount >= AppConfig::AdmobVideoPlayCount();
}

bool AppGameRoot::PlayFreeCoinVideo(DataPlace place) {
    // A button decided when its panel opened may be pressed after the day's last coin video:
    // the limit holds at the request, and the waiting panel says why there is none.
    if (CoinVideosUsedUp()) {
        GetFreeCoin = false;
        ShowNoVideoPanel();
        return false;
    }
    // The claim takes the result of the start, so a request that shows nothing leaves no claim
    // behind for a later video of another kind.
    GetFreeCoin = PlayVideo(place);
    if (GetFreeCoin) return true;
    if (!OfferPrivacyOptions()) ShowNoVideoPanel();
    return false;
}

bool AppGameRoot::OfferPrivacyOptions() {
    if (!CmpCheck()) return false;
    vt::Node* n = BasePanel::OpenPanel(Panels::CmpAlert);
    BasePanel* alert = n ? n->GetComponent<BasePanel>() : nullptr;
    if (!alert) {
        vt::Log::Error("## Prefabs/CmpAlertPanel could not be opened; the privacy options stay on offer");
        return false;
    }
    // Its template is hidden until shown; the run's one offer is spent only on a visible alert.
    alert->Show();
    cmpCheck = true;
    return true;
}

bool AppGameRoot::PlaySpinVideo(DataPlace place) {
    // OnVideoReward looks at this flag first; a claim left over from a coin request would turn the
    // spin's reward into coins.
    GetFreeCoin = false;
    return PlayVideo(place);
}

void AppGameRoot::ShowNoVideoPanel() { BasePanel::OpenPanel(Panels::NoVideo); }

// Works on its own copy of the items and credits nothing; the caller changes the balance itself,
// as OnVideoReward does.
void AppGameRoot::ShowRewardPanel(const std::vector<RewardItem>& items) {
    auto data = std::make_shared<RewardPanelData>();
    data->RewardItems = items;
    BasePanel::OpenPanel(Panels::Reward, std::move(data));
}

void AppGameRoot::PushUserCoin(CoinCounter* counter) {
    if (counter) UserCoinElementList.emplace_back(counter);
}

// Walks from the top down, so an erase never shifts an entry still to be visited, and stops after
// one match. With A, a destroyed counter and B on the stack, popping A passes over B, drops the
// destroyed one and removes A, leaving B.
void AppGameRoot::PopUserCoin(CoinCounter* counter) {
    // Counters of panels destroyed without popping are dropped on the way.
    for (size_t i = UserCoinElementList.size(); i-- > 0;) {
        CoinCounter* c = UserCoinElementList[i].Get();
        const bool match = c && (!counter || c == counter);
        if (!c || match)
            UserCoinElementList.erase(UserCoinElementList.begin() + static_cast<std::ptrdiff_t>(i));
        if (match) return;
    }
}

CoinCounter* AppGameRoot::PeekUserCoin() {
    while (!UserCoinElementList.empty()) {
        if (CoinCounter* c = UserCoinElementList.back().Get()) return c;
        UserCoinElementList.pop_back();
    }
    return nullptr;
}

// PeekUserCoin trims destroyed counters only from the top; those lying under a live one stay in
// the list, so the live ones are counted one by one.
size_t AppGameRoot::UserCoinCount() {
    PeekUserCoin();
    return static_cast<size_t>(
        std::count_if(UserCoinElementList.begin(), UserCoinElementList.end(),
                      [](const vt::Weak<CoinCounter>& c) { return c.Get() != nullptr; }));
}

void AppGameRoot::ShowCoinEffect(vt::Vec2 start, vt::Vec2 end, vt::Node* parent, float time,
                                 std::function<void()> callback) {
    vt::Node* n = ResourceLoadHelper::GetTemplate("Effect/CoinEffect", parent);
    CoinFlight* flight = n ? n->GetComponent<CoinFlight>() : nullptr;
    if (!flight) {
        // Without the flight the coins are counted at once, so the balance still shows.
        if (n) vt::Node::Destroy(n);
        ResourceUpdateAmount(RewardType::Gold);
        if (callback) callback();
        return;
    }
    // The node is destroyed here, after the caller's callback has run, as the last step of the
    // flight.
    flight->StartMove(start, end, time, [n, callback = std::move(callback)] {
        if (callback) callback();
        vt::Node::Destroy(n);
    });
}

void AppGameRoot::ShowMagicEffect(const RewardItem& item, vt::Vec2 start, vt::Vec2 end, vt::Node* parent,
                                  float time, std::function<void()> callback) {
    vt::Node* n = ResourceLoadHelper::GetTemplate("Effect/RewardMagic", parent);
    RewardFlight* flight = n ? n->GetComponent<RewardFlight>() : nullptr;
    if (!flight) {
        if (n) vt::Node::Destroy(n);
        ResourceUpdateAmount(RewardType::Magic);
        if (callback) callback();
        return;
    }
    // MoveToPosition is given only the end, so the start has to be set on the node before the
    // move.
    n->SetWorldPosition(start);
    flight->Init(item);
    flight->MoveToPosition(end, time, std::move(callback));
}

void AppGameRoot::DataSave() {
    bool snapshot = false;
    if (table_) {
        const GameState s = table_->CurrentState();
        if (s == GameState::Playing || s == GameState::Win) {
            // Set before the snapshot, because SnapshotIntoRecord stores the game record with this
            // flag in it. A game in play can be continued, a won one cannot; in any other state
            // the table is not asked and SaveAll is told to store the game record too.
            GameData::Instance().IsContinue = s == GameState::Playing;
            table_->SnapshotIntoRecord();
            snapshot = true;
        }
    }
    // One replace of the file: a kill at any moment leaves all three records before or after.
    // The snapshot stores the game record itself, as the table means it to be read back.
    records::SaveAll(!snapshot);
}

void AppGameRoot::OnApplicationPause(bool paused) {
    vt::Log::Info(std::string("###OnApplicationPause:") + (paused ? "True" : "False"));
    if (!paused) {
        CheckNewDay();
        return;
    }
    // Set first, so that the records and the pause time go to disk in the same write.
    vt::Prefs::Instance().SetString("GamePuaseTime", std::to_string(DateTime::Now().Ticks()));
    DataSave();
}

void AppGameRoot::OnApplicationQuit() { DataSave(); }

void AppGameRoot::CheckNewDay() {
    PlayerData& p = PlayerData::Instance();
    // A stored day in the future is pulled back to today without clearing the counts, so setting
    // the clock forward and back brings no extra videos.
    if (TimeManager::DayStartInFuture(p.OpenDateTime)) {
        vt::Log::Warning("## CheckNewDay: the counters' day " + p.OpenDateTime.ToXmlString() +
                         " lies ahead of the clock; today is taken instead");
        p.OpenDateTime = TimeManager::LocalDayStartUtc();
        return;
    }
    if (!TimeManager::NewDayBegun(p.OpenDateTime)) {
        p.OpenDateTime = TimeManager::DayStartUtc(p.OpenDateTime);
        return;
    }
    // Only the two video counts start again here; the spin's own count is cleared by
    // GetSpinStatus.
    p.AdmobVideoPlayCount = 0;
    p.VungleRewardPlayCount = 0;
    p.OpenDateTime = TimeManager::NextDayStart(p.OpenDateTime);
}

void AppGameRoot::PlayOneShot(const std::string& sound) {
    if (sound == "button_click") return;
    if (!CommonSetting::Instance().IsSound) return;
    vt::Audio::Instance().PlayOneShot(sound);
}

void AppGameRoot::ResourceAdd(const std::vector<RewardItem>& list, DataPlace place, bool render) {
    EventParams values;
    // One value is kept per key, so the report can differ from the balance: Gold 50 followed by
    // Gold 20 adds 70 coins but reports 20.
    auto put = [&values](const std::string& key, int value) {
        for (auto& [k, v] : values)
            if (k == key) {
                v = value;  // a later item of the same type replaces the earlier value
                return;
            }
        values.emplace_back(key, value);
    };
    for (const RewardItem& item : list) {
        if (item.Type == RewardType::Magic) {
            PlayerData& player = PlayerData::Instance();
            player.Magic = AddSaturated(player.Magic, item.Count);
        } else {
            // Every type other than Magic is paid as coins.
            CommonSetting& setting = CommonSetting::Instance();
            setting.Coin = AddSaturated(setting.Coin, int64_t{item.Count});
        }
        if (render) ResourceUpdateAmount(item.Type);
        put(LogKey::GetLogIdByType(item.Type), item.Count);
    }
    put("place", LogKey::GetPlaceIdByPlace(place));
    PlatformSdk::Instance().LogEventEconomyGain(values);
}

void AppGameRoot::ResourceAdd(int amount, RewardType type, DataPlace place, bool render) {
    ResourceAdd(std::vector<RewardItem>{{type, amount}}, place, render);
}

// The amount is given as a positive number. A balance of 3 reduced by 5 ends at 0 with no sign of
// failure, and the report carries 5, so a caller that needs the full price must check the balance
// first.
void AppGameRoot::ResourceReduce(int amount, RewardType type, DataPlace place) {
    if (type == RewardType::Magic) {
        PlayerData& player = PlayerData::Instance();
        player.Magic = std::max(0, AddSaturated(player.Magic, -amount));
        PlatformSdk::Instance().LogEventItemCost({{LogKey::GetLogIdByType(type), amount},
                                                  {"place", LogKey::GetPlaceIdByPlace(place)},
                                                  {"id", GameData::Instance().RandomNumber}});
    } else {
        CommonSetting& setting = CommonSetting::Instance();
        setting.Coin = std::max(int64_t{0}, AddSaturated(setting.Coin, -int64_t{amount}));
        PlatformSdk::Instance().LogEventEconomyCost(
            {{LogKey::GetLogIdByType(type), amount}, {"place", LogKey::GetPlaceIdByPlace(place)}});
    }
    ResourceUpdateAmount(type);
}

// Every type other than Gold announces a magic change, whereas ResourceAdd treats every type other
// than Magic as coins; a further reward type would need its own case in both.
void AppGameRoot::ResourceUpdateAmount(RewardType type) {
    DispatcherHelper::Instance().SendEvent(type == RewardType::Gold ? EventKey::Event_Gold_Change
                                                                    : EventKey::Event_Magic_Change);
}

int AppGameRoot::GetSpinStatus() {
    CommonSetting& setting = CommonSetting::Instance();
    if (TimeManager::DayStartInFuture(setting.SpinTime)) {
        // A clock that was set forward and back: today stands in for that day, no spin is added.
        vt::Log::Warning("## GetSpinStatus: the last spin's day " + setting.SpinTime.ToXmlString() +
                         " lies ahead of the clock; today is taken instead");
        setting.SpinTime = TimeManager::LocalDayStartUtc();
    }
    // Asking for the status also clears the video count. SpinTime is not moved here, so the answer
    // stays 4 until other code stores the new spin's day.
    if (TimeManager::NewDayBegun(setting.SpinTime)) {
        setting.VideoCount = 0;
        return 4;
    }
    // With a maximum of 3, a count of 2 still passes and a count of 3 gives 0.
    if (setting.VideoCount > AppConfig::SpinVideoMaxCount() - 1) return 0;
    // A consent offer still open also gives 1, even when no video is loaded.
    return CanPlayVideoAd() || CmpCheck() ? 1 : 3;
}

// Once the flag is set the hook is no longer asked; before that it is asked on every call, and a
// missing hook means no offer.
bool AppGameRoot::CmpCheck() {
    if (cmpCheck) return false;
    auto& f = ServiceHooks().consentRequired;
    return f ? f() : false;
}

// An existing canvas is reused and its sorting overwritten. SetFocusOff removes the canvas
// altogether, so the earlier sorting does not come back.
void AppGameRoot::SetFocusOn(vt::Node* node) {
    if (!node) return;
    auto* canvas = node->GetComponent<vt::Canvas>();
    if (!canvas) canvas = node->AddComponent<vt::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = PanelOrder::Focus;
}

void AppGameRoot::SetFocusOff(vt::Node* node) {
    if (!node || !node->Parent()) return;
    if (auto* canvas = node->GetComponent<vt::Canvas>()) node->RemoveComponent(canvas);
}

void AppGameRoot::ResetAllTextLanguage() { LanguageService::ResetAllTexts(); }

bool AppGameRoot::ShouldShowRateUs() {
    const int launches = PlayerData::Instance().LaunchCountForPellory;
    // True at launches 10, 20, 30 and so on until the player has rated. Zero also divides by ten,
    // and the test for more than 2 keeps it out.
    return !CommonSetting::Instance().IsRated && launches > 2 && launches % 10 == 0;
}

void AppGameRoot::ShowRateUs() {
    if (!ShouldShowRateUs()) return;
    // Its entrance starts as it is made, not a frame later.
    vt::Node* node = BasePanel::OpenPanel(Panels::RateUs);
    if (BasePanel* panel = node ? node->GetComponent<BasePanel>() : nullptr) panel->Show();
}

}  // namespace vantile

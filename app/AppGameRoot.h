#pragma once
// The application root: start-up work, saving on pause and quit, the once-a-day reset,
// one-shot sounds, focus layers, and the links to the services of the other subsystems.
#include <functional>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "app/BasePanel.h"
#include "app/DataPlace.h"
#include "app/EconomyParts.h"
#include "app/GameState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace vt {
class Node;
}

namespace vantile {

struct IEventData;

// What the root asks of the table when it saves (the table registers itself when it starts).
class ITableLink {
public:
    virtual ~ITableLink() = default;
    // The state the table is saved in: a game in play, a won deal on the table, or another.
    virtual GameState CurrentState() const = 0;
    // Writes the snapshot of the table into the game record and stores the record in the store,
    // in memory only: the root writes the file, with the other records, in one replace.
    virtual void SnapshotIntoRecord() = 0;
};

class AppGameRoot : public vt::Component {
public:
    static AppGameRoot* Instance() { return instance_.Get(); }
    // Makes the root on its own surviving node when absent.
    static AppGameRoot& Create();

    bool IsDebug = false;
    bool GetFreeCoin = false;
    bool cmpCheck = false;
    static inline bool AmazonPlatform = false;

    void Init();
    void DataSave();
    void CheckNewDay();
    void PlayOneShot(const std::string& sound);
    bool CmpCheck();

    // The balances: gains and spending of coins and magic charges, each reported to analytics.
    // Spending never takes a balance below 0. With `render` the counters are told at once;
    // without, the caller tells them later (when a flight lands).
    void ResourceAdd(const std::vector<RewardItem>& list, DataPlace place, bool render);
    void ResourceAdd(int amount, RewardType type, DataPlace place, bool render);
    void ResourceReduce(int amount, RewardType type, DataPlace place);
    // Tells the counters that a balance changed (Event_Gold_Change or Event_Magic_Change).
    static void ResourceUpdateAmount(RewardType type);

    // Rewarded videos. PlayVideo shows one (true when it started); CanPlayVideoAd says whether
    // one could; CanPlayLimitVideoAd also says no once today's coin videos are used up.
    bool PlayVideo(DataPlace place);
    bool CanPlayVideoAd() const;
    bool CanPlayLimitVideoAd() const;
    // Today's coin videos are all watched.
    bool CoinVideosUsedUp() const;
    // A video for 50 coins: without one, the consent alert (once a run) or the waiting panel.
    bool PlayFreeCoinVideo(DataPlace place);
    // Opens the consent alert, shown, when CmpCheck allows it (once a run); false when it did not.
    bool OfferPrivacyOptions();
    // A video for a spin: its reward is the spin's, never coins.
    bool PlaySpinVideo(DataPlace place);
    void ShowNoVideoPanel();
    // The lucky spin today: 4 the free spin, 1 a spin for a video, 3 a video spin while no video
    // is loaded, 0 none left. A new day (the counters' day rule) starts the video spins afresh.
    int GetSpinStatus();
    void ShowRewardPanel(const std::vector<RewardItem>& items);

    // The coin counters of the open panels; rewards fly to the top one.
    void PushUserCoin(CoinCounter* counter);
    // Removes that counter (the top one when none is named).
    void PopUserCoin(CoinCounter* counter = nullptr);
    CoinCounter* PeekUserCoin();
    size_t UserCoinCount();

    // Coins flying from start to end (world positions) under parent; the counters start
    // counting when the first coin lands, and callback runs when the last one has.
    void ShowCoinEffect(vt::Vec2 start, vt::Vec2 end, vt::Node* parent, float time,
                        std::function<void()> callback = nullptr);
    // A charge flying from start to end; the charge counters change when it lands.
    void ShowMagicEffect(const RewardItem& item, vt::Vec2 start, vt::Vec2 end, vt::Node* parent, float time,
                         std::function<void()> callback = nullptr);
    void SetFocusOn(vt::Node* node);
    void SetFocusOff(vt::Node* node);
    void ResetAllTextLanguage();
    void ShowRateUs();
    // Whether ShowRateUs would open the panel.
    static bool ShouldShowRateUs();

    // The engine's notifications.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    // Pays the rewarded video that the player watched to its end (Event_Video_Reward).
    void OnVideoReward(IEventData* data);

    void SetTableLink(ITableLink* table) { table_ = table; }
    ITableLink* TableLink() const { return table_; }

    // Services of other subsystems plug in here as they are built.
    struct Hooks {
        std::function<void()> missionWin;       // a won game counts for the mission
        std::function<bool()> consentRequired;  // the privacy options should be offered
        // The advertising: shows a rewarded video for that place (true when one started), and
        // whether one is loaded and can be shown.
        std::function<bool(DataPlace)> showRewardVideo;
        std::function<bool()> rewardVideoReady;
        // The second video network: whether it has a video, and plays one (true when it
        // started). Absent, it has none.
        std::function<bool()> secondVideoReady;
        std::function<bool(DataPlace)> playSecondVideo;
    };
    static Hooks& ServiceHooks();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    void OnGameWin(IEventData* data);
    bool SecondVideoReady() const;

    static inline vt::Weak<AppGameRoot> instance_;
    ITableLink* table_ = nullptr;
    std::vector<vt::Weak<CoinCounter>> UserCoinElementList;
    vt::Subscription lifecycleSubscription_;
    vt::Subscription gameWinSubscription_;
    vt::Subscription videoRewardSubscription_;
};

}  // namespace vantile

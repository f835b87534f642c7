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
    virtual GameState CurrentState() const = 0;
    // Writes the snapshot of the table into the game record.
    virtual void GameDataSave() = 0;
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
    void SetFocusOn(vt::Node* node);
    void SetFocusOff(vt::Node* node);
    void ResetAllTextLanguage();
    void ShowRateUs();
    // Whether ShowRateUs would open the panel.
    static bool ShouldShowRateUs();

    // The engine's notifications.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    void SetTableLink(ITableLink* table) { table_ = table; }
    ITableLink* TableLink() const { return table_; }

    // Services of other subsystems plug in here as they are built.
    struct Hooks {
        std::function<void()> missionWin;              // a won game counts for the mission
        std::function<void(IEventData*)> videoReward;  // pays a rewarded video
        std::function<bool()> consentRequired;         // the privacy options should be offered
        // The advertising: shows a rewarded video for that place (true when one started), and
        // whether one is loaded and can be shown.
        std::function<bool(DataPlace)> showRewardVideo;
        std::function<bool()> rewardVideoReady;
    };
    static Hooks& ServiceHooks();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    void OnGameWin(IEventData* data);
    void OnVideoReward(IEventData* data);

    static inline vt::Weak<AppGameRoot> instance_;
    ITableLink* table_ = nullptr;
    vt::Subscription lifecycleSubscription_;
    vt::Subscription gameWinSubscription_;
    vt::Subscription videoRewardSubscription_;
};

}  // namespace vantile

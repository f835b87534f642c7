#pragma once
// The one analytics facade the game calls. Before Init every event is dropped; from Init on each
// one is appended to the data folder's event file, or only logged in debug mode.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/DataPlace.h"
#include "app/Reward.h"

namespace vantile {

// Named integer parameters of an analytics event, in the order they are sent.
using EventParams = std::vector<std::pair<std::string, int>>;

class AnalyticsLog;

namespace LogKey {
inline constexpr const char* Event_Economy_Gain = "Economy_gain";
inline constexpr const char* Event_Economy_Cost = "Economy_cost";
inline constexpr const char* Event_Item_Cost = "Item_cost";
inline constexpr const char* Event_Rate = "Rate";
inline constexpr const char* Event_Theme_Unlock = "Theme_Unlock";
inline constexpr const char* Event_Theme_Use = "Theme_Use";
inline constexpr const char* Event_Choose_Level = "Choose_Level";
// "Lv_end_" and the bucket of a deal number, so deals are grouped by their number.
std::string GetLevelEventIdByLevel(int value);
// The resource key of a parameter set: "r1" coins, "r2" magic charges.
inline const char* GetLogIdByType(RewardType type) {
    switch (type) {
        case RewardType::Gold:
            return "r1";
        case RewardType::Magic:
            return "r2";
    }
    return "";
}
// The place number of a parameter set.
inline int GetPlaceIdByPlace(DataPlace place) { return static_cast<int>(place) + 1; }
}  // namespace LogKey

class PlatformSdk {
public:
    static PlatformSdk& Instance();
    static void SetIsDebug(bool debug) { isDebug_ = debug; }
    static bool IsDebug() { return isDebug_; }

    // Starts the backend on "<dataDir>/analytics.jsonl"; the debug choice is taken now.
    void Init(const std::string& dataDir);
    // Closes the backend; events are dropped again (tests, and the end of a run).
    void Shutdown();
    bool Started() const { return backend_ != nullptr; }
    // The backend, none before Init.
    const AnalyticsLog* Backend() const { return backend_.get(); }

    void LogEvent(const std::string& eventName);
    // One text parameter named "param"; an empty value sends the event without parameters.
    void LogEventCustom(const std::string& eventName, const std::string& value);
    void LogEventParams(const std::string& eventName, const EventParams& params);
    void LogEventLevel(int level, const EventParams& params);
    void LogEventEconomyGain(const EventParams& p) { LogEventParams(LogKey::Event_Economy_Gain, p); }
    void LogEventEconomyCost(const EventParams& p) { LogEventParams(LogKey::Event_Economy_Cost, p); }
    void LogEventItemCost(const EventParams& p) { LogEventParams(LogKey::Event_Item_Cost, p); }
    void LogEventRate(const EventParams& p) { LogEventParams(LogKey::Event_Rate, p); }
    void LogEventThemeUnlock(const EventParams& p) { LogEventParams(LogKey::Event_Theme_Unlock, p); }
    void LogEventThemeUse(const EventParams& p) { LogEventParams(LogKey::Event_Theme_Use, p); }
    void Event_Choose_Level(const EventParams& p) { LogEventParams(LogKey::Event_Choose_Level, p); }

    ~PlatformSdk();

private:
    PlatformSdk() = default;
    static inline bool isDebug_ = false;
    std::unique_ptr<AnalyticsLog> backend_;
};

}  // namespace vantile

/*
 * Fetches the time from a web server's Date header and keeps it running on the real-time counter.
 * StartToCheckTime resets the state and sends the first attempt; every attempt ends in
 * CompleteAttempt, which either fixes the clock or flags a failure. Update watches that flag and
 * starts another attempt until the limit is reached. A successful answer also prunes the player's
 * old daily records. Until then the clock falls back on device time.
 */
#include "app/TimeManager.h"

#include <algorithm>
#include <cstdio>

#include "app/AppConfig.h"
#include "app/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"

namespace vantile {

TimeManager& TimeManager::Create() {
    if (TimeManager* t = Instance()) return *t;
    vt::Node* n = vt::Node::Create("TimeManager");
    return *n->AddComponent<TimeManager>();
}

void TimeManager::Awake() {
    MonoPermanentInstance::Awake();
    if (IsDuplicate()) return;
    NetTimeNow = DateTime::Now();
}

void TimeManager::OnDestroy() {
    requests_.clear();
    MonoPermanentInstance::OnDestroy();
}

void TimeManager::StartToCheckTime() {
    sync_ = false;
    SyncComplete = false;
    loadFailed = false;
    trycount = 0;
    syncWaitTime = 0;
    StartAttempt();
}

DateTime TimeManager::Now() const {
    if (!sync_) return DateTime::Now();
    // Server time plus the real time elapsed since it arrived: if the answer came when the counter
    // read 40 and it now reads 100, the result is 60 seconds later than NetTimeNow.
    return NetTimeNow.AddSeconds(vt::Platform::Instance().RealtimeSinceStartup() - baseRealTime);
}

DateTime TimeManager::UtcToLocalTime() const { return sync_ ? Now().ToLocalTime() : DateTime::Now(); }

void TimeManager::StartAttempt() {
    const auto& urls = AppConfig::CheckTimeUrl();
    if (urls.empty()) {
        vt::Log::Warning("## TimeManager: no time-check address");
        CompleteAttempt(std::nullopt);
        return;
    }
    const int n = vt::Random::Range(0, 100);
    // The failure count selects the address, so retries walk through the list and wrap around:
    // with two addresses the order is 0, 1, 0, 1. The varying query makes a cached reply with an
    // old Date less likely.
    const std::string url = urls[static_cast<size_t>(trycount) % urls.size()] + "?t=" + std::to_string(n);
    // Only finished requests are dropped; those still pending keep their handles.
    std::erase_if(requests_, [](const vt::WebRequestHandle& h) { return !h.Pending(); });
    requests_.push_back(
        vt::WebClient::Instance().Get(url, timeoutSeconds, [this, url](const vt::WebResponse& r) {
            if (!r.ok) {
                vt::Log::Info("## TimeManager: " + url + " failed: " + r.error);
                CompleteAttempt(std::nullopt);
                return;
            }
            const auto date = r.Header("Date");
            const auto seconds = date ? vt::ParseHttpDate(*date) : std::nullopt;
            if (!seconds) {
                // An answer without a time leaves the check no wiser: it counts as a failure.
                vt::Log::Warning("## TimeManager: " + url + " answered without a usable Date header" +
                                 (date ? " (\"" + date->substr(0, 64) + "\")" : std::string()));
                CompleteAttempt(std::nullopt);
                return;
            }
            CompleteAttempt(DateTime::FromUnixSeconds(*seconds, DateTimeKind::Utc));
        }));
}

void TimeManager::CompleteAttempt(std::optional<DateTime> utc) {
    // Set on failure too: it says that an attempt has ended, while Sync() tells whether it
    // succeeded.
    SyncComplete = true;
    sync_ = utc.has_value();
    if (!utc) {
        ++trycount;
        // Failures one to five ask Update for a retry; the sixth reaches MaxAttempts and leaves
        // the clock on device time until a new check.
        if (trycount < MaxAttempts) loadFailed = true;
        return;
    }
    NetTimeNow = *utc;
    // Stored together with NetTimeNow, since Now() adds the counter's advance from this point to
    // that time.
    baseRealTime = vt::Platform::Instance().RealtimeSinceStartup();
    PlayerData& player = PlayerData::Instance();
    // Pruning runs only with the server's time, so a wrong device clock cannot delete records.
    PruneDailyRecords(NetTimeNow, player.DayDailyInfoDic, player.MonthDailyInfoDic, vt::Prefs::Instance());
}

void TimeManager::Update(float, float unscaledDt) {
    if (!loadFailed || trycount > MaxAttempts - 1) return;
    syncWaitTime += unscaledDt;
    if (syncWaitTime >= RetryWaitSeconds) {
        loadFailed = false;
        StartAttempt();
    }
}

void TimeManager::PruneDailyRecords(const DateTime& netNow, std::map<int64_t, int>& days,
                                    std::map<std::string, int>& months, vt::Prefs& prefs) {
    // The first day of the previous month: 15 March 2024 gives 1 February 2024, and any day in
    // January 2024 gives 1 December 2023.
    const int64_t limit = DateTime(netNow.Year(), netNow.Month(), 1).AddMonths(-1).Ticks();
    // The keys are ticks in ascending order, so the loop can stop at the first day that is recent
    // enough.
    for (auto it = days.begin(); it != days.end() && it->first < limit;) {
        const DateTime day(it->first);
        char stamp[16];
        // The preference key ends in the date as eight digits, such as 20240105. It is built
        // before the erase, which invalidates the entry it comes from.
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02d", day.Year(), day.Month(), day.Day());
        const std::string key = AppConfig::DailyChallengePath() + stamp;
        if (prefs.HasKey(key)) prefs.DeleteKey(key);
        it = days.erase(it);
    }
    const std::string year = std::to_string(netNow.Year());
    const bool january = netNow.Month() == 1;
    std::erase_if(months, [&](const auto& entry) {
        const std::string& key = entry.first;
        if (key.starts_with(year)) return false;
        // Keeps December through January, matching the day limit above: in January 2024 a key
        // starting with 2023 stays if it ends in 12 and goes if it ends in 11.
        return !(january && key.size() >= 2 && key.ends_with("12"));
    });
}

}  // namespace vantile

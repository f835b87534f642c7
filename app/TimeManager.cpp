/*
 * Takes the time from the Date header of a web reply and counts it forward, using the device's
 * clock until a reply is accepted. StartToCheckTime resets the state and calls StartAttempt, whose
 * outcome reaches CompleteAttempt as a time or as nothing. A failure raises loadFailed, which
 * Update turns into another attempt until MaxAttempts have failed; a success sets NetTimeNow and
 * baseRealTime, the pair Now() counts from. The static day functions build on that clock and
 * compare UTC instants of local midnights.
 */
#include "app/TimeManager.h"

#include <algorithm>
#include <cstdio>

#include "app/AppConfig.h"
#include "app/AppGameRoot.h"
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

// A server time of 12:00:00 taken when the counter stood at 40 s reads 12:01:00 once the counter
// stands at 100 s. The result is UTC when synchronised but local otherwise, so callers must look
// at Sync() before converting it.
DateTime TimeManager::Now() const {
    if (!sync_) return DateTime::Now();
    return NetTimeNow.AddSeconds(vt::Platform::Instance().RealtimeSinceStartup() - baseRealTime);
}

DateTime TimeManager::UtcToLocalTime() const { return sync_ ? Now().ToLocalTime() : DateTime::Now(); }

void TimeManager::StartAttempt() {
    const auto& urls = AppConfig::CheckTimeUrl();
    if (urls.empty()) {
        vt::Log::Warning("## TimeManager: no time-check address");
        // Counts as a failed attempt, so an empty list uses up the same six tries and then stops.
        CompleteAttempt(std::nullopt);
        return;
    }
    // The varying query makes it less likely that a cache answers with a stored reply, whose Date
    // would be old.
    const int n = vt::Random::Range(0, 100);
    // Each failure moves on to the next address and wraps round: with four addresses the six
    // attempts use 0, 1, 2, 3, 0, 1.
    const std::string url = urls[static_cast<size_t>(trycount) % urls.size()] + "?t=" + std::to_string(n);
    // Finished handles are dropped here, before the next one is added, and not from within their
    // own callback.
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
            const DateTime utc = DateTime::FromUnixSeconds(*seconds, DateTimeKind::Utc);
            if (!PlausibleNetTime(utc, DateTime::UtcNow(), LastTakenTime())) {
                // One wrong clock on a server must not prune the daily records nor move the days.
                vt::Log::Warning("## TimeManager: " + url + " answered an implausible time \"" +
                                 date->substr(0, 64) + "\"; not taken");
                CompleteAttempt(std::nullopt);
                return;
            }
            CompleteAttempt(utc);
        }));
}

// SyncComplete means only that an attempt has ended, well or badly; sync_ tells whether a time was
// taken. The sixth failure leaves loadFailed false, so Update sends nothing more until
// StartToCheckTime resets the count.
void TimeManager::CompleteAttempt(std::optional<DateTime> utc) {
    SyncComplete = true;
    sync_ = utc.has_value();
    if (!utc) {
        ++trycount;
        if (trycount < MaxAttempts) loadFailed = true;
        return;
    }
    NetTimeNow = *utc;
    baseRealTime = vt::Platform::Instance().RealtimeSinceStartup();
    vt::Prefs& prefs = vt::Prefs::Instance();
    // Kept for LastTakenTime, so that in later checks this time helps to set the upper bound in
    // PlausibleNetTime.
    prefs.SetString(LastNetTimeKey, std::to_string(NetTimeNow.Ticks()));
    PlayerData& player = PlayerData::Instance();
    PruneDailyRecords(NetTimeNow, player.DayDailyInfoDic, player.MonthDailyInfoDic, prefs);
    // The counters' day was judged on the device's clock until now.
    if (AppGameRoot* root = AppGameRoot::Instance()) root->CheckNewDay();
}

DateTime TimeManager::LastTakenTime() {
    vt::Prefs& prefs = vt::Prefs::Instance();
    if (!prefs.HasKey(LastNetTimeKey)) return DateTime();
    try {
        return DateTime(std::stoll(prefs.GetString(LastNetTimeKey)), DateTimeKind::Utc);
    } catch (const std::exception&) {
        vt::Log::Warning(std::string("## TimeManager: unreadable ") + LastNetTimeKey + "; ignored");
        return DateTime();
    }
}

// The upper bound follows the latest of the three times, so a device clock set far back does not
// refuse a good answer. With a build day of 1 January 2025, a device at 2020 and a last taken time
// of 1 March 2025, times up to 2 March 2026 pass.
bool TimeManager::PlausibleNetTime(const DateTime& utc, const DateTime& deviceUtc,
                                   const DateTime& lastTaken) {
    const DateTime earliest = AppConfig::NetTimeEarliest();
    if (utc < earliest) return false;
    const DateTime latest = std::max({deviceUtc, lastTaken, earliest}).AddDays(366);
    return utc <= latest;
}

DateTime TimeManager::TrustedUtcNow() {
    const TimeManager* t = Init();
    return t && t->Sync() ? DateTime::SpecifyKind(t->Now(), DateTimeKind::Utc) : DateTime::UtcNow();
}

// In a zone two hours ahead of UTC, 15:00 on 10 May gives 22:00 UTC on 9 May.
DateTime TimeManager::LocalDayStartUtc() {
    const TimeManager* t = Init();
    const DateTime local = t && t->Sync() ? t->UtcToLocalTime() : DateTime::Now();
    return DateTime::SpecifyKind(local.Date(), DateTimeKind::Local).ToUniversalTime();
}

DateTime TimeManager::DayStartUtc(const DateTime& stored) {
    if (stored.Kind() == DateTimeKind::Utc) return stored;
    // Zero ticks stay zero: converting them from a zone east of UTC would fall before the first
    // representable instant.
    if (stored.Ticks() == 0) return DateTime(0, DateTimeKind::Utc);
    return DateTime::SpecifyKind(stored.Date(), DateTimeKind::Local).ToUniversalTime();
}

// A start that lies ahead gives a negative difference and so no new day here; DayStartInFuture
// covers that case separately.
bool TimeManager::NewDayBegun(const DateTime& dayStart) {
    return TrustedUtcNow().Ticks() - DayStartUtc(dayStart).Ticks() >= DateTime::TicksPerDay;
}

bool TimeManager::DayStartInFuture(const DateTime& dayStart) {
    return DayStartUtc(dayStart) > TrustedUtcNow();
}

DateTime TimeManager::NextDayStart(const DateTime& dayStart) {
    const DateTime today = LocalDayStartUtc();
    if (DayStartInFuture(dayStart)) return today;
    // After a gap of several days today's midnight wins. After a move from UTC+2 to UTC-5 the
    // other side does: a start of 22:00 UTC on 9 May gives 22:00 UTC on 10 May, not the new zone's
    // midnight at 05:00.
    return std::max(today, DayStartUtc(dayStart).AddTicks(DateTime::TicksPerDay));
}

void TimeManager::Update(float, float unscaledDt) {
    if (!loadFailed || trycount > MaxAttempts - 1) return;
    syncWaitTime += unscaledDt;
    if (syncWaitTime >= RetryWaitSeconds) {
        // Cleared before the call, because with no addresses StartAttempt fails at once and sets
        // the flag again; clearing it afterwards would lose that retry.
        loadFailed = false;
        StartAttempt();
    }
}

void TimeManager::PruneDailyRecords(const DateTime& netNow, std::map<int64_t, int>& days,
                                    std::map<std::string, int>& months, vt::Prefs& prefs) {
    // Any day in March 2025 gives 1 February 2025, and any day in January 2025 gives 1 December
    // 2024.
    const DateTime limitDay = DateTime(netNow.Year(), netNow.Month(), 1).AddMonths(-1);
    const int64_t limit = limitDay.Ticks();
    std::string removed;
    // The map is ordered by ticks, so the first day at or past the limit ends the loop.
    for (auto it = days.begin(); it != days.end() && it->first < limit;) {
        const DateTime day(it->first);
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02d", day.Year(), day.Month(), day.Day());
        // The deal-number key is rebuilt from the day's ticks, so it must be deleted along with
        // the entry; 31 January 2025 ends in 20250131.
        const std::string key = AppConfig::DailyChallengePath() + stamp;
        removed += " day " + std::string(stamp);
        if (prefs.HasKey(key)) {
            prefs.DeleteKey(key);
            removed += " (" + key + ")";
        }
        it = days.erase(it);
    }
    const std::string year = std::to_string(netNow.Year());
    const bool january = netNow.Month() == 1;
    std::erase_if(months, [&](const auto& entry) {
        const std::string& key = entry.first;
        if (key.starts_with(year)) return false;
        // Matches the day limit, which in January reaches back to 1 December. In January 2025 a
        // key ending in 12 stays beside those starting with 2025; from February on it goes.
        if (january && key.size() >= 2 && key.ends_with("12")) return false;
        removed += " month " + key;
        return true;
    });
    if (!removed.empty())
        vt::Log::Info("## TimeManager: daily records before " + limitDay.ToCompactDate() + " pruned for " +
                      netNow.ToXmlString() + ":" + removed);
}

}  // namespace vantile

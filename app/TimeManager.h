#pragma once
// The network clock: once a launch the Date header of a public web server gives the time, and
// from then on it counts forward with the real-time counter, so moving the device's clock moves
// nothing. Requests go through the engine's web client, which completes them on the main thread.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/DateTime.h"
#include "engine/core/MonoInstance.h"
#include "engine/net/WebClient.h"

namespace vt {
class Prefs;
}

namespace vantile {

class TimeManager : public vt::MonoPermanentInstance<TimeManager> {
public:
    static constexpr int MaxAttempts = 6;
    static constexpr float RetryWaitSeconds = 5.0f;

    // The clock, made on first use; it lives for the whole run.
    static TimeManager& Create();
    static TimeManager* Init() { return Instance(); }

    void InitTime() { StartToCheckTime(); }
    // A fresh check: forgets the earlier result and sends the first attempt to the first address.
    void StartToCheckTime();

    bool Sync() const { return sync_; }
    bool SyncComplete = false;
    // UTC counted from the server's answer while synchronised, else the device's local clock.
    DateTime Now() const;
    // Always local time.
    DateTime UtcToLocalTime() const;

    int TryCount() const { return trycount; }
    bool LoadFailed() const { return loadFailed; }
    // The whole request, in seconds; tests shorten it.
    double timeoutSeconds = 10;

    // The day rule of the daily counters (coin videos, the lucky spin). A day is stored as the UTC
    // instant of the local midnight that began it, so a later zone change cannot move it; the next
    // day begins 24 hours on, measured on the network clock when it is known. A stored day that
    // lies ahead of now (a clock that was set forward and back) is taken for today, so nobody waits
    // for a far date.
    static DateTime TrustedUtcNow();
    static DateTime LocalDayStartUtc();
    // A stored day as a UTC instant; an older record's local value counts from its midnight.
    static DateTime DayStartUtc(const DateTime& stored);
    static bool NewDayBegun(const DateTime& dayStart);
    static bool DayStartInFuture(const DateTime& dayStart);
    // The start of the day that follows dayStart's, once NewDayBegun: today's midnight, never less
    // than 24 hours after dayStart, so moving the zone west gives no extra day.
    static DateTime NextDayStart(const DateTime& dayStart);

    // Whether a server's time can be taken: not before the build's day and not more than a year
    // ahead of the latest of the device's clock, the last time taken and the build's day.
    static bool PlausibleNetTime(const DateTime& utc, const DateTime& deviceUtc, const DateTime& lastTaken);
    // The last server time taken, kept in the store under this key (its UTC ticks).
    static constexpr const char* LastNetTimeKey = "TimeCheckLastTime";

    // Drops the day records older than the first day of the month before netNow's (and those days'
    // deal-number keys) and the month records of other years (December's stay in January).
    static void PruneDailyRecords(const DateTime& netNow, std::map<int64_t, int>& days,
                                  std::map<std::string, int>& months, vt::Prefs& prefs);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update(float dt, float unscaledDt) override;

private:
    void StartAttempt();
    void CompleteAttempt(std::optional<DateTime> utc);
    static DateTime LastTakenTime();

    DateTime NetTimeNow;
    double baseRealTime = 0;
    bool sync_ = false;
    int trycount = 0;
    bool loadFailed = false;
    float syncWaitTime = 0;
    // Requests still running; an earlier check's retry runs on beside a new check's attempt.
    std::vector<vt::WebRequestHandle> requests_;
};

}  // namespace vantile

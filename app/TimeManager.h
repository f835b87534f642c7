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

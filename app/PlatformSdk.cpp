/*
 * Passes analytics events on to a backend that exists only between Init and Shutdown; without one
 * the sending methods do nothing. Level events first have their deal number turned into a bucket
 * name and then take the same path as other events with parameters.
 */
#include "app/PlatformSdk.h"

#include "app/AnalyticsLog.h"
#include "engine/core/Singletons.h"

namespace vantile {

std::string LogKey::GetLevelEventIdByLevel(int value) {
    // The first bound not below the value wins: 10 gives "Lv_end_10", 11 gives "Lv_end_20", and
    // zero or less falls in the first bucket.
    static constexpr int kBounds[] = {10, 20, 40, 60, 80, 100, 150, 200, 300, 500, 1000};
    for (int bound : kBounds)
        if (bound >= value) return "Lv_end_" + std::to_string(bound);
    // Above 1000: the first power of ten from 10000 on that is greater than the value.
    long long bound = 10000;
    while (bound <= value) bound *= 10;
    // Here 1001 gives 10000, but 10000 itself gives 100000. The bound is a long long because the
    // largest int needs 10000000000.
    return "Lv_end_" + std::to_string(bound);
}

namespace {
// The analytics file of one run is not the next one's.
const vt::ResetWith kReset([] {
    PlatformSdk::Instance().Shutdown();
    PlatformSdk::SetIsDebug(false);
});
}  // namespace

PlatformSdk& PlatformSdk::Instance() {
    static PlatformSdk sdk;
    return sdk;
}

// Defined here because deleting the backend needs the complete AnalyticsLog, which the header only
// declares.
PlatformSdk::~PlatformSdk() = default;

void PlatformSdk::Init(const std::string& dataDir) {
    backend_ = std::make_unique<AnalyticsLog>(dataDir + "/" + AnalyticsLog::FileName, isDebug_);
}

void PlatformSdk::Shutdown() { backend_.reset(); }

void PlatformSdk::LogEvent(const std::string& eventName) {
    if (backend_) backend_->Send(eventName);
}

void PlatformSdk::LogEventCustom(const std::string& eventName, const std::string& value) {
    if (!backend_) return;
    if (value.empty())
        backend_->Send(eventName);
    else
        backend_->Send(eventName, "param", value);
}

void PlatformSdk::LogEventParams(const std::string& eventName, const EventParams& params) {
    if (backend_) backend_->Send(eventName, params);
}

void PlatformSdk::LogEventLevel(int level, const EventParams& params) {
    LogEventParams(LogKey::GetLevelEventIdByLevel(level), params);
}

}  // namespace vantile

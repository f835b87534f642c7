/*
 * Keeps the one process-wide set of service hooks and gives the table guarded calls to them: a
 * helper tests its std::function first, since calling an empty one throws std::bad_function_call,
 * and falls back to doing nothing, false or Failed.
 */
#include "table/TableServices.h"

#include "engine/core/Singletons.h"

namespace vantile {

TableServices& TableServices::Get() {
    static TableServices services;
    return services;
}

// Assigns in place, so references from Get() stay valid; the analytics hooks return to their
// PlatformSdk defaults and the rest become empty.
void TableServices::Reset() { Get() = TableServices(); }

namespace {
const vt::ResetWith kReset(&TableServices::Reset);
}  // namespace

void TableServices::BannerShow(bool show) const {
    if (bannerShow) bannerShow(show);
}

bool TableServices::ShowInterstitial(const std::string& place) const {
    return showInterstitial ? showInterstitial(place) : false;
}

void TableServices::LogEvent(const std::string& name) const {
    if (logEvent) logEvent(name);
}

void TableServices::LogEventLevel(int dealNumber, const EventParams& params) const {
    if (logEventLevel) logEventLevel(dealNumber, params);
}

void TableServices::LogChooseLevel(const EventParams& params) const {
    if (logChooseLevel) logChooseLevel(params);
}

void TableServices::ClosePromotion() const {
    if (closePromotion) closePromotion();
}

void TableServices::DealDealt() const {
    if (dealDealt) dealDealt();
}

NetworkTimeStatus TableServices::NetworkTime() const {
    return networkTime ? networkTime() : NetworkTimeStatus::Failed;
}

}  // namespace vantile

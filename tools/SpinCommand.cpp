// vantile-cli spin: the lucky spin as stored, read through the game's own records from a private
// copy of the store; the status is judged on this machine's clock.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/CommonSetting.h"
#include "app/TimeManager.h"
#include "tools/Command.h"
#include "tools/StoreReader.h"

namespace vantile::cli {
namespace {

// Opens the store, then takes the time of the last spin and the video count from CommonSetting and
// the daily limit from AppConfig, and prints the status, the last spin's day and the count against
// the limit.
constexpr const char* kSummary =
    "spin [--data-dir DIR]     print the lucky spin's status, the day of the last spin and that day's video "
    "spins";

int Spin(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string dataDir;
    if (!TakeOption(args, "--data-dir", dataDir) || !args.empty()) {
        std::fprintf(stderr, "spin: %s\n",
                     args.empty() ? "--data-dir needs a folder" : "unexpected argument");
        std::fprintf(stderr, "usage: vantile-cli %s\n", kSummary);
        return 2;
    }
    StoreReader store;
    std::string error;
    if (!store.Open(dataDir, error)) {
        std::fprintf(stderr, "spin: %s\n", error.c_str());
        return 1;
    }
    const CommonSetting& setting = CommonSetting::Instance();
    const int most = AppConfig::SpinVideoMaxCount();
    // The free spin needs a new day since SpinTime; a SpinTime whose day lies in the future, as
    // after the clock is set back, counts as already spun. Then the video count decides: with a
    // limit of 3, a count of 2 gives "a spin for a video" and 3 gives "none left today".
    const char* status =
        TimeManager::DayStartInFuture(setting.SpinTime) || !TimeManager::NewDayBegun(setting.SpinTime)
            ? (setting.VideoCount > most - 1 ? "none left today" : "a spin for a video")
            : "the free spin";
    std::printf("status: %s\n", status);
    if (setting.SpinTime.Ticks() == 0) {
        std::printf("last spin: never\n");
    } else {
        const DateTime day = TimeManager::DayStartUtc(setting.SpinTime).ToLocalTime();
        std::printf("last spin: %04d-%02d-%02d\n", day.Year(), day.Month(), day.Day());
    }
    // The count belongs to the day of the last spin, so it can stand at the limit while the status
    // says "the free spin".
    std::printf("video spins that day: %d of %d\n", setting.VideoCount, most);
    return 0;
}

const CommandRegistrar kSpin("spin", kSummary, Spin);

}  // namespace
}  // namespace vantile::cli

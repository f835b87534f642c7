// vantile-cli mission: the novice mission's progress as stored, each level and the chest, with
// the mission's definition from the game's asset folder.
#include <cstdio>
#include <string>
#include <vector>

#include "economy/Mission.h"
#include "economy/RewardJson.h"
#include "engine/platform/Platform.h"
#include "tools/Command.h"
#include "tools/StoreReader.h"

namespace vantile::cli {
namespace {

// Prints a report from NoviceTaskController, which is reached only after the asset folder is set
// on the platform and the store is open. Wrong arguments end with status 2, a store that does not
// open or a missing definition with 1. The levels come in list order, then the chest if it has
// rewards, then whether the mission is over.
constexpr const char* kSummary =
    "mission [--data-dir DIR] [--assets-dir DIR]\n"
    "                          print the novice mission's wins, each level's status and the chest's";

// The separator goes in front of an item only when text already holds something, so one item has
// no comma and an empty list gives an empty string.
std::string Rewards(const std::vector<RewardItem>& items) {
    std::string text;
    for (const RewardItem& item : items) text += (text.empty() ? "" : ", ") + economy::RewardText(item);
    return text;
}

// Every status other than claimable and claimed reads as "not yet reached", so a new status value
// would print that until it gets a branch here.
const char* StatusText(int status) {
    return status == kRewardClaimable ? "claimable"
           : status == kRewardClaimed ? "claimed"
                                      : "not yet reached";
}

int Mission(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string dataDir, assetsDir;
    if (!TakeOption(args, "--data-dir", dataDir) || !TakeOption(args, "--assets-dir", assetsDir) ||
        !args.empty()) {
        std::fprintf(stderr, "mission: %s\n",
                     args.empty() ? "an option needs a folder" : "unexpected argument");
        std::fprintf(stderr, "usage: vantile-cli %s\n", kSummary);
        return 2;
    }
    vt::Platform::Instance().assetsDir = vt::Platform::ResolveAssetsDir(assetsDir, nullptr);
    StoreReader store;
    std::string error;
    if (!store.Open(dataDir, error)) {
        std::fprintf(stderr, "mission: %s\n", error.c_str());
        return 1;
    }
    NoviceTaskController& mission = NoviceTaskController::Instance();
    // The pointer is followed below for the levels and the chest, so an absent definition has to
    // end the command here.
    if (!mission.NewMissionData) {
        std::fprintf(stderr, "mission: no mission definition in %s\n",
                     vt::Platform::Instance().assetsDir.c_str());
        return 1;
    }
    std::printf("wins counted: %d\n", mission.GetCompleteCount());
    // k counts from 0 for the controller and MissionList alike; only the printed number is one
    // higher, so index 0 shows as "level 1".
    for (int k = 0; k < mission.LevelCount(); ++k) {
        const MissionData& level = mission.NewMissionData->MissionList[static_cast<size_t>(k)];
        std::printf("level %d (%d %s, %s): %s\n", k + 1, level.PlayCount,
                    level.PlayCount == 1 ? "win" : "wins", Rewards(level.RewardList).c_str(),
                    StatusText(mission.GetLevelStatus(k)));
    }
    if (!mission.NewMissionData->ExtraRewardList.empty())
        std::printf("chest (%s): %s\n", Rewards(mission.NewMissionData->ExtraRewardList).c_str(),
                    StatusText(mission.GetExtraRewardStatus()));
    std::printf("mission: %s\n", mission.MissionOver() ? "over" : "running");
    return 0;
}

const CommandRegistrar kMission("mission", kSummary, Mission);

}  // namespace
}  // namespace vantile::cli

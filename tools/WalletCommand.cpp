// vantile-cli wallet: what the player owns and today's coin videos, read through the game's own
// records from a private copy of the store.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/CommonSetting.h"
#include "app/DateTime.h"
#include "app/PlayerData.h"
#include "app/TimeManager.h"
#include "tools/Command.h"
#include "tools/StoreReader.h"

namespace vantile::cli {
namespace {

// Prints coins, magic charges, the coin videos counted for the day and whether the magic
// introduction was shown, all to stdout. The store is opened read-only first, and only then are
// the CommonSetting and PlayerData records taken from it. Wrong usage ends with 2, a store that
// cannot be opened with 1.
constexpr const char* kSummary =
    "wallet [--data-dir DIR]   print the stored coins, magic charges, today's coin videos and the magic "
    "introduction";

int Wallet(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string dataDir;
    if (!TakeOption(args, "--data-dir", dataDir) || !args.empty()) {
        if (args.empty())
            std::fprintf(stderr, "wallet: --data-dir needs a folder\n");
        else
            std::fprintf(stderr, "wallet: unexpected argument %s\n", args.front().c_str());
        std::fprintf(stderr, "usage: vantile-cli %s\n", kSummary);
        return 2;
    }
    StoreReader store;
    std::string error;
    if (!store.Open(dataDir, error)) {
        std::fprintf(stderr, "wallet: %s\n", error.c_str());
        return 1;
    }
    // Scratch for the loop below, which only tests whether a value exists and is not empty.
    std::string stored;
    // A record that is missing or refused comes up new, as in the game; say so.
    for (const char* key : {"CommonSetting", "PlayerData"})
        if (!StoreReader::StoredValue(key, stored) || stored.empty())
            std::printf("(no %s record is stored: shown are a new player's values)\n", key);
    const CommonSetting& setting = CommonSetting::Instance();
    const PlayerData& player = PlayerData::Instance();
    std::printf("coins: %lld\n", static_cast<long long>(setting.Coin));
    std::printf("magic charges: %d\n", player.Magic);
    // The line is left open because a note may follow; the newline that ends it leads the magic
    // introduction's format. A stored count of 3 with a limit of 5 gives "coin videos today: 3 of
    // 5".
    std::printf("coin videos today: %d of %d", player.AdmobVideoPlayCount, AppConfig::AdmobVideoPlayCount());
    // The count is printed as stored, not reset here, so after a day change the note tells which
    // day it belongs to.
    if (TimeManager::NewDayBegun(player.OpenDateTime)) {
        // The day's start is a UTC instant, converted so that the printed date is the player's
        // local one.
        const DateTime day = TimeManager::DayStartUtc(player.OpenDateTime).ToLocalTime();
        std::printf(" (counted on %04d-%02d-%02d: the game starts today's count at 0)", day.Year(),
                    day.Month(), day.Day());
    }
    std::printf("\nmagic introduction: %s\n", player.MagicGuide ? "shown" : "not yet shown");
    return 0;
}

const CommandRegistrar kWallet("wallet", kSummary, Wallet);

}  // namespace
}  // namespace vantile::cli

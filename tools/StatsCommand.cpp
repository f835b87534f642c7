// vantile-cli stats: the player's lifetime results as the statistics panel shows them.
#include <cstdio>
#include <string>
#include <vector>

#include "app/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "results/StatisticsPanel.h"
#include "tools/Command.h"
#include "tools/StoreReader.h"

namespace vantile::cli {
namespace {

// Prints the lifetime statistics kept in one data folder to stdout, a caption and its value on
// each line, while notices and errors go to stderr. The arguments are checked first, then the
// store is opened, then the player record is taken from it, and StatisticsTexts turns that record
// into the texts that are printed. Exit code 2 means wrong usage, 1 an unreadable store or record.
constexpr const char* kSummary = "stats [--data-dir DIR]   print the statistics as the game shows them";

int Stats(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string dataDir;
    const bool dirGiven = TakeOption(args, "--data-dir", dataDir);
    if (!dirGiven || !args.empty()) {
        if (!dirGiven)
            std::fprintf(stderr, "stats: --data-dir needs a folder\n");
        else
            std::fprintf(stderr, "stats: unexpected argument %s\n", args.front().c_str());
        std::fprintf(stderr, "usage: vantile-cli %s\n", kSummary);
        return 2;
    }
    // Has to outlive the work on the player record below, since its destructor closes the
    // preferences.
    StoreReader store;
    std::string error;
    if (!store.Open(dataDir, error)) {
        std::fprintf(stderr, "stats: %s\n", error.c_str());
        return 1;
    }
    const bool stored = vt::Prefs::Instance().HasKey("PlayerData");
    // The capture starts after Open and before PlayerData is first asked for here, so an error
    // counted below comes from loading the record and not from a damaged store that Open
    // recovered.
    vt::LogCapture log;
    PlayerData& player = PlayerData::Instance();
    const bool refused = log.Count(vt::LogLevel::Error) > 0;
    if (!stored)
        std::fprintf(stderr, "stats: no player record stored: a new player's statistics\n");
    else if (refused)
        std::fprintf(stderr,
                     "stats: the player record cannot be read: shown is what the game falls back to\n");

    const StatisticsTexts t = StatisticsTexts::Refresh(player);
    // The captions of the panel in English, one row a line.
    const std::pair<const char*, const std::string*> rows[] = {
        {"Games Won", &t.Won},
        {"Games Lost", &t.Lost},
        {"Shortest Time", &t.ShortWinTime},
        {"Longest Time", &t.LongWinTime},
        {"Average Time", &t.AvgWinTime},
        {"Fewest Moves", &t.FewWinMove},
        {"Most Moves", &t.LongWinMove},
        {"Wins Without Undo", &t.NoPopAction},
        {"High Score", &t.HighStandardScore},
        {"Current Streak", &t.WinStreak},
        {"Longest Streak", &t.LongWinStreak},
    };
    for (const auto& [caption, value] : rows) std::printf("%s: %s\n", caption, value->c_str());
    // A refused record still prints all eleven rows, but the exit code tells scripts not to rely
    // on them. A missing record alone is no failure.
    return refused ? 1 : 0;
}

const CommandRegistrar kStats("stats", kSummary, Stats);

}  // namespace
}  // namespace vantile::cli

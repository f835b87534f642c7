// vantile-cli daily: a month of the daily challenge as the calendar shows it, and the deal numbers
// stored for its days.
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/DateTime.h"
#include "app/PlayerData.h"
#include "daily/DailyCalendar.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "tools/Command.h"
#include "tools/StoreReader.h"

namespace vantile::cli {
namespace {

constexpr const char* kSummary =
    "daily [--data-dir DIR] [yyyyMM]   print a month of the daily challenge as the calendar shows it";

// Takes exactly six digits: "202402" gives year 2024 and month 2. The digits are checked first
// because stoi throws on text without a number. year and month are overwritten even when the
// answer is false, as "202413" leaves month at 13, so the caller must not use them then.
bool ParseMonth(const std::string& text, int& year, int& month) {
    if (text.size() != 6) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    year = std::stoi(text.substr(0, 4));
    month = std::stoi(text.substr(4));
    return year >= 1 && month >= 1 && month <= 12;
}

// Playability is tested first, so a day that cannot be played shows '-' whatever its status.
char Mark(const CalendarDay& d) {
    if (!d.playable) return '-';
    if (d.status == 1) return '*';
    if (d.status == 2) return '+';
    return '.';
}

int Daily(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string dataDir;
    // True also when the option is absent; it is false only when the name comes without a value.
    const bool dirGiven = TakeOption(args, "--data-dir", dataDir);
    const DateTime now = DateTime::Now();
    int year = now.Year(), month = now.Month();
    // Without an argument the current month stays in place. The size is tested before front() is
    // reached, as front() on an empty list is undefined.
    const bool monthOk = args.size() <= 1 && (args.empty() || ParseMonth(args.front(), year, month));
    if (!dirGiven || !monthOk) {
        if (!dirGiven)
            std::fprintf(stderr, "daily: --data-dir needs a folder\n");
        else if (args.size() > 1)
            std::fprintf(stderr, "daily: unexpected argument %s\n", args[1].c_str());
        else
            std::fprintf(stderr, "daily: %s is not a month written yyyyMM\n", args.front().c_str());
        std::fprintf(stderr, "usage: vantile-cli %s\n", kSummary);
        return 2;
    }
    StoreReader store;
    std::string error;
    if (!store.Open(dataDir, error)) {
        std::fprintf(stderr, "daily: %s\n", error.c_str());
        return 1;
    }
    vt::Prefs& prefs = vt::Prefs::Instance();
    // Asked before the player record is loaded, so the answer tells what the folder held and not
    // what loading may add.
    const bool stored = prefs.HasKey("PlayerData");
    // The capture must exist before the next line, so that errors logged while the record loads
    // are counted.
    vt::LogCapture log;
    PlayerData& player = PlayerData::Instance();
    const bool refused = log.Count(vt::LogLevel::Error) > 0;
    if (!stored)
        std::fprintf(stderr, "daily: no player record stored: no day is completed\n");
    else if (refused)
        std::fprintf(stderr,
                     "daily: the player record cannot be read: shown is what the game falls back to\n");

    const CalendarMonth m = BuildCalendarMonth(DateTime(year, month, 1), now, player);
    std::printf("%04d-%02d\n", m.year, m.month);
    for (int row = 0; row < m.Rows(); ++row) {
        std::string line;
        for (int column = 0; column < 7; ++column) {
            if (column > 0) line += ' ';
            // Turns a grid position into a day of the month. With firstWeekday 3, row 0 column 3
            // gives 0 + 3 - 3 + 1 = 1, column 2 gives 0 and stays blank, and row 1 column 0 gives
            // 5.
            const int day = row * 7 + column - m.firstWeekday + 1;
            if (day < 1 || day > m.days) {
                line += "   ";
                continue;
            }
            const CalendarDay& d = m.cells[static_cast<size_t>(day - 1)];
            // Two places for the day, one for the mark and one for the closing null. Blank cells
            // are three spaces wide to keep the columns in line.
            char cell[4];
            std::snprintf(cell, sizeof cell, "%2d%c", d.day, Mark(d));
            line += cell;
        }
        std::printf("%s\n", line.c_str());
    }
    std::printf("count: %d cup: %d\n", m.count, m.cup);
    for (const CalendarDay& d : m.cells) {
        const std::string key =
            AppConfig::DailyChallengePath() + DateTime(m.year, m.month, d.day).ToCompactDate();
        if (!prefs.HasKey(key)) continue;
        // An integer reads the same whatever the fallback; anything else is not a deal number.
        const int a = prefs.GetInt(key, -1), b = prefs.GetInt(key, -2);
        // A stored -1 reads as -1 both times and is printed as a deal. A value that is no integer
        // gives the two fallbacks, -1 and -2, and is passed over.
        if (a != b) {
            std::fprintf(stderr, "daily: %s does not hold a deal number\n", key.c_str());
            continue;
        }
        std::printf("%02d: deal %d\n", d.day, a);
    }
    // The month is printed even when the record could not be read; the status tells a calling
    // script that it shows fallback values.
    return refused ? 1 : 0;
}

const CommandRegistrar kDaily("daily", kSummary, Daily);

}  // namespace
}  // namespace vantile::cli

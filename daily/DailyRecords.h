#pragma once
// The daily-challenge records a won day writes, and what the trophies read from them: the cup
// level of a month and the days still needed for its next cup.
#include <functional>
#include <string>
#include <vector>

#include "app/DateTime.h"
#include "daily/DailyCalendar.h"  // CupLevel

namespace vantile {

class PlayerData;

// A day's status in the player record: not completed, completed on its date, completed later.
enum class DayStatus { None = 0, OnDate = 1, Late = 2 };

struct DailyWinBooking {
    bool firstCompletion = false;  // the day had no completion before this win
    DayStatus status = DayStatus::None;
    int monthCount = 0;  // completed days of the day's month after this win
};

// Books a won daily deal of `day` at `now` (the network clock, UTC): the day's status (on its
// date or late; a replay on a later date turns an on-date day late) and, for a first completion
// only, one more completed day for its month.
DailyWinBooking BookDailyWin(PlayerData& player, const DateTime& day, const DateTime& now);

// The day a won daily deal completed, booked the moment its last card went up (only while the
// network clock is synced: without it the day cannot be told apart from a moved device clock).
struct BookedDay {
    bool booked = false;
    DailyWinBooking booking;
};
// Books the day of the won daily deal of the game record; nothing for an ordinary deal, and
// once per win.
void BookWonDay();
// What the win of the game record booked for its day, for the daily win panel; taken once. A
// panel opened for a win the table did not book books it now.
BookedDay TakeBookedDay();
// The table books every won daily deal's day through BookWonDay.
void InstallDayBooking();

// Days to complete before the month's next cup; 0 once the month is full.
int DaysToNextCup(int completed, int totalDay);
// The year view's line for a month: done when full, else the days done and those still needed
// for the next cup. `text(key, args)` reads a localised text.
using TextLookup = std::function<std::string(const std::string& key, const std::vector<std::string>& args)>;
std::string MonthProgressText(int completed, int totalDay, const TextLookup& text);
// The same from the language files.
std::string MonthProgressText(int completed, int totalDay);

}  // namespace vantile

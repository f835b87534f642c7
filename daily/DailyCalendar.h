#pragma once
// The month as the daily calendar lays it out, worked out apart from the panel so that the
// maintainers' tool prints exactly what the panel shows: where each day sits, which days can be
// played and how they were completed, the default day and the month's cup.
#include <cstdint>
#include <string>
#include <vector>

#include "app/DateTime.h"

namespace vantile {

class PlayerData;

// Grid steps of the day cells: seven columns, rows going down.
inline constexpr float kCalendarColumnStep = 95;
inline constexpr float kCalendarRowStep = -72;

struct CalendarDay {
    int day = 0;  // 1..31
    int row = 0, column = 0;
    bool playable = false;
    int status = 0;  // 0 not completed, 1 on its date, 2 later
};

struct CalendarMonth {
    DateTime refer;  // the date the month was built from
    int year = 0, month = 0, days = 0;
    int firstWeekday = 0;  // of the 1st, Sunday = 0
    bool current = false;  // the month of the clock: its later days are not open yet
    int defaultDay = 0;
    int count = 0;  // days completed
    int cup = 0;
    std::vector<CalendarDay> cells;  // day 1 first

    int Rows() const;
};

// 0 below 10 days, 1 below 20, 2 below every day of the month, 3 with every day.
int CupLevel(int count, int daysInMonth);

// The month of `showTime` against the clock's `now`. The month counts as current when its month
// number is the clock's (the year is not compared: only this and last month are ever shown). The
// day keyed `exceptTime` reads as not completed (its crown is still on the way). Missing day and
// month entries are added to the record as 0, as the game reads them.
CalendarMonth BuildCalendarMonth(const DateTime& showTime, const DateTime& now, PlayerData& player,
                                 int64_t exceptTime = 0);

// Days still needed for cups 1..3, or 0 for a cup already won.
struct CupNeeds {
    int need[3] = {0, 0, 0};
};
CupNeeds CupDaysToGo(int count, int daysInMonth);

}  // namespace vantile

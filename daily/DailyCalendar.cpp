/*
 * Works out a month's grid, day statuses and cup from the player's record and the clock, without
 * drawing anything. BuildCalendarMonth fills one CalendarMonth and gets its cup from CupLevel.
 * CupDaysToGo repeats the same thresholds, so the two must change together.
 */
#include "daily/DailyCalendar.h"

#include <algorithm>

#include "app/PlayerData.h"

namespace vantile {

int CalendarMonth::Rows() const {
    int rows = 0;
    for (const CalendarDay& d : cells) rows = std::max(rows, d.row + 1);
    return rows;
}

int CupLevel(int count, int daysInMonth) {
    if (count < 10) return 0;
    if (count < 20) return 1;
    if (count < daysInMonth) return 2;
    return 3;
}

CalendarMonth BuildCalendarMonth(const DateTime& showTime, const DateTime& now, PlayerData& player,
                                 int64_t exceptTime) {
    CalendarMonth m;
    m.refer = showTime;
    m.year = showTime.Year();
    m.month = showTime.Month();
    m.days = DateTime::DaysInMonth(m.year, m.month);
    m.firstWeekday = DateTime(m.year, m.month, 1).DayOfWeek();
    m.current = m.month == now.Month();
    const int today = m.current ? now.Day() : m.days;
    m.defaultDay = today;
    for (int d = 1; d <= m.days; ++d) {
        CalendarDay cell;
        cell.day = d;
        // Slots before the 1st stay empty: with the 1st on a Wednesday (3), day 5 gives k = 7, so
        // row 1, column 0.
        const int k = m.firstWeekday + d - 1;
        cell.row = k / 7;
        cell.column = k % 7;
        cell.playable = d <= today;
        if (cell.playable) {
            const int64_t key = DateTime(m.year, m.month, d).Ticks();
            cell.status = player.GetDayDailyInfo(key);
            if (key == exceptTime) cell.status = 0;
            // Days run upwards, so the latest playable day not completed wins; `today` stays when
            // all of them are done.
            if (cell.status == 0) m.defaultDay = d;
        }
        m.cells.push_back(cell);
    }
    m.count = player.GetMonthDailyInfo(showTime.MonthKey());
    m.cup = CupLevel(m.count, m.days);
    return m;
}

CupNeeds CupDaysToGo(int count, int daysInMonth) {
    CupNeeds n;
    const int targets[3] = {10, 20, daysInMonth};
    for (int i = 0; i < 3; ++i) n.need[i] = count < targets[i] ? targets[i] - count : 0;
    return n;
}

}  // namespace vantile

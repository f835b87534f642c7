/*
 * Books won daily deals into the player record and words a month's progress towards its next cup.
 * The table calls BookWonDay through the hook set by InstallDayBooking, the result waits in
 * pendingDay, and the win panel collects it with TakeBookedDay. The key of the won game ties the
 * two calls together, so a win is booked by whichever comes first.
 */
#include "daily/DailyRecords.h"

#include <algorithm>
#include <optional>

#include "app/GameData.h"
#include "app/PlayerData.h"
#include "app/TimeManager.h"
#include "daily/DailyCalendar.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "localisation/LanguageService.h"
#include "results/WinBooking.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

// There is one slot only, so booking another win replaces a day that was never collected.
struct PendingDay {
    WonGameKey key;
    BookedDay day;
    bool taken = false;
};
std::optional<PendingDay> pendingDay;
// A day booked and not yet shown belongs to its run.
const vt::ResetWith kReset([] { pendingDay.reset(); });

// An unsynced clock gives a result with booked false. It is stored like any other, so a clock that
// syncs before the panel opens does not change it.
BookedDay BookDay() {
    BookedDay d;
    TimeManager* clock = TimeManager::Init();
    if (!clock || !clock->Sync()) {
        vt::Log::Info("## daily win: the clock is not synchronised; the day is not booked");
        return d;
    }
    d.booking = BookDailyWin(PlayerData::Instance(), GameData::Instance().DailyDateTime, clock->Now());
    d.booked = true;
    return d;
}

}  // namespace

void BookWonDay() {
    if (!GameData::Instance().DailyChallenge) return;
    const WonGameKey key = CurrentWonGameKey();
    if (pendingDay && pendingDay->key == key && !pendingDay->taken) return;
    pendingDay = PendingDay{key, BookDay(), false};
}

// Unlike BookWonDay it does not check DailyChallenge, so it must be called for a daily win only.
BookedDay TakeBookedDay() {
    const WonGameKey key = CurrentWonGameKey();
    if (pendingDay && pendingDay->key == key && !pendingDay->taken) {
        pendingDay->taken = true;
        return pendingDay->day;
    }
    pendingDay = PendingDay{key, BookDay(), true};
    return pendingDay->day;
}

void InstallDayBooking() { TableServices::Get().bookDailyWin = BookWonDay; }

// A day of 3 March won on 3 March gets OnDate and adds one to its month. Won again on 5 March it
// becomes Late and the count stays.
DailyWinBooking BookDailyWin(PlayerData& player, const DateTime& day, const DateTime& now) {
    DailyWinBooking b;
    const int64_t key = day.Date().Ticks();
    const auto found = player.DayDailyInfoDic.find(key);
    // Must be read before the status is written below, or no win would count as a first
    // completion.
    b.firstCompletion = found == player.DayDailyInfoDic.end() || found->second == 0;
    b.status = now.Date().Ticks() == key ? DayStatus::OnDate : DayStatus::Late;
    player.DayDailyInfoDic[key] = static_cast<int>(b.status);
    int& count = player.MonthDailyInfoDic[day.MonthKey()];
    // A negative stored count is taken as 0, so -1 becomes 1.
    if (b.firstCompletion) count = std::max(count, 0) + 1;
    b.monthCount = count;
    return b;
}

// The limits 10, 20 and totalDay must agree with the levels CupLevel gives. At level 1 with 12
// days done, 20 - 12 = 8 remain.
int DaysToNextCup(int completed, int totalDay) {
    switch (CupLevel(completed, totalDay)) {
        case 0:
            return 10 - completed;
        case 1:
            return 20 - completed;
        case 2:
            return totalDay - completed;
        default:
            return 0;
    }
}

std::string MonthProgressText(int completed, int totalDay, const TextLookup& text) {
    // A full month leaves here, before a next cup is looked up. With 12 of 30 days at level 1, the
    // line is built from "12", "30" and an inner text that takes "8" and the name of cup 2.
    if (completed >= totalDay) return text("MonthPanel.CupFinish", {});
    const int next = CupLevel(completed, totalDay) + 1;
    const std::string cup = text("MonthPanel.Cup" + std::to_string(next), {});
    const std::string need =
        text("MonthPanel.CupNotFinish1", {std::to_string(DaysToNextCup(completed, totalDay)), cup});
    return text("MonthPanel.CupNotFinish0", {std::to_string(completed), std::to_string(totalDay), need});
}

std::string MonthProgressText(int completed, int totalDay) {
    return MonthProgressText(completed, totalDay,
                             [](const std::string& key, const std::vector<std::string>& args) {
                                 FormatArgs formatArgs(args.begin(), args.end());
                                 // A text without arguments is still requested with one empty
                                 // argument, so the list passed on is never empty.
                                 if (formatArgs.empty()) formatArgs.emplace_back(std::string());
                                 return LanguageService::Instance().GetFromFile("UI", key, "", formatArgs);
                             });
}

}  // namespace vantile

#include "daily/Daily.h"

#include "daily/DailyChallengePanel.h"
#include "daily/DailyChallengeWinPanel.h"
#include "daily/DailyRecords.h"
#include "daily/YearPanel.h"
#include "engine/core/Node.h"

namespace vantile {

void RegisterDailyContent() {
    DailyChallengePanel::RegisterTemplate();
    DailyChallengeWinPanel::RegisterTemplate();
    YearPanel::RegisterTemplate();
    InstallDayBooking();
    // Back from a won day: a first completion's crown flies onto the calendar's day.
    DailyChallengeWinPanel::ShowCalendar = [](vt::Node* calendar, const DateTime& day, vt::Node* crown) {
        auto* panel = calendar->GetComponent<DailyChallengePanel>();
        if (!panel) return;
        if (crown)
            panel->ShowByWinPanel(day);
        else
            panel->Show(day);
    };
}

}  // namespace vantile

#include "daily/Daily.h"

#include "daily/DailyChallengeWinPanel.h"
#include "daily/YearPanel.h"

namespace vantile {

void RegisterDailyContent() {
    DailyChallengeWinPanel::RegisterTemplate();
    YearPanel::RegisterTemplate();
}

}  // namespace vantile

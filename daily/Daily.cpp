#include "daily/Daily.h"

#include "daily/DailyChallengePanel.h"

namespace vantile {

void RegisterDailyContent() { DailyChallengePanel::RegisterTemplate(); }

}  // namespace vantile

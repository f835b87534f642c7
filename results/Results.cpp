#include "results/Results.h"

#include "results/StatisticsPanel.h"
#include "results/WinAnimation.h"

namespace vantile {

void RegisterResultsContent() {
    StatisticsPanel::RegisterTemplate();
    InstallWinAnimations();
}

}  // namespace vantile

/*
 * Gathers the set-up of the result panels, win shows and win booking behind one call for the
 * start-up code.
 */
#include "results/Results.h"

#include "results/GameOverPanel.h"
#include "results/StatisticsPanel.h"
#include "results/WinAnimation.h"
#include "results/WinBooking.h"
#include "results/WinPanel.h"

namespace vantile {

void RegisterResultsContent() {
    StatisticsPanel::RegisterTemplate();
    InstallWinAnimations();
    InstallWinBooking();
    WinPanel::RegisterTemplate();
    GameOverPanel::RegisterTemplate();
}

}  // namespace vantile

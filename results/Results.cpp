#include "results/Results.h"

#include "results/GameOverPanel.h"
#include "results/WinPanel.h"

namespace vantile {

void RegisterResultsContent() {
    WinPanel::RegisterTemplate();
    GameOverPanel::RegisterTemplate();
}

}  // namespace vantile

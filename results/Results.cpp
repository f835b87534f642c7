#include "results/Results.h"

#include "results/StatisticsPanel.h"

namespace vantile {

void RegisterResultsContent() { StatisticsPanel::RegisterTemplate(); }

}  // namespace vantile

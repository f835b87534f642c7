#include "results/Results.h"

#include "results/WinAnimation.h"

namespace vantile {

void RegisterResultsContent() { InstallWinAnimations(); }

}  // namespace vantile

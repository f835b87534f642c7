#include "results/Results.h"

namespace vantile {

void RegisterResultsContent() {}

}  // namespace vantile

#include "economy/Economy.h"

namespace vantile {

void RegisterEconomyContent() {}

}  // namespace vantile

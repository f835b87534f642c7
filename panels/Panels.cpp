#include "panels/Panels.h"

namespace vantile {

void RegisterPanelsContent() {}

}  // namespace vantile

#include "panels/Panels.h"

#include "panels/RulesPanel.h"

namespace vantile {

void RegisterPanelsContent() { RulesPanel::RegisterTemplate(); }

}  // namespace vantile

#include "panels/Panels.h"

#include "panels/PrivacyPolicyPanel.h"
#include "panels/RateUsPanel.h"
#include "panels/RulesPanel.h"
#include "panels/SettingPanel.h"

namespace vantile {

void RegisterPanelsContent() {
    SettingPanel::RegisterTemplate();
    PrivacyPolicyPanel::RegisterTemplate();
    RulesPanel::RegisterTemplate();
    RateUsPanel::RegisterTemplate();
}

}  // namespace vantile

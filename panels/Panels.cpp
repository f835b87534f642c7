#include "panels/Panels.h"

#include "panels/PrivacyPolicyPanel.h"
#include "panels/SettingPanel.h"

namespace vantile {

void RegisterPanelsContent() {
    SettingPanel::RegisterTemplate();
    PrivacyPolicyPanel::RegisterTemplate();
}

}  // namespace vantile

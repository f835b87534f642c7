#include "panels/Panels.h"

#include "app/AppConfig.h"
#include "app/MoreGameManager.h"
#include "panels/DebugTools.h"
#include "panels/MoreGamePanel.h"
#include "panels/MoreGamePanel1.h"
#include "panels/NewPlayerPanel.h"
#include "panels/PrivacyPolicyPanel.h"
#include "panels/QuitPanel.h"
#include "panels/RateUsPanel.h"
#include "panels/RulesPanel.h"
#include "panels/SettingPanel.h"
#include "panels/ThemePanel.h"
#include "table/TableServices.h"

namespace vantile {

void RegisterPanelsContent() {
    SettingPanel::RegisterTemplate();
    PrivacyPolicyPanel::RegisterTemplate();
    RulesPanel::RegisterTemplate();
    // Without its template the table deals the guide deal at once, unasked.
    if (AppConfig::NewPlayerQuestion()) NewPlayerPanel::RegisterTemplate();
    RateUsPanel::RegisterTemplate();
    QuitPanel::RegisterTemplate();
    MoreGamePanel::RegisterTemplate();
    MoreGamePanel1::RegisterTemplate();
    // The built-in pair is always there to promote; a tap opens the game the spot showed.
    TableServices& table = TableServices::Get();
    table.hasPromotedGame = [] { return true; };
    table.openPromotedGame = [](const std::string& source) {
        MoreGameManager::OnClick(&MoreGameManager::Promoted(), source);
    };
    // The strip comes up between deals and goes with any other button or card of the table.
    table.dealDealt = [] { MoreGamePanel1::OnDealDealt(); };
    table.closePromotion = [] { MoreGamePanel1::CloseIfOpen(); };
    RegisterThemeContent();
    // Only a --debug run has the testers' page and overlay.
    DebugTools::Install();
}

}  // namespace vantile

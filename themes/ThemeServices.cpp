/*
 * Connects the theme manager to the start-up services and the table through callbacks, and creates
 * nothing itself. The manager comes into being when the start-up callback runs. The table's two
 * callbacks look it up at every call, so they give no sprite before then instead of failing.
 */
#include "themes/ThemeServices.h"

#include "app/CommonSetting.h"
#include "app/LoadPage.h"
#include "table/TableAccess.h"
#include "table/TableServices.h"
#include "themes/ThemeManager.h"

namespace vantile {

void InstallThemeServices() {
    LoadPage::StartUpServices().themeManager = [] {
        ThemeManager& themes = ThemeManager::Create();
        themes.OnChosenThemeFiles = [] {
            if (TableAccess* table = TableAccess::Current()) table->FollowTheme();
        };
        // The handler above is set first, so no file arriving from work begun here goes
        // unreported.
        themes.Init();
    };
    TableServices& table = TableServices::Get();
    table.themeCardFace = [](const std::string& name) -> vt::SpritePtr {
        ThemeManager* themes = ThemeManager::Instance();
        return themes ? themes->GetCardFace(name) : nullptr;
    };
    table.themeBackground = [](bool landscape) -> vt::SpritePtr {
        ThemeManager* themes = ThemeManager::Instance();
        return themes ? themes->GetBackground(CommonSetting::Instance().ThemeIndex, landscape) : nullptr;
    };
}

}  // namespace vantile

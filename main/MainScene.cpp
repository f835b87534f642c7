#include "main/MainScene.h"

#include <memory>

#include "ads/AdServices.h"
#include "ads/CmpAlertPanel.h"
#include "ads/ConsentForm.h"
#include "app/AlertPanel.h"
#include "app/AppConfig.h"
#include "app/CommonSetting.h"
#include "app/LoadPage.h"
#include "app/MoreGameManager.h"
#include "app/ResourceLoadHelper.h"
#include "app/TimeManager.h"
#include "daily/Daily.h"
#include "economy/Economy.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "media/look/Gallery.h"
#include "media/look/LookGenerator.h"
#include "media/sound/SoundGenerator.h"
#include "panels/Panels.h"
#include "results/Results.h"
#include "table/PokerCard.h"
#include "table/TableScene.h"
#include "table/TableServices.h"
#include "themes/ThemeServices.h"

namespace vantile {

void RegisterGameContent(vt::SceneManager& scenes) {
    AlertPanel::RegisterTemplate();
    ConsentForm::RegisterTemplate();
    CmpAlertPanel::RegisterTemplate();
    // Headless runs are tests and pictures too: no consent form unless a region is named.
    if (vt::Platform::Instance().headless && !AppConfig::IsOverridden("ConsentRegion")) {
        vt::Log::Info(
            "consent: a headless run counts as a region without consent unless --set ConsentRegion names "
            "one");
        AppConfig::Override("ConsentRegion", "other");
    }
    // Nor the first launch's question, which would stand over every scripted test's table.
    if (vt::Platform::Instance().headless && !AppConfig::IsOverridden("NewPlayerQuestion")) {
        vt::Log::Info(
            "new player: a headless run asks no first-launch question unless --set NewPlayerQuestion=on");
        AppConfig::Override("NewPlayerQuestion", "off");
    }
    // Nor any theme host: headless runs fetch themes only from the host they are given.
    if (vt::Platform::Instance().headless && !AppConfig::IsOverridden("WebHost")) {
        vt::Log::Info("themes: a headless run fetches no themes unless --set WebHost names a host");
        AppConfig::Override("WebHost", "");
    }
    LoadPage::RegisterScene(scenes);
    // The network clock starts with the other services; its users ask it whether the day is known.
    LoadPage::StartUpServices().timeCheck = [] {
        // Headless runs are tests and pictures: they ask the public time servers only when told
        // which addresses to use; without, every attempt fails at once and no request leaves.
        if (vt::Platform::Instance().headless && !AppConfig::IsOverridden("CheckTimeUrl")) {
            vt::Log::Info("network time: a headless run asks no time server without --set CheckTimeUrl");
            AppConfig::Override("CheckTimeUrl", "");
        }
        TimeManager::Create().InitTime();
    };
    AlertPanel::SetTimeRetry([] {
        if (TimeManager* clock = TimeManager::Init()) clock->StartToCheckTime();
    });
    InstallAdServices();
    InstallThemeServices();
    LoadPage::StartUpServices().promotionConfig = [] { MoreGameManager::Create().CheckLoadNetConfig(); };
    TableServices::Get().networkTime = [] {
        const TimeManager* clock = TimeManager::Init();
        if (clock && clock->Sync()) return NetworkTimeStatus::Valid;
        return clock && clock->SyncComplete ? NetworkTimeStatus::Failed : NetworkTimeStatus::Checking;
    };
    // Pictures and sounds are made while the loading bar fills: every picture of the interface,
    // and of the card faces and backgrounds only those in use.
    const CommonSetting& settings = CommonSetting::Instance();
    look::LookGenerator::Options art;
    art.fontsDir = vt::Platform::Instance().assetsDir + "/Fonts";
    art.filter = look::LookGenerator::InUseFilter(PokerCard::ShownFaceSet(), settings.Background);
    // Kept in the data folder, so a later launch loads what an earlier one drew.
    if (const std::string& data = vt::Platform::Instance().dataDir; !data.empty())
        art.cacheDir = data + "/looks";
    ResourceLoadHelper::EnableDrawOnDemand(art.fontsDir, art.cacheDir);
    auto pictures = std::make_shared<look::LookGenerator>(std::move(art));
    LoadPage::StartUpJobs().push_back([pictures](double budget) { return pictures->Step(budget); });
    auto sounds = std::make_shared<sound::SoundGenerator>();
    LoadPage::StartUpJobs().push_back([sounds](double budget) { return sounds->Step(budget * 1000); });
    RegisterTableContent(scenes);
    RegisterEconomyContent();
    RegisterResultsContent();
    RegisterDailyContent();
    RegisterPanelsContent();
}

bool WriteGallery(const std::string& path, const std::string& assetsDir) {
    return look::RenderGallery(path, assetsDir + "/Fonts");
}

}  // namespace vantile

#include "ads/AdServices.h"

#include "ads/AdNetwork.h"
#include "ads/AdmobHelper.h"
#include "ads/CmpAlertPanel.h"
#include "app/AppGameRoot.h"
#include "app/BackKeyManager.h"
#include "app/LoadPage.h"
#include "app/PlatformSdk.h"
#include "table/TableServices.h"

namespace vantile {

void InstallAdServices() {
    // The ads start with the other services; the consent check inside decides when they load.
    LoadPage::StartUpServices().adsAndConsent = [] {
        AdmobHelper& ads = AdmobHelper::Create();
        if (PlatformSdk::IsDebug()) AdmobHelper::SetTestId();
        ads.InitStart();
    };
    TableServices& table = TableServices::Get();
    table.showInterstitial = [](const std::string& place) {
        AdmobHelper* ads = AdmobHelper::Init();
        return ads && ads->ShowFullAd(place);
    };
    table.bannerShow = [](bool show) {
        if (AdmobHelper* ads = AdmobHelper::Init()) ads->LoadLevelCheck(show);
    };
    // Every full-screen ad takes the back key, as the platform's own ad screens do.
    BackKeyManager::SetAdVisibleCheck([] {
        const AdNetwork* network = AdNetwork::Instance();
        return AdmobHelper::IsFullVisible() || (network && network->FullScreenShown());
    });
    // The consent alert's options button opens the privacy form through the ad logic, which
    // reloads every slot once it is answered.
    CmpAlertPanel::SetShowFormAction([] {
        if (AdmobHelper* ads = AdmobHelper::Init()) ads->ShowCmpForm();
    });
    AppGameRoot::Hooks& hooks = AppGameRoot::ServiceHooks();
    hooks.consentRequired = [] {
        const AdmobHelper* ads = AdmobHelper::Init();
        return ads && ads->CmpCheck();
    };
    hooks.showRewardVideo = [](DataPlace place) {
        AdmobHelper* ads = AdmobHelper::Init();
        return ads && ads->ShowRewardAdVideo(place);
    };
    hooks.rewardVideoReady = [] {
        const AdmobHelper* ads = AdmobHelper::Init();
        return ads && ads->RewardAdHasReady();
    };
}

}  // namespace vantile

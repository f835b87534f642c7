#include "economy/Economy.h"

#include "ads/AdmobHelper.h"
#include "app/AppGameRoot.h"

#include "economy/Flights.h"
#include "economy/RewardPanel.h"
#include "economy/ShopPanels.h"
#include "economy/VideoPanels.h"

namespace vantile {

void RegisterEconomyContent() {
    RegisterFlightTemplates();
    RewardPanel::RegisterTemplate();
    NoVideoPanel::RegisterTemplate();
    ShopPanel::RegisterTemplate();
    BuyMagicPanel::RegisterTemplate();
    UnlockMagicPanel::RegisterTemplate();
    // The second video network is wired in but has no videos in this game.
    AppGameRoot::Hooks& hooks = AppGameRoot::ServiceHooks();
    hooks.secondVideoReady = [] { return VungleHelper::IsVungleAdAvailable(); };
    hooks.playSecondVideo = [](DataPlace place) { return VungleHelper::PlayVungleAd(place); };
}

}  // namespace vantile

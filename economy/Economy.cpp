#include "economy/Economy.h"

#include "economy/Flights.h"
#include "economy/RewardPanel.h"
#include "economy/ShopPanels.h"
#include "economy/VideoPanels.h"

namespace vantile {

void RegisterEconomyContent() {
    RegisterFlightTemplates();
    RewardPanel::RegisterTemplate();
    NoVideoPanel::RegisterTemplate();
    BuyCoinPanel::RegisterTemplate();
    ShopPanel::RegisterTemplate();
    BuyMagicPanel::RegisterTemplate();
    UnlockMagicPanel::RegisterTemplate();
}

}  // namespace vantile

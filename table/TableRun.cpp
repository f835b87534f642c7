/*
 * Builds the table's helpers around one model and one service object, and answers their calls from
 * the page's own lists and view. Places come in numbered across the whole table; they are turned
 * here into a column or a free cell's index counted from zero.
 */
#include "table/TableRun.h"

#include "engine/core/Node.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"

namespace vantile {

// Members are built in the order they are declared, so services_ has to stand before the helpers
// that take it.
TableRun::TableRun(NewGamePage& table)
    : follower_(table),
      services_(table),
      hintShow_(table.Model(), table, services_),
      collectAll_(table.Model(), table, services_),
      safeCollect_(table.Model(), table, services_),
      deal_(table.Model(), table, services_) {}

void TableServicesForHelpers::SendUp(const rules::CollectMove& step) {
    if (rules::IsColumnPlace(step.From)) {
        t_.CheckDealAreaCollectArea(step.From);
    } else {
        t_.CheckTempAreaToCollectArea(step.From - rules::kFirstTempCell);
    }
}

void TableServicesForHelpers::ShowCollectMask(bool shown) {
    if (vt::Node* mask = t_.View().maskForDealCard) mask->SetActive(shown);
}

void TableServicesForHelpers::CollectedOne() { t_.CheckIsWin(); }

const TableView& TableServicesForHelpers::Scene() const { return t_.View(); }

// The x comes from the column's background, or is 0 without one; row 3 lies three intervals under
// the first card.
vt::Vec3 TableServicesForHelpers::DealSlot(int column, int row) const {
    const vt::Node* background = t_.View().dealcardbgground[column];
    const float x = background ? background->LocalPosition().x : 0.f;
    return {x, t_.dealCardsPosition.y - t_.dealcardAreaIntervalY * static_cast<float>(row), 0};
}

void TableServicesForHelpers::PlaceDealt(PokerCard* card, int column) {
    t_.DealCardsTotalList[column].push_back(card);
}

std::vector<PokerCard*> TableServicesForHelpers::CardsAt(int place) const {
    if (rules::IsColumnPlace(place)) return t_.DealCardsTotalList[place];
    // A free cell gives a list of exactly one entry, whatever the cell holds.
    if (rules::IsTempCellPlace(place)) return {t_.TempAreaPokerCards[place - rules::kFirstTempCell]};
    return {};
}

// Where the next card would land: four cards in the column put it four spacings below the top.
vt::Vec3 TableServicesForHelpers::SlotBelow(int column) const {
    const float n = static_cast<float>(t_.DealCardsTotalList[column].size());
    const vt::Vec3& top = t_.dealCardsPosition;
    return {top.x + t_.dealcardAreaIntervalX * static_cast<float>(column),
            top.y - t_.DealAreaShowSpaceList[column] * n, 0};
}

void TableServicesForHelpers::HideEmptyError() { t_.HideEmptyError(); }

}  // namespace vantile

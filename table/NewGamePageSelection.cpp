#include <algorithm>

#include "app/GameData.h"
#include "engine/core/Node.h"
#include "table/CardInput.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"
#include "table/TableServices.h"

namespace vantile {

void NewGamePage::OnPlayerSelected(PokerCard* card) {
    TableServices::Get().ClosePromotion();
    GameData& game = GameData::Instance();
    if (!card || game.state != GameState::Playing) return;
    game.StartCalcTime = true;
    CheckEffectSetFalse();
    if (!SelectedCardsList.empty()) {
        BackToTheOriginColumn(true);
        SelectedCardsList.clear();
    }
    int index = -1;
    if (rules::IsColumnPlace(card->CardColumn())) {
        const auto& column = DealCardsTotalList[card->CardColumn()];
        auto it = std::find(column.begin(), column.end(), card);
        if (it != column.end()) index = static_cast<int>(it - column.begin());
    }
    RefreshSelected(index);
}

void NewGamePage::RefreshSelected(int selectIndex) {
    if (!SelectedCardsList.empty()) {
        BackToTheOriginColumn(true);
        SelectedCardsList.clear();
        return;
    }
    const int place = SelectedCardColumn;
    if (rules::IsColumnPlace(place)) {
        auto& column = DealCardsTotalList[place];
        const int start = selectIndex == -1 ? 0 : selectIndex;
        if (start < CardListAbleToMoveNumber[place] || start >= static_cast<int>(column.size()))
            return;
        for (int k = start; k < static_cast<int>(column.size()); ++k)
            if (!column[k]->IsBack) SelectedCardsList.push_back(column[k]);
        column.resize(column.size() - SelectedCardsList.size());
    } else if (rules::IsFoundationPlace(place)) {
        auto& foundation = CollectionCardsTotalList[place - rules::kFirstFoundation];
        if (foundation.empty()) return;
        SelectedCardsList.push_back(foundation.back());
        foundation.pop_back();
    } else if (rules::IsFreeCellPlace(place)) {
        PokerCard*& cell = TempAreaPokerCards[place - rules::kFirstFreeCell];
        if (!cell) return;
        SelectedCardsList.push_back(cell);
        cell = nullptr;
    } else {
        return;
    }
    if (SelectedCardsList.empty()) return;
    std::vector<rules::Card> held;
    held.reserve(SelectedCardsList.size());
    for (PokerCard* card : SelectedCardsList) held.push_back(card->Value());
    DealCardsMoveInAllowState = rules::AllowedPlaces(TablePosition(), held, place);
    for (PokerCard* card : SelectedCardsList) {
        if (card->DragController) card->DragController->IsEnable = true;
        card->SetParent(SelectListStorageTransform);
    }
}

void NewGamePage::OnPlayerRelease(PokerCard*) {
    if (SelectedCardsList.empty()) return;
    // No drop place is decided here: the run goes back where it came from.
    const bool dragged = SelectedCardsList.front()->PlayerDrag;
    BackToTheOriginColumn(!dragged);
    for (PokerCard* card : SelectedCardsList) card->PlayerDrag = false;
    SelectedCardsList.clear();
}

void NewGamePage::BackToTheOriginColumn(bool quickSite) {
    if (SelectedCardsList.empty()) return;
    const int origin = SelectedCardsList.front()->CardColumn();
    for (PokerCard* card : SelectedCardsList) card->PlayerDrag = false;
    if (rules::IsColumnPlace(origin)) {
        auto& column = DealCardsTotalList[origin];
        const int stayed = static_cast<int>(column.size());
        for (PokerCard* card : SelectedCardsList) column.push_back(card);
        if (!CalcColumnSpaceAvg(origin)) RefreshColumnSite(origin, quickSite, stayed, false, 0);
        const vt::Vec3 top =
            dealCardsPosition + vt::Vec3(dealcardAreaIntervalX * static_cast<float>(origin), 0, 0);
        const float spacing = DealAreaShowSpaceList[origin];
        for (int k = stayed; k < static_cast<int>(column.size()); ++k) {
            PokerCard* card = column[k];
            const vt::Vec3 slot{top.x, top.y - spacing * static_cast<float>(k), 0};
            card->TargetPosByTween = slot;
            if (quickSite) {
                card->SetPosition(slot);
                card->SetParent(DealAreaStorageTransforms[origin]);
                card->mTransform->SetAsLastSibling();
            } else {
                card->MoveTo(slot, 0, 0.15f, 0, true);
            }
        }
    } else if (rules::IsFoundationPlace(origin)) {
        const int f = origin - rules::kFirstFoundation;
        PokerCard* card = SelectedCardsList.front();
        const vt::Vec3 end = EndPositionGet(f);
        card->SetParent(CollectAreaStorageTransforms[f]);
        card->mTransform->SetAsLastSibling();
        if (quickSite) {
            card->SetPosition(end);
        } else {
            card->MoveTo(end, 0, 0.15f, 0, false);
        }
        CollectionCardsTotalList[f].push_back(card);
    } else if (rules::IsFreeCellPlace(origin)) {
        const int i = origin - rules::kFirstFreeCell;
        PokerCard* card = SelectedCardsList.front();
        const vt::Vec3 cell =
            cardTempbgground[i] ? vt::Vec3(cardTempbgground[i]->LocalPosition()) : vt::Vec3{};
        if (quickSite) {
            card->SetPosition(cell);
            card->SetParent(TempAreaStorageTransforms[i]);
        } else {
            card->MoveTo(cell, 0, 0.15f, 0, true);
        }
        TempAreaPokerCards[i] = card;
    }
    RefreshAllColumnMask();
}

void NewGamePage::CancelSelectCardList(bool quick) {
    if (SelectedCardsList.empty()) return;
    BackToTheOriginColumn(quick);
    SelectedCardsList.clear();
}

}  // namespace vantile

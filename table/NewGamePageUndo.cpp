#include <string>
#include <vector>

#include "app/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

constexpr float kUndoCoolDown = 0.2f;
constexpr float kFlight = 0.15f;

void PlaySound(const char* clip) {
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PlayOneShot(clip);
}

// What the log says of a record that does not fit the table.
std::string MismatchText(const rules::StepAction& a) {
    const std::string text = a.ToString();
    if (rules::IsColumnPlace(a.From) && rules::IsTempCellPlace(a.To))
        return "TempArea PokerCard is null. " + text;
    if (rules::IsTempCellPlace(a.From) && rules::IsFoundationPlace(a.To)) return "Error";
    return "Error, " + text;
}

// Takes the cards of a record off the place they went to and lifts them above the table for
// their way back.
std::vector<PokerCard*> TakeOffPlace(NewGamePage& t, const rules::StepAction& a) {
    std::vector<PokerCard*> cards;
    if (rules::IsColumnPlace(a.To)) {
        auto& column = t.DealCardsTotalList[a.To];
        const int count = rules::IsColumnPlace(a.From) ? a.CardCount : 1;
        cards.assign(column.end() - count, column.end());
        column.resize(column.size() - cards.size());
    } else if (rules::IsFoundationPlace(a.To)) {
        auto& foundation = t.CollectionCardsTotalList[a.To - rules::kFirstFoundation];
        cards.push_back(foundation.back());
        foundation.pop_back();
    } else {
        PokerCard*& cell = t.TempAreaPokerCards[a.To - rules::kFirstTempCell];
        cards.push_back(cell);
        cell = nullptr;
    }
    for (PokerCard* card : cards) {
        card->SetCardColumn(a.From);
        card->PlayerDrag = false;
        // Drawn above the table on the way back.
        card->SetParent(t.View().SelectListStorageTransform);
        card->mTransform->SetAsLastSibling();
    }
    return cards;
}

}  // namespace

void NewGamePage::SetBtnPopStepEnable() {
    if (!model_.Records().empty() && GamePlayable() && view_.btnPopStep && !view_.btnPopStep->Interactable())
        SetPopStepButton(true);
}

void NewGamePage::OnPopStepRelease() {
    TableServices::Get().ClosePromotion();
    GameData& game = GameData::Instance();
    if (game.state != GameState::Playing) return;
    game.StartCalcTime = true;
    if (GameOver) return;
    CheckEffectSetFalse();
    CancelSelectCardList(true);
    if (view_.HintDescText && !view_.HintDescText->GetText().empty()) view_.HintDescText->SetText("");
    // Undos stay apart so that each one's flights end before the next begins.
    if (popStepTime > 0) return;
    popStepTime = kUndoCoolDown;
    if (!model_.Records().empty()) {
        // Safe cards still going up would take the card straight back up: they stop here.
        if (tagForAutoCollection) {
            tagForAutoCollection = false;
            if (view_.maskForDealCard) view_.maskForDealCard->SetActive(false);
        }
        model_.Undo();
        PlaySound("undo");
        game.NoPopAction = false;
    }
    if (model_.Records().empty() && view_.btnPopStep && view_.btnPopStep->Interactable())
        SetPopStepButton(false);
    CheckCanAutoCollect();
}

// The model has taken the record back (or dropped it, not fitting the table): the cards follow.
void NewGamePage::FollowUndo(const rules::StepAction& a, bool done) {
    if (!rules::IsUndoableRecord(a)) return;
    if (!done) {
        vt::Log::Error(MismatchText(a));
        return;
    }

    // Take the moved cards off the place they went to.
    const std::vector<PokerCard*> cards = TakeOffPlace(*this, a);

    // And put them back where they came from.
    if (rules::IsColumnPlace(a.From)) {
        auto& column = DealCardsTotalList[a.From];
        if (a.UseMagic && rules::IsFoundationPlace(a.To)) {
            PokerCard* card = cards.front();
            column.insert(column.begin() + a.MagicIndex, card);
            const vt::Vec3 slot = RefreshDealCardListSiteWithoutIndex(a.From, a.MagicIndex);
            card->TargetPosByTween = slot;
            card->MoveTo(slot, 0, kFlight, 0, true, a.MagicIndex);
        } else {
            const int before = static_cast<int>(column.size());
            for (PokerCard* card : cards) column.push_back(card);
            CalcColumnSpaceAvg(a.From);
            RefreshColumnSite(a.From, false, before, false, 0);
            const vt::Vec3 top =
                dealCardsPosition + vt::Vec3(dealcardAreaIntervalX * static_cast<float>(a.From), 0, 0);
            const float spacing = DealAreaShowSpaceList[a.From];
            for (int k = before; k < static_cast<int>(column.size()); ++k) {
                const vt::Vec3 slot{top.x, top.y - spacing * static_cast<float>(k), 0};
                column[k]->TargetPosByTween = slot;
                column[k]->MoveTo(slot, 0, kFlight, 0, true);
            }
        }
    } else if (rules::IsFoundationPlace(a.From)) {
        const int f = a.From - rules::kFirstFoundation;
        PokerCard* card = cards.front();
        CollectionCardsTotalList[f].push_back(card);
        card->MoveTo(EndPositionGet(f), 0, kFlight, 0, true);
        RefreshCollectionListsCollider(a.From);
    } else {
        const int cell = a.From - rules::kFirstTempCell;
        PokerCard* card = cards.front();
        TempAreaPokerCards[cell] = card;
        const vt::Vec3 target = view_.cardTempbgground[cell]
                                    ? vt::Vec3(view_.cardTempbgground[cell]->LocalPosition())
                                    : vt::Vec3{};
        card->MoveTo(target, 0, kFlight, 0, true);
    }

    if (rules::IsColumnPlace(a.To)) {
        CalcColumnSpaceAvg(a.To);
        RefreshColumnSite(a.To, false, 99, false, 0);
    } else if (rules::IsFoundationPlace(a.To)) {
        RefreshCollectionListsCollider(a.To);
    }
    RefreshAllColumnMask();
}

}  // namespace vantile

/*
 * Finds a place for the cards in hand when they are tapped, and on a background double click drops
 * the selection and asks for a collection check. The cards in SelectedCardsList are already out of
 * their pile, so a tap has to end with them back in some pile and the list empty. Columns,
 * foundations and temp cells share one series of place numbers: a column number is an index as it
 * stands, the other two need their first number subtracted.
 */
#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"

namespace vantile {
namespace {

void PlaySound(const char* clip) {
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PlayOneShot(clip);
}

}  // namespace

void NewGamePage::AutoMoveToAvaiblePlace(int, int, bool, bool, bool) {
    if (SelectedCardsList.empty()) return;
    // The front card speaks for the whole run: if no move is found, every card goes back to this
    // one place.
    const int source = SelectedCardsList.front()->CardColumn();
    std::vector<rules::Card> held;
    held.reserve(SelectedCardsList.size());
    for (const PokerCard* card : SelectedCardsList) held.push_back(card->Value());
    const rules::TapDecision decision =
        rules::TapMoveTarget(HeldPosition(), held, source, DealCardsMoveInAllowState);

    bool moved = false;
    if (rules::IsFoundationPlace(decision.To)) {
        moved = CardsFromSelectedToCollections(decision.To);
        if (moved) {
            PlayCollectionEffect(decision.To - rules::kFirstFoundation, true);
            PlayCollectSound();
        }
    } else if (rules::IsColumnPlace(decision.To)) {
        moved = CardsFromSelectedToPlayPool(decision.To, true, false);
        if (moved) PlaySound("flingcard1");
    } else if (rules::IsTempCellPlace(decision.To)) {
        moved = CardFromSelectedToTempArea(decision.To);
    }

    if (moved) {
        for (PokerCard* card : SelectedCardsList) card->PlayerDrag = false;
        SelectedCardsList.clear();
        // A win skips the auto-collect check, and quick play raises the flag only when both answer
        // false.
        if (!CheckIsWin() && !CheckCanAutoCollect() && CommonSetting::Instance().QuickPlay)
            tagForAutoCollection = true;
        SetBtnPopStepEnable();
        return;
    }
    if (rules::IsTablePlace(decision.To)) {
        // The chosen place refused after all: the cards went back already.
        SelectedCardsList.clear();
        PlaySound("error");
        SetBtnPopStepEnable();
        return;
    }

    // Nowhere to go: the cards shake where they lie and go back into their place unmoved.
    if (decision.ShowTooLongRun) ShowErrorMoveToEmptyArea();
    PlaySound("error");
    for (PokerCard* card : SelectedCardsList) {
        card->PlayerDrag = false;
        card->ShakeCard();
        // Walking from front to back keeps the run's order. Each card joins the end of the list
        // and becomes the last sibling, so the list and the order under the parent agree.
        if (rules::IsColumnPlace(source)) {
            DealCardsTotalList[source].push_back(card);
            card->SetParent(view_.DealAreaStorageTransforms[source]);
            card->mTransform->SetAsLastSibling();
        } else if (rules::IsFoundationPlace(source)) {
            CollectionCardsTotalList[source - rules::kFirstFoundation].push_back(card);
            card->SetParent(view_.CollectAreaStorageTransforms[source - rules::kFirstFoundation]);
            card->mTransform->SetAsLastSibling();
        } else if (rules::IsTempCellPlace(source)) {
            // A temp cell is a single slot, so the card is assigned rather than appended.
            TempAreaPokerCards[source - rules::kFirstTempCell] = card;
            card->SetParent(view_.TempAreaStorageTransforms[source - rules::kFirstTempCell]);
        }
    }
    SelectedCardsList.clear();
    if (rules::IsFoundationPlace(source)) RefreshCollectionListsCollider(source);
    RefreshAllColumnMask();
    SetBtnPopStepEnable();
}

void NewGamePage::OnBgDoubleClick() {
    GameData::Instance().StartCalcTime = true;
    CheckEffectSetFalse();
    CancelSelectCardList(true);
    tagForCheckCollection = true;
    if (view_.btnAutoComplete) view_.btnAutoComplete->GetNode()->SetActive(false);
}

}  // namespace vantile

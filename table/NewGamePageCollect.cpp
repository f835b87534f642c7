#include <cstdlib>

#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "engine/core/Node.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "table/AutoCompeltePanel.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"

namespace vantile {
namespace {

constexpr float kCaptionFade = 0.5f;
constexpr float kCaptionHold = 1;

void SetShown(vt::Node* n, bool shown) {
    if (n) n->SetActive(shown);
}

}  // namespace

// ---- One card up ------------------------------------------------------------------------------

bool NewGamePage::CheckCanAutoCollectCard(const rules::FoundationLevels& numberList, int cardsuit,
                                          const PokerCard* tempCard) const {
    return tempCard && rules::IsValidSuit(cardsuit) &&
           rules::CheckCanAutoCollectCard(numberList, static_cast<rules::Suit>(cardsuit),
                                          tempCard->CardNumber);
}

// Sends the exposed card of a column (0-7) or the card of a free cell (12-15) to foundation f:
// a move of the model, with the arrival effect and sound.
void NewGamePage::CollectCard(int from, int f) {
    run_.follower_.landing.collecting = true;
    const bool moved = model_.Apply(from, rules::FoundationPlace(f), 1);
    run_.follower_.landing = {};
    if (moved) {
        PlayCollectionEffect(f, true);
        PlayCollectSound();
    }
    SetBtnPopStepEnable();
}

void NewGamePage::AutoCollectColumnCard() {
    const rules::Position table = HeldPosition();
    const rules::FoundationLevels levels = rules::FoundationLevelsBySuit(table);
    for (int c = 0; c < rules::kColumnCount; ++c) {
        const auto& column = DealCardsTotalList[c];
        if (column.empty()) continue;
        const PokerCard* card = column.back();
        if (!CheckCanAutoCollectCard(levels, static_cast<int>(card->CardSuit), card)) continue;
        const int to = rules::FoundationFor(table, card->Value());
        if (to == rules::kNoPlace) continue;
        CollectCard(c, to - rules::kFirstFoundation);
        return;
    }
}

void NewGamePage::AutoCollectTempCard() {
    const rules::Position table = HeldPosition();
    const rules::FoundationLevels levels = rules::FoundationLevelsBySuit(table);
    for (int cell = 0; cell < rules::kTempCellCount; ++cell) {
        const PokerCard* card = TempAreaPokerCards[cell];
        if (!card || !CheckCanAutoCollectCard(levels, static_cast<int>(card->CardSuit), card)) continue;
        const int to = rules::FoundationFor(table, card->Value());
        if (to == rules::kNoPlace) return;
        CollectCard(rules::TempCellPlace(cell), to - rules::kFirstFoundation);
        return;
    }
}

void NewGamePage::CheckDealAreaCollectArea(int column) {
    if (rules::IsColumnPlace(column) && !DealCardsTotalList[column].empty()) {
        const int to = rules::FoundationFor(HeldPosition(), DealCardsTotalList[column].back()->Value());
        if (to != rules::kNoPlace) CollectCard(column, to - rules::kFirstFoundation);
    }
    SetBtnPopStepEnable();
}

void NewGamePage::CheckTempAreaToCollectArea(int column) {
    if (column >= 0 && column < rules::kTempCellCount && TempAreaPokerCards[column]) {
        const int to = rules::FoundationFor(HeldPosition(), TempAreaPokerCards[column]->Value());
        if (to != rules::kNoPlace) CollectCard(rules::TempCellPlace(column), to - rules::kFirstFoundation);
    }
    SetBtnPopStepEnable();
}

// ---- The loops --------------------------------------------------------------------------------

void NewGamePage::UpdateCollection(float dt) {
    const GameState state = GameData::Instance().state;
    // The finish button belongs to the game it was offered in.
    if (state != GameState::Playing && view_.btnAutoComplete &&
        view_.btnAutoComplete->GetNode()->ActiveSelf())
        view_.btnAutoComplete->GetNode()->SetActive(false);
    if (!tagForCheckCollection && !tagForAutoCollection) return;
    if (state != GameState::Playing) {
        // A game that ended or was replaced stops its collection; the deal keeps its own mask.
        tagForCheckCollection = tagForAutoCollection = false;
        if (state != GameState::Start) SetShown(view_.maskForDealCard, false);
        return;
    }
    // A held run is out of its column: nothing goes up until it is put down; nor while the
    // wand is on its way to a card, which must still lie where it was found.
    if (!SelectedCardsList.empty() || MagicRunning()) return;

    run_.collectAll_.Step(dt);
    run_.safeCollect_.Step(dt, GameData::Instance().state == GameState::Playing);
}

// ---- Solved positions -------------------------------------------------------------------------

bool NewGamePage::CheckCanAutoCollect() {
    PokerCardsForRestartForCheckAuto.resize(rules::kFoundationCount);
    for (int f = 0; f < rules::kFoundationCount; ++f) {
        const auto& foundation = CollectionCardsTotalList[f];
        PokerCardsForRestartForCheckAuto[f] =
            foundation.empty() ? rules::Card(rules::Suit::Spade, -1) : foundation.back()->Value();
    }
    if (!rules::CheckCanAutoCollect(HeldPosition())) return false;
    MagicMoveOut(false);
    if (view_.btnAutoComplete) view_.btnAutoComplete->GetNode()->SetActive(false);
    run_.autoCompleteCaption_.Kill();
    if (!view_.AutoCompleteGroup) {
        OnBgDoubleClick();
        return true;
    }
    view_.AutoCompleteGroup->SetAlpha(0);
    auto self = vt::Weak<NewGamePage>(this);
    run_.autoCompleteWaiting_ = true;
    run_.autoCompleteCaption_ = vt::NewSequence();
    run_.autoCompleteCaption_.Append(vt::DoFade(view_.AutoCompleteGroup, 1, kCaptionFade))
        .AppendCallback([self] {
            NewGamePage* table = self.Get();
            if (!table) return;
            table->run_.autoCompleteWaiting_ = false;
            // A game begun meanwhile is not finished for the player.
            if (GameData::Instance().state == GameState::Playing) table->OnBgDoubleClick();
        })
        .AppendInterval(kCaptionHold)
        .Append(vt::DoFade(view_.AutoCompleteGroup, 0, kCaptionFade))
        .SetTarget(GetNode())
        .SetUnscaled()
        .OnKill([self] {
            if (NewGamePage* table = self.Get()) table->run_.autoCompleteWaiting_ = false;
        });
    return true;
}

void NewGamePage::HideAutoCompleteCaption() {
    run_.autoCompleteCaption_.Kill();
    if (view_.AutoCompleteGroup) view_.AutoCompleteGroup->SetAlpha(0);
}

void NewGamePage::OnAutoCompleteRelease() { OnBgDoubleClick(); }

// A solved position offered to the player (a resumed game): the auto-complete panel, or the
// finish button when there is no panel.
void NewGamePage::OfferAutoComplete() {
    if (GameData::Instance().state != GameState::Playing || GameOver ||
        !rules::CheckCanAutoCollect(HeldPosition()))
        return;
    if (AutoCompeltePanel* panel = AutoCompeltePanel::Open()) {
        panel->Show();
        return;
    }
    // Without the panel the button waits for the player.
    if (view_.btnAutoComplete) view_.btnAutoComplete->GetNode()->SetActive(true);
}

}  // namespace vantile

/*
 * Moves the held run from SelectedCardsList into a column, a foundation or a free cell, or hands
 * it back when the rules refuse it. The three moves share one pattern: the source place is read
 * from a held card before SetCardColumn overwrites it, the card lists are updated, and RecordMove
 * writes one StepAction. Masks and column spacing are refreshed after the lists have changed,
 * because they depend on them. Foundation and cell moves leave SelectedCardsList empty on return,
 * but a column move can leave cards in it that are already back in their source, so its caller
 * must clear the list.
 */
#include <cstdlib>
#include <string>

#include "app/GameData.h"
#include "app/PlayerData.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "table/CardInput.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"

namespace vantile {
namespace {

constexpr float kFlight = 0.15f;
// A flight to a foundation across the table takes a little longer.
constexpr float kFarFlight = 0.2f;
constexpr float kEmptyErrorSeconds = 2;
constexpr vt::Vec2 kPortraitErrorAt{0, -40};
constexpr vt::Vec2 kLandscapeErrorAt{0, 140};
// Arrival effects by suit (Spade, Heart, Club, Diamond): each suit has its own, which stays with
// the foundation its ace went to.
constexpr int kEffectOfSuit[] = {2, 0, 3, 1};

void PlaySound(const std::string& clip) {
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PlayOneShot(clip);
}

// Keeps the order of the run, first held card first, because the split index from
// RunSplitForColumn is used on SelectedCardsList as well.
std::vector<rules::Card> Values(const std::vector<PokerCard*>& cards) {
    std::vector<rules::Card> out;
    out.reserve(cards.size());
    for (const PokerCard* card : cards) out.push_back(card->Value());
    return out;
}

// The held run that is a whole column goes back onto its own empty place at once.
void PutColumnBack(NewGamePage& t, int index, vt::Vec3 top) {
    // The column is empty here since all of it is held, so the first card gets index 0 and lies at
    // top itself. No StepAction is written. The list is cleared below, which BackToTheOriginColumn
    // leaves to its caller.
    auto& column = t.DealCardsTotalList[index];
    for (PokerCard* card : t.SelectedCardsList) column.push_back(card);
    t.CalcColumnSpaceAvg(index);
    // Read after CalcColumnSpaceAvg has run on the refilled column, so the slots below use the
    // current spacing.
    const float spacing = t.DealAreaShowSpaceList[index];
    for (size_t i = 0; i < column.size(); ++i) {
        PokerCard* card = column[i];
        card->PlayerDrag = false;
        card->SetPosition({top.x, top.y - spacing * static_cast<float>(i), 0});
        card->SetCardColumn(index);
        card->SetParent(t.View().DealAreaStorageTransforms[index]);
        // Each card goes last in turn, so it is drawn over the one before it.
        card->mTransform->SetAsLastSibling();
    }
    t.SelectedCardsList.clear();
    t.RefreshAllColumnMask();
}

}  // namespace

// One action and one step, however many cards move: three cards from column 2 to column 5 give
// From 2, To 5, CardCount 3. UseMagicToCollect builds its own action because it also sets UseMagic
// and MagicIndex.
void NewGamePage::RecordMove(int from, int to, int count) {
    rules::StepAction action;
    action.From = from;
    action.To = to;
    action.CardCount = count;
    StepActions.push_back(action);
    StepChange(1);
}

// ---- Into a column ----------------------------------------------------------------------------

bool NewGamePage::CardsFromSelectedToPlayPool(int index, bool click, bool quickBackSite) {
    // Every return goes through done, so the button is updated after a refusal too;
    // OnCardAreaRelease relies on this, as it makes no such call itself.
    auto done = [this](bool result) {
        SetBtnPopStepEnable();
        return result;
    };
    if (!rules::IsColumnPlace(index) || SelectedCardsList.empty()) return done(false);
    // Taken before any SetCardColumn below, which would replace it with the target place.
    const int source = SelectedCardsList.front()->CardColumn();
    const int n = static_cast<int>(SelectedCardsList.size());
    auto& column = DealCardsTotalList[index];
    const vt::Vec3 top =
        dealCardsPosition + vt::Vec3(dealcardAreaIntervalX * static_cast<float>(index), 0, 0);
    // A moved card lands at once under the finger after a drag, or flies after a tap.
    auto land = [&](PokerCard* card, vt::Vec3 slot) {
        card->TargetPosByTween = slot;
        if (click) {
            card->MoveTo(slot, 0, kFlight, 0, true);
        } else {
            // No tween runs after a drag, so the card gets its new parent here, last in order to
            // cover the cards above it.
            card->SetPosition(slot);
            card->SetParent(view_.DealAreaStorageTransforms[index]);
            card->mTransform->SetAsLastSibling();
        }
    };

    if (column.empty()) {
        if (index == source) {
            // The whole column put back on its own place: no move.
            PutColumnBack(*this, index, top);
            return done(false);
        }
        // An empty column takes the whole run or nothing: with a limit of 3, a run of 4 brings up
        // the message and goes back.
        if (n > MaxNumberToEmpty()) {
            ShowErrorMoveToEmptyArea();
            BackToTheOriginColumn(quickBackSite);
            return done(false);
        }
        RecordMove(source, index, n);
        // The column held no cards, so its spacing starts again from the full interval.
        DealAreaShowSpaceList[index] = dealcardAreaIntervalY;
        for (int i = 0; i < n; ++i) {
            PokerCard* card = SelectedCardsList[i];
            card->SetCardColumn(index);
            land(card, {top.x, top.y - dealcardAreaIntervalY * static_cast<float>(i), 0});
            column.push_back(card);
        }
        SelectedCardsList.clear();
    } else {
        const std::vector<rules::Card> held = Values(SelectedCardsList);
        // k is the index of the first held card that moves. With 5 held and k = 2, cards 2 to 4
        // join the column and cards 0 and 1 go back; -1 refuses the whole run.
        const int k = BelongToTheSameListPattern(column.back(), SelectedCardsList.front())
                          ? rules::RunSplitForColumn(column.back()->Value(), held)
                          : -1;
        if (k < 0) {
            BackToTheOriginColumn(quickBackSite);
            return done(false);
        }
        RecordMove(source, index, n - k);
        const int before = static_cast<int>(column.size());
        for (int i = k; i < n; ++i) {
            SelectedCardsList[i]->SetCardColumn(index);
            column.push_back(SelectedCardsList[i]);
        }
        // The spacing must be settled with the new cards counted in. If 5 cards lay here and 2
        // arrive, before is 5 and the new ones land 5 and 6 spacings below top.
        if (!CalcColumnSpaceAvg(index)) RefreshColumnSite(index, quickBackSite, before, false, 0);
        const float spacing = DealAreaShowSpaceList[index];
        for (int i = before; i < static_cast<int>(column.size()); ++i)
            land(column[i], {top.x, top.y - spacing * static_cast<float>(i), 0});
        // Keeps the first k cards, which still carry the source as their column, so
        // BackToTheOriginColumn can find their way home.
        SelectedCardsList.resize(k);
        if (!SelectedCardsList.empty()) BackToTheOriginColumn(quickBackSite);
    }
    // When part of the run went back, BackToTheOriginColumn has already refreshed the masks and
    // the source column, and the list is not empty.
    if (SelectedCardsList.empty()) {
        RefreshAllColumnMask();
        if (rules::IsColumnPlace(source) && source != index && !CalcColumnSpaceAvg(source))
            RefreshColumnSite(source, false, 99, false, 0);
    }
    // A card taken down from a foundation gives back the points it earned there.
    if (rules::IsFoundationPlace(source)) ScoreChange(-rules::kFoundationScore);
    return done(true);
}

// ---- To a foundation --------------------------------------------------------------------------

bool NewGamePage::CardsFromSelectedToCollections(int toColumn) {
    if (!rules::IsFoundationPlace(toColumn) || SelectedCardsList.empty()) {
        CancelSelectCardList(false);
        return false;
    }
    // A foundation takes one card at a time, the last of the run, which is the one nothing covers.
    PokerCard* card = SelectedCardsList.back();
    const int source = card->CardColumn();
    const int f = toColumn - rules::kFirstFoundation;
    auto& foundation = CollectionCardsTotalList[f];
    const bool accepted = toColumn != source &&
                          rules::FitsOnFoundation(
                              card->Value(), foundation.empty() ? rules::Card() : foundation.back()->Value());
    if (accepted) {
        card->SetCardColumn(toColumn);
        // The distance compares foundation index with source place: for foundation 0, column 3
        // gives 3 and the short flight, column 4 gives 4 and the longer one. Cells and other
        // foundations have higher place numbers, so they get the longer one too.
        const float time = std::abs(f - source) < 4 ? kFlight : kFarFlight;
        card->MoveTo(EndPositionGet(f), 0, time, 0, true);
        foundation.push_back(card);
        // Must come before CancelSelectCardList, or the collected card would be put back into its
        // source as well.
        SelectedCardsList.pop_back();
    }
    // The rest of a run, or a refused card, goes back.
    CancelSelectCardList(false);
    if (!accepted) return false;

    RecordMove(source, toColumn, 1);
    // From one foundation to another the two score changes cancel out.
    if (rules::IsFoundationPlace(source)) ScoreChange(-rules::kFoundationScore);
    ScoreChange(rules::kFoundationScore);
    RefreshCollectionListsCollider(toColumn);
    // Every column: a column emptied here changes the limit of all the others.
    RefreshAllColumnMask();
    if (rules::IsColumnPlace(source) && !DealCardsTotalList[source].empty() && !CalcColumnSpaceAvg(source))
        RefreshColumnSite(source, false, 99, false, 0);
    return true;
}

// ---- To a free cell ---------------------------------------------------------------------------

bool NewGamePage::CardFromSelectedToTempArea(int toColumn) {
    // Pick-up empties the card's own cell, so that cell would look free; comparing CardColumn
    // keeps a card from moving onto its own place.
    if (!rules::IsTempCellPlace(toColumn) || SelectedCardsList.size() != 1 ||
        SelectedCardsList.front()->CardColumn() == toColumn ||
        TempAreaPokerCards[toColumn - rules::kFirstTempCell]) {
        CancelSelectCardList(false);
        return false;
    }
    PokerCard* card = SelectedCardsList.front();
    const int source = card->CardColumn();
    const int cell = toColumn - rules::kFirstTempCell;
    TempAreaPokerCards[cell] = card;
    card->SetCardColumn(toColumn);
    const vt::Vec3 target =
        view_.cardTempbgground[cell] ? vt::Vec3(view_.cardTempbgground[cell]->LocalPosition()) : vt::Vec3{};
    card->MoveTo(target, 0, kFlight, 0, true);
    SelectedCardsList.clear();
    if (rules::IsFoundationPlace(source)) ScoreChange(-rules::kFoundationScore);
    RecordMove(source, toColumn, 1);
    PlaySound("flingcard1");
    // The held card left its column at pick-up, so the spacing can be worked out from the cards
    // that stay.
    if (rules::IsColumnPlace(source) && !CalcColumnSpaceAvg(source))
        RefreshColumnSite(source, false, 99, false, 0);
    RefreshAllColumnMask();
    return true;
}

// ---- Helpers ----------------------------------------------------------------------------------

bool NewGamePage::BelongToTheSameListPattern(const PokerCard* one, const PokerCard* two) {
    return one && two && rules::BelongToTheSameListPattern(one->Value(), two->Value());
}

// Leaves the press enabled on the top card alone, so call it after each change to a foundation's
// list.
void NewGamePage::RefreshCollectionListsCollider(int column) {
    if (!rules::IsFoundationPlace(column)) return;
    auto& foundation = CollectionCardsTotalList[column - rules::kFirstFoundation];
    for (size_t i = 0; i < foundation.size(); ++i) {
        // A card in flight cannot be pressed; its landing gives its press back.
        if (foundation[i]->IsMoving()) continue;
        if (ButtonPress* press = foundation[i]->CardBgBtn) press->IsEnable = i + 1 == foundation.size();
    }
}

void NewGamePage::ShowErrorMoveToEmptyArea() {
    // While the message is showing, another call does nothing and does not restart its two
    // seconds.
    if (emptyErrorTextStatus || !view_.EmptyErrorText) return;
    emptyErrorTextStatus = true;
    // In the middle of the table: below the columns in portrait, above the bar in landscape.
    const bool landscape = PlayerData::Instance().GameOrientation > 2;
    view_.EmptyErrorText->GetNode()->SetLocalPosition(landscape ? kLandscapeErrorAt : kPortraitErrorAt);
    view_.EmptyErrorText->GetNode()->SetActive(true);
    emptyErrorHide_.Kill();
    // The weak handle lets the timer run out harmlessly if the table is destroyed first.
    emptyErrorHide_ = vt::DelayedCall(kEmptyErrorSeconds, [self = vt::Weak<NewGamePage>(this)] {
        if (NewGamePage* table = self.Get()) table->HideEmptyError();
    });
}

void NewGamePage::HideEmptyError() {
    if (!emptyErrorTextStatus) return;
    emptyErrorHide_.Kill();
    emptyErrorTextStatus = false;
    if (view_.EmptyErrorText) view_.EmptyErrorText->GetNode()->SetActive(false);
}

void NewGamePage::PlayCollectSound() {
    // Runs through 1 to 10 and starts again: 9 gives 10, and 10 gives 1.
    scoresound = scoresound >= 10 ? 1 : scoresound + 1;
    PlaySound("score" + std::to_string(scoresound));
}

void NewGamePage::PlayCollectionEffect(int index, bool delay) {
    if (index < 0 || index >= rules::kFoundationCount || CollectionCardsTotalList[index].empty()) return;
    const PokerCard* top = CollectionCardsTotalList[index].back();
    // The suit is read from the top card, so the collected card must already be in the
    // foundation's list.
    vt::ParticleBurst* effect = view_.CollectEffectList[kEffectOfSuit[static_cast<int>(top->CardSuit)]];
    if (!effect) return;
    // The ace carries its suit's effect over to this foundation; later cards of the suit play it
    // where the ace left it.
    if (top->CardNumber == rules::kAce && view_.cardCollectionbgground[index]) {
        effect->GetNode()->SetParent(view_.cardCollectionbgground[index], false);
        effect->GetNode()->SetLocalPosition({0, 65});
    }
    effect->Play(delay ? onehalfWaitForSeconds : 0);
}

}  // namespace vantile

/*
 * Tries to put the held run, SelectedCardsList, onto a column, a foundation or a free cell, and
 * runs the empty-column message, collect sounds and suit effects that go with such moves. Each of
 * the three move methods checks the destination first, then asks model_.Apply to make the move,
 * and returns whether it was made. A run the rules refuse goes back to where it was lifted from.
 * The run has to be out of its table list beforehand, because the column checks read the table
 * through HeldPosition and expect a column lifted whole to look empty.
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

constexpr float kEmptyErrorSeconds = 2;
constexpr vt::Vec2 kPortraitErrorAt{0, -40};
constexpr vt::Vec2 kLandscapeErrorAt{0, 140};
// Arrival effects by suit (Spade, Heart, Club, Diamond): each suit has its own, which stays with
// the foundation its ace went to.
constexpr int kEffectOfSuit[] = {2, 0, 3, 1};

void PlaySound(const std::string& clip) {
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PlayOneShot(clip);
}

std::vector<rules::Card> Values(const std::vector<PokerCard*>& cards) {
    std::vector<rules::Card> out;
    out.reserve(cards.size());
    for (const PokerCard* card : cards) out.push_back(card->Value());
    return out;
}

// The held run that is a whole column goes back onto its own empty place at once.
void PutColumnBack(NewGamePage& t, int index, vt::Vec3 top) {
    // The column is empty here, so the run's order becomes the column's order and card i lies i
    // spacings below top: with a spacing of 30 the third card is 60 lower.
    auto& column = t.DealCardsTotalList[index];
    for (PokerCard* card : t.SelectedCardsList) column.push_back(card);
    // Has to run after the cards are added and before DealAreaShowSpaceList is read, or the cards
    // would be laid out with the spacing of the emptied column.
    t.CalcColumnSpaceAvg(index);
    const float spacing = t.DealAreaShowSpaceList[index];
    for (size_t i = 0; i < column.size(); ++i) {
        PokerCard* card = column[i];
        card->PlayerDrag = false;
        card->SetPosition({top.x, top.y - spacing * static_cast<float>(i), 0});
        card->SetCardColumn(index);
        card->SetParent(t.View().DealAreaStorageTransforms[index]);
        card->mTransform->SetAsLastSibling();
    }
    t.SelectedCardsList.clear();
    t.RefreshAllColumnMask();
}

}  // namespace

// ---- Into a column ----------------------------------------------------------------------------

bool NewGamePage::CardsFromSelectedToPlayPool(int index, bool click, bool quickBackSite) {
    // Every way out goes through done, so SetBtnPopStepEnable runs after a refusal as well as
    // after a move.
    auto done = [this](bool result) {
        SetBtnPopStepEnable();
        return result;
    };
    if (!rules::IsColumnPlace(index) || SelectedCardsList.empty()) return done(false);
    const int source = SelectedCardsList.front()->CardColumn();
    const int n = static_cast<int>(SelectedCardsList.size());
    const rules::Position held = HeldPosition();
    int count = n;
    if (held.Columns[index].empty()) {
        if (index == source) {
            // The whole column put back on its own place: no move.
            const vt::Vec3 top =
                dealCardsPosition + vt::Vec3(dealcardAreaIntervalX * static_cast<float>(index), 0, 0);
            PutColumnBack(*this, index, top);
            return done(false);
        }
        // An empty column takes the whole run or nothing; the run is not shortened to fit. With a
        // limit of 3, a run of 4 goes back and the message is shown.
        if (n > rules::MaxNumberToEmpty(held)) {
            ShowErrorMoveToEmptyArea();
            BackToTheOriginColumn(quickBackSite);
            return done(false);
        }
    } else {
        // k is the number of cards at the head of the run that take no part, and -1 means no fit.
        // With five cards held and k = 2, count becomes 3.
        const int k = BelongToTheSameListPattern(DealCardsTotalList[index].back(), SelectedCardsList.front())
                          ? rules::RunSplitForColumn(held.Columns[index].back(), Values(SelectedCardsList))
                          : -1;
        if (k < 0) {
            BackToTheOriginColumn(quickBackSite);
            return done(false);
        }
        count = n - k;
    }
    // These settings are meant for this one Apply. They are set before the call and reset right
    // after it, so a later move does not inherit them.
    run_.follower_.landing = {click, quickBackSite, false};
    const bool moved = model_.Apply(source, index, count);
    run_.follower_.landing = {};
    if (!moved) BackToTheOriginColumn(quickBackSite);
    return done(moved);
}

// ---- To a foundation --------------------------------------------------------------------------

bool NewGamePage::CardsFromSelectedToCollections(int toColumn) {
    if (!rules::IsFoundationPlace(toColumn) || SelectedCardsList.empty()) {
        CancelSelectCardList(false);
        return false;
    }
    // Only the last held card can go up; the rest of a run goes back.
    const bool accepted = model_.Apply(SelectedCardsList.back()->CardColumn(), toColumn, 1);
    if (!accepted) CancelSelectCardList(false);
    return accepted;
}

// ---- To a free cell ---------------------------------------------------------------------------

bool NewGamePage::CardFromSelectedToTempArea(int toColumn) {
    // The order matters: the place is checked before it is used as an array index, and Apply comes
    // last because it changes the table and may run only when every other test has passed.
    if (!rules::IsTempCellPlace(toColumn) || SelectedCardsList.size() != 1 ||
        SelectedCardsList.front()->CardColumn() == toColumn ||
        TempAreaPokerCards[toColumn - rules::kFirstTempCell] ||
        !model_.Apply(SelectedCardsList.front()->CardColumn(), toColumn, 1)) {
        CancelSelectCardList(false);
        return false;
    }
    return true;
}

// ---- Helpers ----------------------------------------------------------------------------------

bool NewGamePage::BelongToTheSameListPattern(const PokerCard* one, const PokerCard* two) {
    return one && two && rules::BelongToTheSameListPattern(one->Value(), two->Value());
}

void NewGamePage::RefreshCollectionListsCollider(int column) {
    if (!rules::IsFoundationPlace(column)) return;
    auto& foundation = CollectionCardsTotalList[column - rules::kFirstFoundation];
    // Only the last card takes presses: with three cards, that is i = 2. Each push or pop changes
    // which card is last, so this has to follow it.
    for (size_t i = 0; i < foundation.size(); ++i) {
        // A card in flight cannot be pressed; its landing gives its press back.
        if (foundation[i]->IsMoving()) continue;
        if (ButtonPress* press = foundation[i]->CardBgBtn) press->IsEnable = i + 1 == foundation.size();
    }
}

void NewGamePage::ShowErrorMoveToEmptyArea() {
    // A second call while the message is up does nothing, so the two seconds count from the first
    // one.
    if (emptyErrorTextStatus || !view_.EmptyErrorText) return;
    emptyErrorTextStatus = true;
    // In the middle of the table: below the columns in portrait, above the bar in landscape.
    const bool landscape = PlayerData::Instance().GameOrientation > 2;
    view_.EmptyErrorText->GetNode()->SetLocalPosition(landscape ? kLandscapeErrorAt : kPortraitErrorAt);
    view_.EmptyErrorText->GetNode()->SetActive(true);
    run_.emptyErrorHide_.Kill();
    // The weak handle allows for the page being gone when the time is up; the callback then does
    // nothing.
    run_.emptyErrorHide_ = vt::DelayedCall(kEmptyErrorSeconds, [self = vt::Weak<NewGamePage>(this)] {
        if (NewGamePage* table = self.Get()) table->HideEmptyError();
    });
}

void NewGamePage::HideEmptyError() {
    if (!emptyErrorTextStatus) return;
    // When the message is hidden early, a timer left running could cut short the next one.
    run_.emptyErrorHide_.Kill();
    emptyErrorTextStatus = false;
    if (view_.EmptyErrorText) view_.EmptyErrorText->GetNode()->SetActive(false);
}

void NewGamePage::PlayCollectSound() {
    // Counts 1 to 10 and starts over: 9 gives score10, and the call after that gives score1.
    scoresound = scoresound >= 10 ? 1 : scoresound + 1;
    PlaySound("score" + std::to_string(scoresound));
}

void NewGamePage::PlayCollectionEffect(int index, bool delay) {
    // index counts foundations from 0; it is not a place number, so callers subtract
    // kFirstFoundation first.
    if (index < 0 || index >= rules::kFoundationCount || CollectionCardsTotalList[index].empty()) return;
    const PokerCard* top = CollectionCardsTotalList[index].back();
    vt::ParticleBurst* effect = view_.CollectEffectList[kEffectOfSuit[static_cast<int>(top->CardSuit)]];
    if (!effect) return;
    if (top->CardNumber == rules::kAce && view_.cardCollectionbgground[index]) {
        effect->GetNode()->SetParent(view_.cardCollectionbgground[index], false);
        effect->GetNode()->SetLocalPosition({0, 65});
    }
    effect->Play(delay ? onehalfWaitForSeconds : 0);
}

}  // namespace vantile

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

std::vector<rules::Card> Values(const std::vector<PokerCard*>& cards) {
    std::vector<rules::Card> out;
    out.reserve(cards.size());
    for (const PokerCard* card : cards) out.push_back(card->Value());
    return out;
}

// The held run that is a whole column goes back onto its own empty place at once.
void PutColumnBack(NewGamePage& t, int index, vt::Vec3 top) {
    auto& column = t.DealCardsTotalList[index];
    for (PokerCard* card : t.SelectedCardsList) column.push_back(card);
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
        if (n > rules::MaxNumberToEmpty(held)) {
            ShowErrorMoveToEmptyArea();
            BackToTheOriginColumn(quickBackSite);
            return done(false);
        }
    } else {
        const int k = BelongToTheSameListPattern(DealCardsTotalList[index].back(), SelectedCardsList.front())
                          ? rules::RunSplitForColumn(held.Columns[index].back(), Values(SelectedCardsList))
                          : -1;
        if (k < 0) {
            BackToTheOriginColumn(quickBackSite);
            return done(false);
        }
        count = n - k;
    }
    landing_ = {click, quickBackSite, false};
    const bool moved = model_.Apply(source, index, count);
    landing_ = {};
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
    if (!rules::IsTempCellPlace(toColumn) || SelectedCardsList.size() != 1 ||
        SelectedCardsList.front()->CardColumn() == toColumn ||
        TempAreaPokerCards[toColumn - rules::kFirstTempCell] ||
        !model_.Apply(SelectedCardsList.front()->CardColumn(), toColumn, 1)) {
        CancelSelectCardList(false);
        return false;
    }
    return true;
}

// ---- The cards follow the model ---------------------------------------------------------------

std::vector<PokerCard*> NewGamePage::TakeMoving(int from, int count) {
    std::vector<PokerCard*> cards;
    if (!SelectedCardsList.empty() && SelectedCardsList.front()->CardColumn() == from) {
        // The held run: its last cards move, the rest stays held.
        const int n = static_cast<int>(SelectedCardsList.size());
        cards.assign(SelectedCardsList.begin() + (n - count), SelectedCardsList.end());
        SelectedCardsList.resize(n - count);
        return cards;
    }
    if (rules::IsColumnPlace(from)) {
        auto& column = DealCardsTotalList[from];
        cards.assign(column.end() - count, column.end());
        column.resize(column.size() - cards.size());
    } else if (rules::IsFoundationPlace(from)) {
        auto& foundation = CollectionCardsTotalList[from - rules::kFirstFoundation];
        cards.push_back(foundation.back());
        foundation.pop_back();
        RefreshCollectionListsCollider(from);
    } else {
        PokerCard*& cell = TempAreaPokerCards[from - rules::kFirstTempCell];
        cards.push_back(cell);
        cell = nullptr;
    }
    // Drawn above the table on their way.
    for (PokerCard* card : cards) {
        card->SetParent(view_.SelectListStorageTransform);
        card->mTransform->SetAsLastSibling();
    }
    return cards;
}

void NewGamePage::FollowMove(const rules::StepAction& m) {
    const Landing landing = landing_;
    const int source = m.From;
    const std::vector<PokerCard*> cards = TakeMoving(source, m.CardCount);
    const bool stillHeld = !SelectedCardsList.empty();

    if (rules::IsColumnPlace(m.To)) {
        const int index = m.To;
        auto& column = DealCardsTotalList[index];
        const vt::Vec3 top =
            dealCardsPosition + vt::Vec3(dealcardAreaIntervalX * static_cast<float>(index), 0, 0);
        // A moved card lands at once under the finger after a drag, or flies after a tap.
        auto land = [&](PokerCard* card, vt::Vec3 slot) {
            card->TargetPosByTween = slot;
            if (landing.click) {
                card->MoveTo(slot, 0, kFlight, 0, true);
            } else {
                card->SetPosition(slot);
                card->SetParent(view_.DealAreaStorageTransforms[index]);
                card->mTransform->SetAsLastSibling();
            }
        };
        if (column.empty()) {
            DealAreaShowSpaceList[index] = dealcardAreaIntervalY;
            for (size_t i = 0; i < cards.size(); ++i) {
                cards[i]->SetCardColumn(index);
                land(cards[i], {top.x, top.y - dealcardAreaIntervalY * static_cast<float>(i), 0});
                column.push_back(cards[i]);
            }
        } else {
            const int before = static_cast<int>(column.size());
            for (PokerCard* card : cards) {
                card->SetCardColumn(index);
                column.push_back(card);
            }
            if (!CalcColumnSpaceAvg(index)) RefreshColumnSite(index, landing.quick, before, false, 0);
            const float spacing = DealAreaShowSpaceList[index];
            for (int i = before; i < static_cast<int>(column.size()); ++i)
                land(column[i], {top.x, top.y - spacing * static_cast<float>(i), 0});
        }
        if (stillHeld) {
            BackToTheOriginColumn(landing.quick);
        } else {
            RefreshAllColumnMask();
            if (rules::IsColumnPlace(source) && !CalcColumnSpaceAvg(source))
                RefreshColumnSite(source, false, 99, false, 0);
        }
        return;
    }

    PokerCard* card = cards.front();
    card->SetCardColumn(m.To);
    if (rules::IsFoundationPlace(m.To)) {
        const int f = m.To - rules::kFirstFoundation;
        float time = std::abs(f - source) < 4 ? kFlight : kFarFlight;
        if (landing.collecting)
            time = rules::IsColumnPlace(source) && std::abs(f - source) >= 4 ? kFarFlight : kFlight;
        card->MoveTo(EndPositionGet(f), 0, time, 0, true);
        CollectionCardsTotalList[f].push_back(card);
        // The rest of a run goes back.
        CancelSelectCardList(false);
        if (!landing.collecting) RefreshCollectionListsCollider(m.To);
        // Every column: a column emptied here changes the limit of all the others.
        RefreshAllColumnMask();
        if (rules::IsColumnPlace(source) && !DealCardsTotalList[source].empty() &&
            !CalcColumnSpaceAvg(source))
            RefreshColumnSite(source, false, 99, false, 0);
        if (landing.collecting) RefreshCollectionListsCollider(m.To);
        return;
    }

    const int cell = m.To - rules::kFirstTempCell;
    TempAreaPokerCards[cell] = card;
    const vt::Vec3 target =
        view_.cardTempbgground[cell] ? vt::Vec3(view_.cardTempbgground[cell]->LocalPosition()) : vt::Vec3{};
    card->MoveTo(target, 0, kFlight, 0, true);
    SelectedCardsList.clear();
    PlaySound("flingcard1");
    if (rules::IsColumnPlace(source) && !CalcColumnSpaceAvg(source))
        RefreshColumnSite(source, false, 99, false, 0);
    RefreshAllColumnMask();
}

// ---- Helpers ----------------------------------------------------------------------------------

bool NewGamePage::BelongToTheSameListPattern(const PokerCard* one, const PokerCard* two) {
    return one && two && rules::BelongToTheSameListPattern(one->Value(), two->Value());
}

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
    if (emptyErrorTextStatus || !view_.EmptyErrorText) return;
    emptyErrorTextStatus = true;
    // In the middle of the table: below the columns in portrait, above the bar in landscape.
    const bool landscape = PlayerData::Instance().GameOrientation > 2;
    view_.EmptyErrorText->GetNode()->SetLocalPosition(landscape ? kLandscapeErrorAt : kPortraitErrorAt);
    view_.EmptyErrorText->GetNode()->SetActive(true);
    emptyErrorHide_.Kill();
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
    scoresound = scoresound >= 10 ? 1 : scoresound + 1;
    PlaySound("score" + std::to_string(scoresound));
}

void NewGamePage::PlayCollectionEffect(int index, bool delay) {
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

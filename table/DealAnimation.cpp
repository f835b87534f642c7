/*
 * Turns a full washed deck into a dealt table, driven by the per-frame update. A full deck leads
 * to state Start, Deal empties the deck and sets the clock, and the clock's end leads to state
 * Playing. The deck's size is what keeps a deal from running twice.
 */
#include "table/DealAnimation.h"

#include "app/GameData.h"
#include "app/PlayerData.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Node.h"
#include "engine/tween/Shortcuts.h"
#include "rules/Deal.h"
#include "table/CardInput.h"
#include "table/PokerCard.h"
#include "table/TableModel.h"
#include "table/TableServices.h"
#include "table/TableView.h"

namespace vantile {

void DealAnimation::Deal() {
    auto& deck = state_.washedCardsList;
    if (deck.size() != static_cast<size_t>(rules::kDeckSize)) return;
    // The model holds the whole deal at once; the cards fly to it one after the other.
    rules::Deck values;
    for (int i = 0; i < rules::kDeckSize; ++i) values[i] = deck[i]->Value();
    model_.Deal(values);
    // An unlock still pending from the previous deal would turn rotation back on while these cards
    // fly.
    rotationUnlock_.Kill();
    PhoneScreenChange::ScreenAutoRotateSetting(false);
    const TableView& v = table_.Scene();
    float delay = 0;
    for (int i = 0; i < rules::kDeckSize; ++i) {
        PokerCard* card = deck.back();
        // The mask gives the remainder by eight, so cards go row by row: i = 10 lands in column 2,
        // row 1.
        const int column = i & 7;
        const int row = i / rules::kColumnCount;
        card->SetCardColumn(column);
        card->PlayerDrag = false;
        if (card->DragController) card->DragController->IsEnable = false;
        const vt::Vec3 target = table_.DealSlot(column, row);
        card->TargetPosByTween = target;
        card->SetParent(v.DealCardsStorageTransform);
        card->mTransform->SetAsFirstSibling();
        // DealCard returns what to add for the next card, so the running sum ends as the length of
        // the whole deal.
        delay += card->DealCard(target, delay, i == rules::kDeckSize - 1);
        table_.PlaceDealt(card, column);
        deck.pop_back();
    }
    state_.dealCardTime = delay;
    GameData& game = GameData::Instance();
    game.IsContinue = false;
    game.IsRestart = false;
}

void DealAnimation::Update(float dt) {
    GameData& game = GameData::Instance();
    if (state_.washedCardsList.size() == static_cast<size_t>(rules::kDeckSize)) {
        state_.initialCardsList.clear();
        if (PlayerData::Instance().NotFirstGame) game.state = GameState::Start;
    }
    if (game.state != GameState::Start) return;
    // Called on every frame in state Start; after the first deal the deck is empty and the call
    // returns at its size check, leaving the clock alone.
    Deal();
    if (state_.dealCardTime > 0) {
        state_.dealCardTime -= dt;
        return;
    }
    game.state = GameState::Playing;
    // Rotation comes back a little after the last card, unless another deal has locked it again.
    rotationUnlock_ = vt::DelayedCall(0.5f, [] {
        if (GameData::Instance().state != GameState::Start) PhoneScreenChange::ScreenAutoRotateSetting(true);
    });
    if (vt::Node* mask = table_.Scene().maskForDealCard) mask->SetActive(false);
    TableServices::Get().DealDealt();
}

}  // namespace vantile

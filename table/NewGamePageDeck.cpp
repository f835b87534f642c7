/*
 * Builds the card objects of a game and puts them in deal order, either by shuffling a fresh deck
 * from the game's number or by rebuilding the order stored for a restart. Both ways end in
 * washedCardsList, with every card marked as lying in the deck place. The fresh way also records
 * its order in GameData, which is what the restart way reads. The last methods judge moves on the
 * model's position without the held run.
 */
#include <string>

#include "app/GameData.h"
#include "app/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "rules/Deal.h"
#include "rules/Snapshot.h"
#include "table/CardInput.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"

namespace vantile {
namespace {

bool LandscapeStored() { return PlayerData::Instance().GameOrientation > 2; }

}  // namespace

// A new card from the template in container, with its press and release bound to the table.
PokerCard* NewGamePage::MakeCard(vt::Node* container, rules::Suit suit, int number) {
    PokerCard* card = PokerCard::Create(container);
    if (!card) return nullptr;
    card->Initialize(suit, number);
    card->OnCardSelectedAction = [this](PokerCard* c) { OnPlayerSelected(c); };
    card->OnCardReleaseAction = [this](PokerCard* c) { OnPlayerRelease(c); };
    return card;
}

// Appends rank by rank, so the aces take indices 0 to 3 and the twos 4 to 7. WashCards picks cards
// by these indices: another suit order here would turn the same RandomNumber into a different
// deal.
void NewGamePage::InitialCards() {
    static constexpr rules::Suit kOrder[] = {rules::Suit::Club, rules::Suit::Diamond, rules::Suit::Heart,
                                             rules::Suit::Spade};
    initialCardsList.reserve(rules::kDeckSize);
    for (int number = rules::kAce; number <= rules::kKing; ++number) {
        for (rules::Suit suit : kOrder) {
            PokerCard* card = MakeCard(view_.WashCardsStorageTransform, suit, number);
            if (!card) return;
            card->SetPosition(initCardPos);
            initialCardsList.push_back(card);
        }
    }
}

void NewGamePage::WashCards() {
    // A card that could not be made leaves the list short, and order[k] could then point past its
    // end.
    if (initialCardsList.size() != static_cast<size_t>(rules::kDeckSize)) return;
    GameData& game = GameData::Instance();
    const auto order = rules::WashOrder(game.RandomNumber);
    const bool big = LandscapeStored();
    washedCardsList.reserve(rules::kDeckSize);
    game.PokerCardsListForRestart.reserve(rules::kDeckSize);
    // Runs backwards, so the card named by the last entry of order comes first in washedCardsList
    // and the one named by order[0] comes last.
    for (int k = rules::kDeckSize - 1; k >= 0; --k) {
        PokerCard* card = initialCardsList[order[k]];
        card->SetCardColumn(rules::kDeckPlace);
        card->SetCardSize(big);
        card->TargetPosition = card->CurrentPosition();
        washedCardsList.push_back(card);
        game.PokerCardsListForRestart.push_back(card->Value());
    }
    initialCardsList.clear();
}

void NewGamePage::DealCards() { run_.deal_.Deal(); }

void NewGamePage::InitCards() {
    // WashCards only appends to this record, so the previous deal's cards would otherwise stay in
    // front of the new ones.
    GameData::Instance().PokerCardsListForRestart.clear();
    InitialCards();
    WashCards();
}

// Takes the record as it stands, with no shuffle, and leaves it unchanged so that the same deal
// can be restarted again.
void NewGamePage::InitialRestartCards() {
    const bool big = LandscapeStored();
    washedCardsList.reserve(rules::kDeckSize);
    for (const rules::Card& entry : GameData::Instance().PokerCardsListForRestart) {
        PokerCard* card = MakeCard(view_.WashCardsStorageTransform, entry.CardSuit, entry.CardNumber);
        if (!card) return;
        card->SetPosition(initCardPos);
        card->SetCardColumn(rules::kDeckPlace);
        card->SetCardSize(big);
        card->ShowShadow(false);
        washedCardsList.push_back(card);
    }
}

// Picks the face picture again on every card of the table (card face or theme changed).
void NewGamePage::RefreshCardFace() {
    for (auto& column : DealCardsTotalList)
        for (PokerCard* card : column) card->RefreshCardFace();
    for (auto& foundation : CollectionCardsTotalList)
        for (PokerCard* card : foundation) card->RefreshCardFace();
    for (PokerCard* card : TempAreaPokerCards)
        if (card) card->RefreshCardFace();
}

// The held run is out of its place while the player holds it: the rules that judge where it
// may go see the table without it.
rules::Position NewGamePage::HeldPosition() const {
    if (SelectedCardsList.empty()) return model_.Position();
    // The held cards still carry the place they came from: three cards held from column 5 give
    // Lifted(5, 3).
    return model_.Lifted(SelectedCardsList.front()->CardColumn(), static_cast<int>(SelectedCardsList.size()));
}

int NewGamePage::MaxMoveNumber() const { return rules::MaxMoveNumber(HeldPosition()); }

int NewGamePage::MaxNumberToEmpty() const { return rules::MaxNumberToEmpty(HeldPosition()); }

}  // namespace vantile

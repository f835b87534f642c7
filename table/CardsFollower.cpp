/*
 * Keeps the card objects on screen in step with the table model. The constructor subscribes to the
 * model's three events, and each handler takes the cards off the list of the place they leave,
 * adds them to the list of the place they reach, and starts their flight or sets them down.
 * Columns, cells and foundations each have their own list in NewGamePage, and the held run is a
 * fourth source for a move. Spacing, masks and colliders are refreshed after the lists have
 * changed, because they depend on them. The handlers index by the record's places without checking
 * them, so a record must fit the lists.
 */
#include "table/CardsFollower.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppGameRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"

namespace vantile {
namespace {

constexpr float kFlight = 0.15f;
// A flight to a foundation across the table takes a little longer.
constexpr float kFarFlight = 0.2f;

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
    // Called once the undo is known to have succeeded, so the cards are taken to be there: an
    // empty foundation or a column shorter than the count would be read out of bounds.
    std::vector<PokerCard*> cards;
    if (rules::IsColumnPlace(a.To)) {
        auto& column = t.DealCardsTotalList[a.To];
        // A cell or a foundation gives up a single card, so the count matters just for a move
        // between columns.
        const int count = rules::IsColumnPlace(a.From) ? a.CardCount : 1;
        // The cards are copied out before the column shrinks and keep their order: with 7 cards
        // and a count of 3, rows 4 to 6 leave and 4 cards remain.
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
        // The card's own place number must follow the lists, since TakeMoving compares it to tell
        // where a held run came from.
        card->SetCardColumn(a.From);
        card->PlayerDrag = false;
        // Drawn above the table on the way back.
        card->SetParent(t.View().SelectListStorageTransform);
        // Each card in turn becomes the last sibling, so later cards of a run are drawn over
        // earlier ones, as they lie in a column.
        card->mTransform->SetAsLastSibling();
    }
    return cards;
}

}  // namespace

CardsFollower::CardsFollower(NewGamePage& table) : t_(table) {
    TableModel& model = table.Model();
    moved_ = model.Moved.Subscribe([this](const rules::StepAction& move) { Moved(move); });
    collected_ = model.Collected.Subscribe([this](const rules::StepAction& move) { Collected(move); });
    undone_ =
        model.Undone.Subscribe([this](const rules::StepAction& move, bool done) { Undone(move, done); });
}

// Finds the cards of a move and removes them from where they are listed: from the held run when
// its first card belongs to the source place, otherwise from the place itself. The count must not
// exceed what is there. The returned cards keep their order from the upper row to the lower.
std::vector<PokerCard*> CardsFollower::TakeMoving(int from, int count) {
    std::vector<PokerCard*> cards;
    if (!t_.SelectedCardsList.empty() && t_.SelectedCardsList.front()->CardColumn() == from) {
        // The held run: its last cards move, the rest stays held.
        const int n = static_cast<int>(t_.SelectedCardsList.size());
        // With 5 cards held and 3 moving, held cards 2 to 4 go and 0 and 1 stay in the selection.
        // They are returned as they are, without the change of parent made below.
        cards.assign(t_.SelectedCardsList.begin() + (n - count), t_.SelectedCardsList.end());
        t_.SelectedCardsList.resize(n - count);
        return cards;
    }
    if (rules::IsColumnPlace(from)) {
        auto& column = t_.DealCardsTotalList[from];
        cards.assign(column.end() - count, column.end());
        column.resize(column.size() - cards.size());
    } else if (rules::IsFoundationPlace(from)) {
        auto& foundation = t_.CollectionCardsTotalList[from - rules::kFirstFoundation];
        cards.push_back(foundation.back());
        foundation.pop_back();
        t_.RefreshCollectionListsCollider(from);
    } else {
        PokerCard*& cell = t_.TempAreaPokerCards[from - rules::kFirstTempCell];
        cards.push_back(cell);
        cell = nullptr;
    }
    // Drawn above the table on their way.
    for (PokerCard* card : cards) {
        card->SetParent(t_.View().SelectListStorageTransform);
        card->mTransform->SetAsLastSibling();
    }
    return cards;
}

void CardsFollower::Moved(const rules::StepAction& m) {
    // Copied at the start, so the whole move is carried out with one set of flags even if landing
    // changes during the calls below.
    const Landing how = landing;
    const int source = m.From;
    const std::vector<PokerCard*> cards = TakeMoving(source, m.CardCount);
    // Read after the moving cards have left the selection, so it is true just when part of the run
    // did not go along.
    const bool stillHeld = !t_.SelectedCardsList.empty();

    if (rules::IsColumnPlace(m.To)) {
        const int index = m.To;
        auto& column = t_.DealCardsTotalList[index];
        const vt::Vec3 top =
            t_.dealCardsPosition + vt::Vec3(t_.dealcardAreaIntervalX * static_cast<float>(index), 0, 0);
        // A moved card lands at once under the finger after a drag, or flies after a tap.
        auto land = [&](PokerCard* card, vt::Vec3 slot) {
            card->TargetPosByTween = slot;
            if (how.click) {
                card->MoveTo(slot, 0, kFlight, 0, true);
            } else {
                card->SetPosition(slot);
                card->SetParent(t_.View().DealAreaStorageTransforms[index]);
                card->mTransform->SetAsLastSibling();
            }
        };
        if (column.empty()) {
            // An empty column may still have the narrowed spacing of its former cards, so it is
            // set back to the full interval before the slots are worked out.
            t_.DealAreaShowSpaceList[index] = t_.dealcardAreaIntervalY;
            for (size_t i = 0; i < cards.size(); ++i) {
                cards[i]->SetCardColumn(index);
                land(cards[i], {top.x, top.y - t_.dealcardAreaIntervalY * static_cast<float>(i), 0});
                column.push_back(cards[i]);
            }
        } else {
            // The row of the first new card. With 5 cards in place and 2 arriving, the new ones
            // get rows 5 and 6, at 5 and 6 spacings below the top.
            const int before = static_cast<int>(column.size());
            for (PokerCard* card : cards) {
                card->SetCardColumn(index);
                column.push_back(card);
            }
            // All the new cards are in the list by now, so the spacing is worked out for the full
            // column. It must be read after this call, or the cards would land at the slots of the
            // old spacing.
            if (!t_.CalcColumnSpaceAvg(index)) t_.RefreshColumnSite(index, how.quick, before, false, 0);
            const float spacing = t_.DealAreaShowSpaceList[index];
            for (int i = before; i < static_cast<int>(column.size()); ++i)
                land(column[i], {top.x, top.y - spacing * static_cast<float>(i), 0});
        }
        // The rest of a run is sent back to its column. Otherwise nothing more returns to the
        // source, so the masks and the source column's layout can be brought up to date here.
        if (stillHeld) {
            t_.BackToTheOriginColumn(how.quick);
        } else {
            t_.RefreshAllColumnMask();
            if (rules::IsColumnPlace(source) && !t_.CalcColumnSpaceAvg(source))
                t_.RefreshColumnSite(source, false, 99, false, 0);
        }
        return;
    }

    // Foundations and cells take one card at a time, so the first is the whole move.
    PokerCard* card = cards.front();
    card->SetCardColumn(m.To);
    if (rules::IsFoundationPlace(m.To)) {
        const int f = m.To - rules::kFirstFoundation;
        // f counts foundations from 0 while source is a place number: from place 5 to foundation 0
        // the difference is 5, giving the longer flight, and from place 2 it is 2, giving the
        // shorter. During collection a card from a cell takes the shorter flight whatever the
        // difference.
        float time = std::abs(f - source) < 4 ? kFlight : kFarFlight;
        if (how.collecting)
            time = rules::IsColumnPlace(source) && std::abs(f - source) >= 4 ? kFarFlight : kFlight;
        card->MoveTo(t_.EndPositionGet(f), 0, time, 0, true);
        t_.CollectionCardsTotalList[f].push_back(card);
        // The rest of a run goes back.
        t_.CancelSelectCardList(false);
        if (!how.collecting) t_.RefreshCollectionListsCollider(m.To);
        // Every column: a column emptied here changes the limit of all the others.
        t_.RefreshAllColumnMask();
        // A column emptied by the move has no cards left to space or place, so it is passed over.
        if (rules::IsColumnPlace(source) && !t_.DealCardsTotalList[source].empty() &&
            !t_.CalcColumnSpaceAvg(source))
            t_.RefreshColumnSite(source, false, 99, false, 0);
        if (how.collecting) t_.RefreshCollectionListsCollider(m.To);
        return;
    }

    const int cell = m.To - rules::kFirstTempCell;
    t_.TempAreaPokerCards[cell] = card;
    // Without a background object for the cell, the card flies to the local origin.
    const vt::Vec3 target = t_.View().cardTempbgground[cell]
                                ? vt::Vec3(t_.View().cardTempbgground[cell]->LocalPosition())
                                : vt::Vec3{};
    card->MoveTo(target, 0, kFlight, 0, true);
    t_.SelectedCardsList.clear();
    PlaySound("flingcard1");
    if (rules::IsColumnPlace(source) && !t_.CalcColumnSpaceAvg(source))
        t_.RefreshColumnSite(source, false, 99, false, 0);
    t_.RefreshAllColumnMask();
}

// Sends one card up from a cell or from a given row of a column. The row may have cards after it,
// so the card is found and erased by MagicIndex and not taken from the end.
void CardsFollower::Collected(const rules::StepAction& a) {
    const int f = a.To - rules::kFirstFoundation;
    const bool fromColumn = rules::IsColumnPlace(a.From);
    PokerCard* card = fromColumn ? t_.DealCardsTotalList[a.From][a.MagicIndex]
                                 : t_.TempAreaPokerCards[a.From - rules::kFirstTempCell];
    card->SetCardColumn(a.To);
    // A mask put on the card while it lay in the column must not go with it to the foundation.
    card->ShowMask(false);
    // Drawn above the table on its way up.
    card->SetParent(t_.View().SelectListStorageTransform);
    card->mTransform->SetAsLastSibling();
    card->MoveTo(t_.EndPositionGet(f), 0, std::abs(f - a.From) < 4 ? kFlight : kFarFlight, 0, true);
    t_.CollectionCardsTotalList[f].push_back(card);
    if (fromColumn) {
        auto& cards = t_.DealCardsTotalList[a.From];
        // Erasing row 2 of 5 turns rows 3 and 4 into 2 and 3; the layout at the end moves those
        // cards to their new slots.
        cards.erase(cards.begin() + a.MagicIndex);
    } else {
        t_.TempAreaPokerCards[a.From - rules::kFirstTempCell] = nullptr;
    }
    t_.RefreshCollectionListsCollider(a.To);
    // Every column: a column emptied here changes the limit of all the others.
    t_.RefreshAllColumnMask();
    if (fromColumn) {
        // The cards below the taken one close up.
        t_.CalcColumnSpaceAvg(a.From);
        // The rows have shifted even if the spacing is the same, so the layout runs whatever the
        // calculation returned.
        t_.RefreshColumnSite(a.From, false, 99, false, 0);
    }
}

// The model has taken the record back (or dropped it, not fitting the table): the cards follow.
void CardsFollower::Undone(const rules::StepAction& a, bool done) {
    // Such a record names no usable places or no cards, so it is dropped without a log line, and
    // the lists below are not indexed with it.
    if (!rules::IsUndoableRecord(a)) return;
    // The model's table did not change, so moving any card object here would put the screen out of
    // step with it.
    if (!done) {
        vt::Log::Error(MismatchText(a));
        return;
    }

    // Take the moved cards off the place they went to.
    const std::vector<PokerCard*> cards = TakeOffPlace(t_, a);

    // And put them back where they came from.
    if (rules::IsColumnPlace(a.From)) {
        auto& column = t_.DealCardsTotalList[a.From];
        if (a.UseMagic && rules::IsFoundationPlace(a.To)) {
            PokerCard* card = cards.front();
            // Puts the card back between its old neighbours: the cards now at that row and after
            // it move one row further down.
            column.insert(column.begin() + a.MagicIndex, card);
            // The call lays out the column around the returning card and gives the slot it flies
            // to, so the card must already be in the list.
            const vt::Vec3 slot = t_.RefreshDealCardListSiteWithoutIndex(a.From, a.MagicIndex);
            card->TargetPosByTween = slot;
            card->MoveTo(slot, 0, kFlight, 0, true, a.MagicIndex);
        } else {
            // Taken before the cards are added: rows from here on are the returning ones, which
            // fly to their slots in the loop below.
            const int before = static_cast<int>(column.size());
            for (PokerCard* card : cards) column.push_back(card);
            t_.CalcColumnSpaceAvg(a.From);
            t_.RefreshColumnSite(a.From, false, before, false, 0);
            const vt::Vec3 top =
                t_.dealCardsPosition + vt::Vec3(t_.dealcardAreaIntervalX * static_cast<float>(a.From), 0, 0);
            // Read after the calculation above, which has counted the returned cards, so their
            // slots agree with the rest of the column.
            const float spacing = t_.DealAreaShowSpaceList[a.From];
            for (int k = before; k < static_cast<int>(column.size()); ++k) {
                const vt::Vec3 slot{top.x, top.y - spacing * static_cast<float>(k), 0};
                column[k]->TargetPosByTween = slot;
                column[k]->MoveTo(slot, 0, kFlight, 0, true);
            }
        }
    } else if (rules::IsFoundationPlace(a.From)) {
        const int f = a.From - rules::kFirstFoundation;
        PokerCard* card = cards.front();
        t_.CollectionCardsTotalList[f].push_back(card);
        card->MoveTo(t_.EndPositionGet(f), 0, kFlight, 0, true);
        t_.RefreshCollectionListsCollider(a.From);
    } else {
        const int cell = a.From - rules::kFirstTempCell;
        PokerCard* card = cards.front();
        t_.TempAreaPokerCards[cell] = card;
        const vt::Vec3 target = t_.View().cardTempbgground[cell]
                                    ? vt::Vec3(t_.View().cardTempbgground[cell]->LocalPosition())
                                    : vt::Vec3{};
        card->MoveTo(target, 0, kFlight, 0, true);
    }

    // The place that lost the cards is refreshed too: a column may now space its cards
    // differently, and a foundation has another top card. An emptied cell needs nothing.
    if (rules::IsColumnPlace(a.To)) {
        t_.CalcColumnSpaceAvg(a.To);
        t_.RefreshColumnSite(a.To, false, 99, false, 0);
    } else if (rules::IsFoundationPlace(a.To)) {
        t_.RefreshCollectionListsCollider(a.To);
    }
    // Comes last, when both places hold their final cards, since a filled or emptied column or
    // cell can change which runs may be moved elsewhere.
    t_.RefreshAllColumnMask();
}

}  // namespace vantile

/*
 * Turns presses and releases into lifting a run of cards, finding the place it is dropped on, and
 * moving it there or putting it back. A press takes the cards out of their table list into
 * SelectedCardsList and works out which places would accept them. A release picks a destination,
 * hands the run to the matching move method and, after a successful move, checks whether any move
 * is left. Lifted cards are in no table list until they are placed or returned, so clearing
 * SelectedCardsList before either has happened would lose them. AtRest tells when nothing is held
 * or moving.
 */
#include <algorithm>
#include <cmath>

#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "engine/core/Node.h"
#include "table/CardInput.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

// A release with this destination finds its place from where the pressed card was dropped.
constexpr int kFindDropPlace = -99;
// How far the run's first card may lie from the place it is dropped on, in design units.
constexpr float kPortraitTolerance = 60;
constexpr float kLandscapeTolerance = 80;
// Landscape: beyond these x the drop is on the stack of places at that side.
constexpr float kLandscapeStackX = 470;
// Start value for the nearest-place search: a place at this distance or farther is not chosen.
constexpr float kNoDistance = 9999;

bool LandscapeLayout() { return PlayerData::Instance().GameOrientation > 2; }

void PlaySound(const char* clip) {
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PlayOneShot(clip);
}

}  // namespace

// ---- Pick-up ----------------------------------------------------------------------------------

void NewGamePage::OnPlayerSelected(PokerCard* card) {
    TableServices::Get().ClosePromotion();
    GameData& game = GameData::Instance();
    if (!card || game.state != GameState::Playing) return;
    game.StartCalcTime = true;
    CheckEffectSetFalse();
    // A run still held from an earlier tap goes back at once, before the new card is looked up, so
    // that the lists are whole when its row is searched.
    if (!SelectedCardsList.empty()) {
        BackToTheOriginColumn(true);
        SelectedCardsList.clear();
    }
    // Stays -1 for a card on a foundation or in a free cell, where the row is not needed because
    // just one card can be lifted.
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
    // The place is read from SelectedCardColumn, not from the pressed card, so that field must
    // already name the card's place when this runs.
    const int place = SelectedCardColumn;
    if (rules::IsColumnPlace(place)) {
        auto& column = DealCardsTotalList[place];
        const int start = selectIndex == -1 ? 0 : selectIndex;
        // CardListAbleToMoveNumber holds the first row that may be lifted. With 4 in a column of
        // seven, rows 4 to 6 can start a run and row 3 is refused. The second test also covers an
        // empty column, where start is 0.
        if (start < CardListAbleToMoveNumber[place] || start >= static_cast<int>(column.size())) return;
        for (int k = start; k < static_cast<int>(column.size()); ++k)
            if (!column[k]->IsBack) SelectedCardsList.push_back(column[k]);
        // Cutting by the number of lifted cards relies on them being the tail of the column, with
        // no face-down card from start on.
        column.resize(column.size() - SelectedCardsList.size());
    } else if (rules::IsFoundationPlace(place)) {
        auto& foundation = CollectionCardsTotalList[place - rules::kFirstFoundation];
        if (foundation.empty()) return;
        SelectedCardsList.push_back(foundation.back());
        foundation.pop_back();
        // The card below has become the last one and must take presses while its neighbour is
        // held.
        RefreshCollectionListsCollider(place);
    } else if (rules::IsTempCellPlace(place)) {
        // A reference to the pointer in the array, so that setting it to null really empties the
        // cell.
        PokerCard*& cell = TempAreaPokerCards[place - rules::kFirstTempCell];
        if (!cell) return;
        SelectedCardsList.push_back(cell);
        cell = nullptr;
    } else {
        return;
    }
    if (SelectedCardsList.empty()) return;
    // Must come after the cards have left their lists: the allowed places are worked out from the
    // table without them, and FindDropPlace reads the result on release.
    SetPokerCardList_Deal_ParaList_isMoveIn_Allowed(place, 0);
    for (PokerCard* card : SelectedCardsList) {
        if (card->DragController) card->DragController->IsEnable = true;
        card->SetParent(view_.SelectListStorageTransform);
    }
}

void NewGamePage::SetPokerCardList_Deal_ParaList_isMoveIn_Allowed(int selectColumn, int) {
    std::vector<rules::Card> held;
    held.reserve(SelectedCardsList.size());
    for (const PokerCard* card : SelectedCardsList) held.push_back(card->Value());
    DealCardsMoveInAllowState = rules::AllowedPlaces(HeldPosition(), held, selectColumn);
}

// ---- Release ----------------------------------------------------------------------------------

void NewGamePage::OnPlayerRelease(PokerCard* card) {
    if (!card) return;
    OnPlayerRelease(card->CardColumn(), kFindDropPlace, true, false, false);
}

// toColumn -99: the drop place is found from the pressed card's position. reselect and
// cantmovecancelselect have no effect.
void NewGamePage::OnPlayerRelease(int cardColumn, int toColumn, bool, bool, bool click) {
    if (SelectedCardsList.empty()) return;
    PokerCard* head = SelectedCardsList.front();
    const int source = head->CardColumn();
    // Read before the loop below clears the flag; it later decides whether a refused run slides
    // back or jumps.
    const bool dragged = head->PlayerDrag;
    if (cardColumn == source && !dragged) {
        // A tap: with tap moves off the run stays held until the next press or a background tap.
        if (CommonSetting::Instance().TapToMove)
            AutoMoveToAvaiblePlace(cardColumn, toColumn, true, false, click);
        return;
    }
    // Whatever happens next the cards are put down: a later press on them starts afresh.
    for (PokerCard* card : SelectedCardsList) {
        card->SetPosition(card->ViewPosition());
        card->PlayerDrag = false;
    }
    // Cuts toward zero, so -120.7 becomes -120. Kept here because a refused run has left this spot
    // by the time the message test below needs it.
    const vt::Vec2 drop{std::trunc(head->ViewPosition().x), std::trunc(head->ViewPosition().y)};
    // Counted now because putting the run back empties SelectedCardsList.
    const int held = static_cast<int>(SelectedCardsList.size());
    const int destination = toColumn != kFindDropPlace ? toColumn : FindDropPlace(head->ViewPosition());

    bool moved = false;
    if (rules::IsColumnPlace(destination)) {
        // Reached only with a destination given by the caller, since FindDropPlace leaves out the
        // run's own place. It counts as not moved.
        if (destination == source) {
            BackToTheOriginColumn(false);
        } else {
            // A dragged run slides back when refused, while one that was only tapped is put back
            // at once.
            moved = CardsFromSelectedToPlayPool(destination, click, !dragged);
            if (moved) PlaySound("put");
        }
    } else if (rules::IsFoundationPlace(destination)) {
        moved = CardsFromSelectedToCollections(destination);
        CheckIsWin();
        if (moved) {
            PlayCollectionEffect(destination - rules::kFirstFoundation, false);
            PlayCollectSound();
        }
    } else if (rules::IsTempCellPlace(destination)) {
        moved = CardFromSelectedToTempArea(destination);
        if (moved) PlaySound("put");
    } else {
        // No place was found, or the given one does not exist on the table.
        BackToTheOriginColumn(!dragged);
    }

    if (!moved) {
        PlaySound("error");
        const bool columnArea = LandscapeLayout() ? drop.x > -kLandscapeStackX && drop.x < kLandscapeStackX
                                                  : checkCollectAreaY > drop.y;
        // The run is back in its list by now, so HeldPosition describes the whole table; the run
        // is passed on only as its length and source.
        if (columnArea && rules::TooLongRunAtDrop(HeldPosition(), held, source, static_cast<int>(drop.x),
                                                  dealCardsPosition.x, dealcardAreaIntervalX))
            ShowErrorMoveToEmptyArea();
    }
    for (PokerCard* card : SelectedCardsList) card->PlayerDrag = false;
    SelectedCardsList.clear();

    if (moved) {
        haveCanMoveCards = false;
        // The search for a collection is made only when a move is left; otherwise the game is lost
        // and nothing more is started.
        if (!OperateHint(false)) {
            Lose();
        } else if (!CheckCanAutoCollect() && CommonSetting::Instance().QuickPlay) {
            tagForAutoCollection = true;
        }
    }
    SetBtnPopStepEnable();
}

// The allowed place nearest to the drop point (x, y) within the tolerance of the held run's
// first card, or -1.
int NewGamePage::FindDropPlace(vt::Vec2 dropPoint) const {
    const int source = SelectedCardsList.empty() ? rules::kNoPlace : SelectedCardsList.front()->CardColumn();
    // The drop point is truncated toward zero; the tolerance is judged on the first card itself.
    const vt::Vec2 first =
        SelectedCardsList.empty() ? dropPoint : vt::Vec2(SelectedCardsList.front()->ViewPosition());
    const float x = std::trunc(dropPoint.x), y = std::trunc(dropPoint.y);
    const bool leftHand = CommonSetting::Instance().LeftHand;
    auto candidate = [&](int place) {
        // The place is checked first because it is then used as an index into
        // DealCardsMoveInAllowState.
        return rules::IsTablePlace(place) && place != source && DealCardsMoveInAllowState[place];
    };
    auto slotX = [&](int slot) {
        return dealCardsPosition.x + dealcardAreaIntervalX * static_cast<float>(slot);
    };
    float best = kNoDistance;
    int chosen = rules::kNoPlace;
    auto consider = [&](int place, float distance) {
        // Strictly nearer only: a tie keeps the lower place, tried first.
        if (candidate(place) && distance < best) {
            best = distance;
            chosen = place;
        }
    };

    if (!LandscapeLayout()) {
        // In portrait the foundations and free cells share one row of eight slots with the
        // columns' spacing. The second foundation (k = 1) is slot 5, or slot 2 for the left hand;
        // the second free cell is slot 1, or slot 6.
        auto slotOf = [&](int place) {
            if (rules::IsColumnPlace(place)) return place;
            if (rules::IsFoundationPlace(place)) {
                const int k = place - rules::kFirstFoundation;
                return leftHand ? 3 - k : 4 + k;
            }
            const int k = place - rules::kFirstTempCell;
            return leftHand ? 7 - k : k;
        };
        const bool topRow = y > checkCollectAreaY;
        const int from = topRow ? rules::kFirstFoundation : 0;
        const int to = topRow ? rules::kPlaceCount : rules::kColumnCount;
        // Only x counts, so a card dropped far down a column still finds it. Places that would
        // refuse the run are skipped, so a farther one can be chosen and then fail the tolerance.
        for (int place = from; place < to; ++place) consider(place, std::fabs(x - slotX(slotOf(place))));
        if (chosen == rules::kNoPlace) return rules::kNoPlace;
        // With the chosen slot at x = 100, a first card at 155 is accepted (55) and one at 165 is
        // refused (65).
        return std::fabs(slotX(slotOf(chosen)) - first.x) <= kPortraitTolerance ? chosen : rules::kNoPlace;
    }

    auto backgroundY = [&](int place) {
        const vt::Node* n = rules::IsFoundationPlace(place)
                                ? view_.cardCollectionbgground[place - rules::kFirstFoundation]
                                : view_.cardTempbgground[place - rules::kFirstTempCell];
        return n ? n->LocalPosition().y : 0.f;
    };
    if (x >= kLandscapeStackX || x < -kLandscapeStackX) {
        // The foundations stand on the right and the free cells on the left, or mirrored.
        const bool foundations = (x >= kLandscapeStackX) != leftHand;
        const int firstPlace = foundations ? rules::kFirstFoundation : rules::kFirstTempCell;
        // The four places of a side are stacked, so here y decides instead of x.
        for (int k = 0; k < 4; ++k) consider(firstPlace + k, std::fabs(y - backgroundY(firstPlace + k)));
        if (chosen == rules::kNoPlace) return rules::kNoPlace;
        return std::fabs(backgroundY(chosen) - first.y) <= kLandscapeTolerance ? chosen : rules::kNoPlace;
    }
    for (int c = 0; c < rules::kColumnCount; ++c) {
        const float bgX = view_.dealcardbgground[c] ? view_.dealcardbgground[c]->LocalPosition().x : slotX(c);
        consider(c, std::fabs(x - bgX));
    }
    if (chosen == rules::kNoPlace) return rules::kNoPlace;
    return std::fabs(slotX(chosen) - first.x) <= kLandscapeTolerance ? chosen : rules::kNoPlace;
}

// ---- Releases on the backgrounds --------------------------------------------------------------

// Releases on the backgrounds: an empty column (0-7), or a foundation (1-4) or free cell
// (5-8), whose place is n + 7.
void NewGamePage::OnCardAreaRelease(int toColumn) {
    // A column with cards in it leaves the run held. A column lifted whole passes this test on its
    // own place too, and is then simply put back.
    if (SelectedCardsList.empty() || !rules::IsColumnPlace(toColumn) || !DealCardsTotalList[toColumn].empty())
        return;
    CheckEffectSetFalse();
    const bool moved = CardsFromSelectedToPlayPool(toColumn, true, false);
    for (PokerCard* card : SelectedCardsList) card->PlayerDrag = false;
    SelectedCardsList.clear();
    if (moved && !CheckCanAutoCollect() && CommonSetting::Instance().QuickPlay) tagForAutoCollection = true;
}

void NewGamePage::OnCollectAreaRelease(int n) {
    if (SelectedCardsList.empty()) return;
    CheckEffectSetFalse();
    // The first argument is no real place here: it differs from the run's source, so the release
    // is not taken for a tap and goes on to the given place.
    OnPlayerRelease(kFindDropPlace, n + 7, false, false, true);
}

// ---- Putting the run back ---------------------------------------------------------------------

void NewGamePage::BackToTheOriginColumn(bool quickSite) {
    if (SelectedCardsList.empty()) return;
    // Lifting does not change a card's CardColumn, which is how the run finds its way back.
    const int origin = SelectedCardsList.front()->CardColumn();
    for (PokerCard* card : SelectedCardsList) card->PlayerDrag = false;
    if (rules::IsColumnPlace(origin)) {
        auto& column = DealCardsTotalList[origin];
        // The row where the returning cards begin. With 4 cards left and a spacing of 30, the
        // first one back lies 120 below top.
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
                card->SetParent(view_.DealAreaStorageTransforms[origin]);
                card->mTransform->SetAsLastSibling();
            } else {
                card->MoveTo(slot, 0, 0.15f, 0, true);
            }
        }
    } else if (rules::IsFoundationPlace(origin)) {
        // One card is enough here and in the free cell branch, as pick-up takes a single card from
        // either.
        const int f = origin - rules::kFirstFoundation;
        PokerCard* card = SelectedCardsList.front();
        const vt::Vec3 end = EndPositionGet(f);
        card->SetParent(view_.CollectAreaStorageTransforms[f]);
        card->mTransform->SetAsLastSibling();
        if (quickSite) {
            card->SetPosition(end);
        } else {
            card->MoveTo(end, 0, 0.15f, 0, false);
        }
        // Added before the refresh, so that the returned card is the last one again and the card
        // under it stops taking presses.
        CollectionCardsTotalList[f].push_back(card);
        RefreshCollectionListsCollider(origin);
    } else if (rules::IsTempCellPlace(origin)) {
        const int i = origin - rules::kFirstTempCell;
        PokerCard* card = SelectedCardsList.front();
        const vt::Vec3 cell =
            view_.cardTempbgground[i] ? vt::Vec3(view_.cardTempbgground[i]->LocalPosition()) : vt::Vec3{};
        if (quickSite) {
            card->SetPosition(cell);
            card->SetParent(view_.TempAreaStorageTransforms[i]);
        } else {
            card->MoveTo(cell, 0, 0.15f, 0, true);
        }
        TempAreaPokerCards[i] = card;
    }
    // Back on its place the run is no longer held: the rules see it where it lies.
    SelectedCardsList.clear();
    RefreshAllColumnMask();
}

// Does nothing when no card is held, so it can be called without checking first, as
// SnapshotIntoRecord does before it reads the lists.
void NewGamePage::CancelSelectCardList(bool quick) {
    if (SelectedCardsList.empty()) return;
    BackToTheOriginColumn(quick);
    SelectedCardsList.clear();
}

// ---- Rest -------------------------------------------------------------------------------------

// Nothing held, no card in flight or shaking, no deal or collection running or about to
// start: the next player input acts on a still table.
bool NewGamePage::AtRest() const {
    if (!SelectedCardsList.empty() || tagForAutoCollection || tagForCheckCollection ||
        AutoCompletePending() || MagicRunning())
        return false;
    if (GameData::Instance().state == GameState::Start || !washedCardsList.empty()) return false;
    // Both tests are needed: a shaking card is tracked by its own flag, apart from IsMoving.
    auto still = [](const PokerCard* card) { return !card->IsMoving() && !card->shakeornot; };
    for (const auto& column : DealCardsTotalList)
        if (!std::all_of(column.begin(), column.end(), still)) return false;
    for (const auto& foundation : CollectionCardsTotalList)
        if (!std::all_of(foundation.begin(), foundation.end(), still)) return false;
    // An empty cell is null and counts as still.
    for (const PokerCard* card : TempAreaPokerCards)
        if (card && !still(card)) return false;
    return true;
}

}  // namespace vantile

#include "table/KeyboardPlay.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/GameData.h"
#include "app/GameState.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "rules/Moves.h"
#include "rules/Notation.h"
#include "table/DealSharing.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"

namespace vantile {
namespace {

constexpr const char* kHoldKey = "KeyboardHold";
// The release's "from" when it is not the held run's own place, as the places' backgrounds pass.
constexpr int kReleasedElsewhere = -99;

void PlaySound(const char* clip) {
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PlayOneShot(clip);
}

}  // namespace

int KeyboardPlay::PlaceForKey(const NewGamePage& table, char32_t key) {
    if (key >= U'1' && key <= U'8') return static_cast<int>(key - U'1');
    if (key == U'h') return rules::kAnyFoundation;
    if (key < U'a' || key > U'd') return rules::kNoPlace;
    // The free cells as they stand now: left to right, and top to bottom where they are stacked
    // at one side (landscape), so the mirrored left-hand layout reads the same way.
    std::array<int, rules::kTempCellCount> cells{0, 1, 2, 3};
    auto at = [&](int i) {
        const vt::Node* n = table.View().cardTempbgground[i];
        return n ? n->LocalPosition() : vt::Vec2{static_cast<float>(i), 0};
    };
    std::stable_sort(cells.begin(), cells.end(), [&](int l, int r) {
        const vt::Vec2 a = at(l), b = at(r);
        if (std::abs(a.x - b.x) > 1) return a.x < b.x;
        return a.y > b.y;
    });
    return rules::TempCellPlace(cells[static_cast<size_t>(key - U'a')]);
}

bool KeyboardPlay::TableOnTop() const {
    const auto& stack = BackKeyManager::Init().Stack;
    if (stack.empty()) return false;
    const std::string& top = stack.back().Key;
    return top == "NewGamePage" || top == kHoldKey;
}

void KeyboardPlay::Update(float, float) {
    NewGamePage* table = NewGamePage::Instance();
    // A press of the pointer or a new deal takes the held run out of the keyboard's hands.
    if (held_ &&
        (!table || table->SelectedCardsList.empty() || table->SelectedCardsList.front() != held_.Get()))
        Forget();
    if (!held_ && backKey_.Active()) Forget();
    const auto& keys = vt::Input::Instance().Keys();
    waiting_.insert(waiting_.end(), keys.begin(), keys.end());
    if (!table || !TableOnTop()) {
        waiting_.clear();
        return;
    }
    constexpr size_t kMostWaiting = 16;
    if (waiting_.size() > kMostWaiting) waiting_.erase(waiting_.begin(), waiting_.end() - kMostWaiting);
    size_t done = 0;
    while (done < waiting_.size() && Press(waiting_[done])) ++done;
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(done));
}

bool KeyboardPlay::Press(const vt::KeyStroke& key) {
    NewGamePage* table = NewGamePage::Instance();
    if (!table || !TableOnTop()) return true;
    const char32_t code = key.code;
    if ((code == U'u' && !key.ctrl) || (code == U'z' && key.ctrl)) {
        PutBack();
        if (undo) undo->Click();
        return true;
    }
    if (key.ctrl && (code == U'c' || code == U'v')) {
        PutBack();
        std::string why;
        if (code == U'c') CopyDeal(*table, why);
        if (code == U'v') PasteDeal(*table, vt::Platform::Instance().ClipboardText(), why);
        return true;
    }
    if (key.ctrl) return true;
    if (code == U' ' || code == U'?') {
        PutBack();
        if (hint) hint->Click();
        return true;
    }
    if (code == U'n') {
        PutBack();
        if (newGame) newGame->Click();
        return true;
    }
    const int place = PlaceForKey(*table, code);
    if (place == rules::kNoPlace) return true;  // not a key of the table's: used up
    if (held_) {
        Drop(*table, place);
        return true;
    }
    return Lift(*table, place, 0);
}

bool KeyboardPlay::Lift(NewGamePage& table, int place, int fewer) {
    const GameState state = GameData::Instance().state;
    if (state == GameState::Start || (state == GameState::Playing && !table.AtRest())) return false;
    if (state != GameState::Playing) return true;
    PokerCard* head = nullptr;
    if (rules::IsColumnPlace(place)) {
        const auto& column = table.DealCardsTotalList[place];
        const int start = std::max(0, table.CardListAbleToMoveNumber[place]) + fewer;
        if (start < static_cast<int>(column.size())) head = column[start];
    } else if (rules::IsTempCellPlace(place)) {
        head = table.TempAreaPokerCards[place - rules::kFirstTempCell];
    }
    if (!head) {
        // Nothing to lift there (an empty place, or the foundations).
        PlaySound("error");
        return true;
    }
    head->OnSeclected();
    if (table.SelectedCardsList.empty() || table.SelectedCardsList.front() != head) return true;
    for (PokerCard* card : table.SelectedCardsList)
        card->SetCurrentPosition(card->CurrentPosition() + vt::Vec3(0, kLift, 0));
    held_ = head;
    from_ = place;
    // Escape puts the run back before it could close anything below.
    backKey_ = BackKeyManager::Init().Subscribe(
        kHoldKey,
        [this](const std::string&) {
            PutBack();
            return false;
        },
        false, 1);
    return true;
}

void KeyboardPlay::Drop(NewGamePage& table, int place) {
    if (place == from_) {
        // The held place's key again: one card fewer, as a finger would pick up the next card;
        // with one card left it goes back.
        const int held = static_cast<int>(table.SelectedCardsList.size());
        const int fewer = held - 1;
        table.CancelSelectCardList(true);
        Forget();
        if (fewer > 0 && rules::IsColumnPlace(place)) {
            const int run = static_cast<int>(table.DealCardsTotalList[place].size()) -
                            std::max(0, table.CardListAbleToMoveNumber[place]);
            Lift(table, place, run - fewer);
        }
        return;
    }
    int to = place;
    if (place == rules::kAnyFoundation) {
        // Whichever foundation takes the run's last card; the first refuses it otherwise.
        to = rules::FoundationFor(table.HeldPosition(), table.SelectedCardsList.back()->Value());
        if (to == rules::kNoPlace) to = rules::kFirstFoundation;
    }
    if (!rules::IsColumnPlace(to) && table.SelectedCardsList.size() > 1 && rules::IsColumnPlace(from_)) {
        // A free cell or a foundation takes one card: the run's last, the longest part that fits.
        table.CancelSelectCardList(true);
        Forget();
        const int run = static_cast<int>(table.DealCardsTotalList[from_].size()) -
                        std::max(0, table.CardListAbleToMoveNumber[from_]);
        if (!Lift(table, from_, run - 1) || !held_) return;
    }
    Forget();
    // The release of a drag whose drop place is known: the pointer's own path.
    table.OnPlayerRelease(kReleasedElsewhere, to, false, false, true);
}

void KeyboardPlay::PutBack() {
    NewGamePage* table = NewGamePage::Instance();
    if (held_ && table) table->CancelSelectCardList(false);
    Forget();
}

void KeyboardPlay::Forget() {
    held_.Reset();
    backKey_.Reset();
}

}  // namespace vantile

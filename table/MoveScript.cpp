#include "table/MoveScript.h"

#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "rules/Moves.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"

namespace vantile {
namespace {

// The cards a move out of column c takes when the notation gives no count: those that fit the
// destination's exposed card. Into an empty column it is one card, as solvers write it; a run
// goes there only with its count after "v".
int RunLength(const NewGamePage& table, int c, int to) {
    if (!rules::IsColumnPlace(to) || table.DealCardsTotalList[to].empty()) return 1;
    const auto& column = table.DealCardsTotalList[c];
    const int n = static_cast<int>(column.size());
    const int start = std::max(0, table.CardListAbleToMoveNumber[c]);
    const rules::Card last = table.DealCardsTotalList[to].back()->Value();
    for (int i = start; i < n; ++i)
        if (rules::FitsOnColumn(column[i]->Value(), last)) return n - i;
    return n - start;  // nothing fits: the table will say so
}

}  // namespace

void MoveScript::Play(std::vector<rules::NotationMove> moves, int dealNumber, bool quickPlay) {
    moves_ = std::move(moves);
    deal_ = dealNumber;
    quickPlay_ = quickPlay;
    next_ = 0;
    recordsAfterMove_ = kNoRecordCount;
    played_ = 0;
    refused_ = false;
    message_.clear();
    reason_.clear();
    phase_ = Phase::Waiting;
}

void MoveScript::Continue(std::vector<rules::NotationMove> moves, int dealNumber, bool quickPlay) {
    if (phase_ != Phase::Done || refused_ || deal_ != dealNumber || recordsAfterMove_ == kNoRecordCount)
        return Play(std::move(moves), dealNumber, quickPlay);
    moves_.insert(moves_.end(), moves.begin(), moves.end());
    quickPlay_ = quickPlay;
    phase_ = Phase::Waiting;
}

void MoveScript::MarkLastMove(const NewGamePage& table) {
    recordsAfterMove_ = table.Model().Records().size();
    takenAsMade_ = 0;
    lastRecord_ = recordsAfterMove_ > 0 ? table.Model().Records().back() : rules::StepAction{};
}

// Foundation moves recorded since the last move played, while the history still holds it.
size_t MoveScript::SentUpSinceLastMove(const NewGamePage& table) const {
    const auto& records = table.Model().Records();
    if (recordsAfterMove_ == kNoRecordCount || records.size() <= recordsAfterMove_) return 0;
    // Another history since (an undo, a new game): none of it was sent up after the last move.
    if (recordsAfterMove_ > 0 && !(records[recordsAfterMove_ - 1] == lastRecord_)) return 0;
    size_t n = 0;
    for (size_t i = recordsAfterMove_; i < records.size(); ++i) n += rules::IsFoundationPlace(records[i].To);
    return n;
}

bool MoveScript::PlanGesture(const NewGamePage& table, const rules::NotationMove& move, Gesture& out,
                             std::string& why) {
    out = Gesture{};
    out.from = move.From;
    int headIndex = 0;
    if (rules::IsColumnPlace(move.From)) {
        const auto& column = table.DealCardsTotalList[move.From];
        if (column.empty()) {
            why = "column " + std::to_string(move.From + 1) + " is empty";
            return false;
        }
        const int count = move.Count > 0 ? move.Count : RunLength(table, move.From, move.To);
        if (count > static_cast<int>(column.size())) {
            why = "column " + std::to_string(move.From + 1) + " holds only " + std::to_string(column.size()) +
                  " cards";
            return false;
        }
        headIndex = static_cast<int>(column.size()) - count;
        out.head = column[headIndex];
        out.count = count;
    } else {
        out.head = table.TempAreaPokerCards[move.From - rules::kFirstTempCell];
        if (!out.head) {
            why = std::string("free cell ") + static_cast<char>('a' + move.From - rules::kFirstTempCell) +
                  " is empty";
            return false;
        }
        out.count = 1;
    }

    // Where the head lands: below a column's exposed card or at its top, or on the place itself.
    vt::Vec3 drop;
    if (move.To == rules::kAnyFoundation) {
        const rules::Card card = rules::IsColumnPlace(move.From)
                                     ? table.DealCardsTotalList[move.From].back()->Value()
                                     : out.head->Value();
        out.to = rules::FoundationFor(table.HeldPosition(), card);
        if (out.to == rules::kNoPlace) {
            // No foundation takes it: the first one, where the table refuses it.
            out.to = rules::kFirstFoundation;
        }
        drop = table.EndPositionGet(out.to - rules::kFirstFoundation);
    } else if (rules::IsTempCellPlace(move.To)) {
        out.to = move.To;
        const vt::Node* cell = table.View().cardTempbgground[move.To - rules::kFirstTempCell];
        drop = cell ? vt::Vec3(cell->LocalPosition()) : vt::Vec3{};
    } else {
        out.to = move.To;
        const auto& column = table.DealCardsTotalList[move.To];
        const vt::Vec3 top = table.dealCardsPosition +
                             vt::Vec3(table.dealcardAreaIntervalX * static_cast<float>(move.To), 0, 0);
        drop = column.empty()
                   ? top
                   : column.back()->ViewPosition() - vt::Vec3(0, table.DealAreaShowSpaceList[move.To], 0);
    }

    // Press the head where it shows: its uncovered strip when cards lie on it.
    const vt::Vec3 head = out.head->ViewPosition();
    vt::Vec2 offset{0, 0};
    if (rules::IsColumnPlace(move.From)) {
        const auto& column = table.DealCardsTotalList[move.From];
        if (headIndex + 1 < static_cast<int>(column.size())) {
            const float half = out.head->GetNode()->Size().y / 2;
            const float strip = table.DealAreaShowSpaceList[move.From];
            offset.y = half - std::min(strip, half) / 2;
        }
    }
    const vt::Node* space = out.head->GetNode()->Parent();
    out.press = vt::UiSystem::LocalToScreen(space, vt::Vec2(head) + offset);
    out.release = vt::UiSystem::LocalToScreen(space, vt::Vec2(drop) + offset);
    return true;
}

void MoveScript::Pointer(vt::PointerPhase phase, vt::Vec2 pixel) {
    // Straight into the event system: pointer events given to the engine's input now would be
    // cleared at the end of this frame before anyone read them.
    input_.BeginFrame();
    input_.PushPointer(phase, pixel);
    vt::EventSystem::Instance().Process(input_);
}

void MoveScript::Refuse(const std::string& why) {
    refused_ = true;
    reason_ = why;
    message_ = "move " + std::to_string(next_ + 1) + " \"" + moves_[next_].ToString() + "\" refused: " + why;
    vt::Log::Warning("## " + message_);
    Finish();
}

void MoveScript::Finish() {
    if (settingChanged_) CommonSetting::Instance().QuickPlay = savedQuickPlay_;
    settingChanged_ = false;
    phase_ = Phase::Done;
}

void MoveScript::OnDestroy() {
    if (settingChanged_) CommonSetting::Instance().QuickPlay = savedQuickPlay_;
    settingChanged_ = false;
}

void MoveScript::Update(float, float) {
    NewGamePage* table = NewGamePage::Instance();
    if (phase_ == Phase::Idle || phase_ == Phase::Done || !table) return;
    const GameData& game = GameData::Instance();

    switch (phase_) {
        case Phase::Waiting: {
            // A deal asked for at start-up replaces whatever the store laid out first.
            if (NewGamePage::DealRequestPending() || game.RandomNumber != deal_) return;
            if (recordsAfterMove_ == kNoRecordCount) MarkLastMove(*table);
            if (game.state == GameState::Win || table->GameOver) {
                // Cards the table sent up by itself since the last move stand for as many
                // foundation moves of the line; any other move after the win is refused.
                const size_t sentUp = SentUpSinceLastMove(*table);
                while (next_ < moves_.size() && takenAsMade_ < sentUp &&
                       moves_[next_].To == rules::kAnyFoundation) {
                    ++next_;
                    ++takenAsMade_;
                }
                return next_ < moves_.size() ? Refuse("the game is won") : Finish();
            }
            if (game.state != GameState::Playing || !table->AtRest()) return;
            if (!settingChanged_) {
                savedQuickPlay_ = CommonSetting::Instance().QuickPlay;
                CommonSetting::Instance().QuickPlay = quickPlay_;
                settingChanged_ = true;
            }
            if (next_ >= moves_.size()) return Finish();
            std::string why;
            if (!PlanGesture(*table, moves_[next_], gesture_, why)) return Refuse(why);
            recordsBefore_ = table->Model().Records().size();
            Pointer(vt::PointerPhase::Down, gesture_.press);
            phase_ = Phase::Pressed;
            const auto& held = table->SelectedCardsList;
            if (held.empty() || held.front() != gesture_.head ||
                static_cast<int>(held.size()) != gesture_.count) {
                Pointer(vt::PointerPhase::Up, gesture_.press);
                phase_ = Phase::Waiting;
                return Refuse(held.empty() ? "those cards cannot be picked up"
                                           : "a different run was picked up");
            }
            return;
        }
        case Phase::Pressed:
            // Halfway first, as a finger goes: the drag starts beyond its threshold.
            Pointer(vt::PointerPhase::Move, (gesture_.press + gesture_.release) * 0.5f);
            phase_ = Phase::Dragged;
            return;
        case Phase::Dragged: {
            Pointer(vt::PointerPhase::Move, gesture_.release);
            Pointer(vt::PointerPhase::Up, gesture_.release);
            phase_ = Phase::Waiting;
            const auto& records = table->Model().Records();
            if (records.size() != recordsBefore_ + 1) return Refuse("the table did not take it");
            const rules::StepAction& made = records.back();
            if (made.From != gesture_.from || made.To != gesture_.to ||
                (rules::IsColumnPlace(made.To) && made.CardCount != gesture_.count))
                return Refuse("the cards went elsewhere (" + made.ToString() + ")");
            ++played_;
            ++next_;
            MarkLastMove(*table);
            return;
        }
        default:
            return;
    }
}

}  // namespace vantile

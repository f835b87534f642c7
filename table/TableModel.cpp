/*
 * Keeps a deal's position, undo records and tally in step as moves are made and taken back. Apply
 * and Collect share one path: test the phase and the rules, change position_, add to the score,
 * write the record with Record, raise their own signal, then let AfterMove raise TallyChanged and
 * look for a win or a dead end. Undo works backwards from the newest record. The phase gates all
 * three: outside Playing they return false and change nothing.
 */
#include "table/TableModel.h"

#include <limits>
#include <utility>

#include "rules/Collect.h"
#include "rules/Hint.h"
#include "rules/Moves.h"

namespace vantile {
namespace {

// Stored counters stop at their limits rather than wrap: a stored record may already stand there.
int AddClamped(int value, int n) {
    int sum = 0;
    if (!__builtin_add_overflow(value, n, &sum)) return sum;
    // A zero n cannot overflow, so the sign of n alone tells which limit was passed: 2147483640
    // plus 10 gives 2147483647.
    return n > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// The last count cards of the column run downwards in alternating colours.
bool IsRun(const rules::Column& column, int count) {
    if (count < 1 || count > column.size()) return false;
    // Compares each card with the one before it, so count cards need count - 1 comparisons: with 7
    // cards and count 3, i takes 5 and 6, and a single card passes without a comparison.
    for (int i = column.size() - count + 1; i < column.size(); ++i)
        if (!rules::FitsOnColumn(column[i], column[i - 1])) return false;
    return true;
}

}  // namespace

rules::Position TableModel::Lifted(int place, int count) const {
    rules::Position table = position_;
    for (int i = 0; i < count && table.CountAt(place) > 0; ++i) {
        if (rules::IsColumnPlace(place)) {
            table.Columns[place].pop_back();
        } else {
            rules::TakeTopCard(table, place);
        }
    }
    return table;
}

void TableModel::Deal(std::int32_t number) { Deal(rules::WashCards(number)); }

void TableModel::Deal(std::span<const rules::Card, rules::kDeckSize> washed) {
    Restore(rules::DealCards(washed), {}, 0, 0, 0);
}

void TableModel::Restore(const rules::Position& table, std::vector<rules::StepAction> records, int score,
                         int steps, int seconds) {
    position_ = table;
    records_ = std::move(records);
    score_ = score;
    steps_ = steps;
    seconds_ = seconds;
    clock_ = 0;
    // The phase comes from the position, not from the caller, and Won is not raised here: a
    // listener of Dealt has to read Phase to learn that a restored deal is already finished.
    phase_ = rules::CheckIsWin(position_) ? TablePhase::Won : TablePhase::Playing;
    Dealt.Invoke();
    TallyChanged.Invoke();
}

rules::Position TableModel::WonPosition(const std::array<rules::Suit, rules::kFoundationCount>& suits) {
    rules::Position table;
    for (int f = 0; f < rules::kFoundationCount; ++f)
        table.Foundations[f] = rules::Card(suits[f], rules::kKing);
    return table;
}

void TableModel::Clear() {
    position_ = {};
    records_.clear();
    score_ = steps_ = seconds_ = 0;
    clock_ = 0;
    phase_ = TablePhase::Empty;
}

bool TableModel::CanApply(int from, int to, int count) const {
    if (phase_ != TablePhase::Playing) return false;
    if (!rules::IsTablePlace(from) || !rules::IsTablePlace(to) || from == to || count < 1) return false;
    if (position_.CountAt(from) < count) return false;
    if (count > 1 && !(rules::IsColumnPlace(from) && rules::IsColumnPlace(to))) return false;
    if (rules::IsColumnPlace(from) && !IsRun(position_.Columns[from], count)) return false;
    // The target is judged with the moving cards already gone. The limit for an empty column is
    // asked of this lifted table, that for a filled one of the table as it stands.
    const rules::Position lifted = Lifted(from, count);
    // The head is the uppermost moving card: in a column of 7 with count 3 it is index 4.
    const rules::Card head = rules::IsColumnPlace(from)
                                 ? position_.Columns[from][position_.Columns[from].size() - count]
                                 : position_.Top(from);
    if (rules::IsColumnPlace(to)) {
        const rules::Column& target = lifted.Columns[to];
        if (target.empty()) return count <= rules::MaxNumberToEmpty(lifted);
        return rules::FitsOnColumn(head, target.back()) && count <= rules::MaxMoveNumber(position_);
    }
    if (rules::IsFoundationPlace(to))
        return rules::FitsOnFoundation(head, lifted.Foundations[to - rules::kFirstFoundation]);
    // Only a free cell is left here, and count is 1, since larger counts got past the check above
    // only between columns.
    return lifted.TempCells[to - rules::kFirstTempCell].Empty();
}

bool TableModel::Apply(int from, int to, int count) {
    if (!CanApply(from, to, count) || !rules::MoveCards(position_, from, to, count)) return false;
    rules::StepAction action;
    action.From = from;
    action.To = to;
    action.CardCount = count;
    score_ = AddClamped(score_, rules::MoveScore(from, to));
    Record(action);
    Moved.Invoke(action);
    AfterMove();
    return true;
}

bool TableModel::Collect(rules::Card card) {
    if (phase_ != TablePhase::Playing) return false;
    const auto where = rules::FindCard(position_, card);
    if (!where) return false;
    const auto move = rules::UseMagicToCollect(position_, *where);
    if (!move) return false;
    rules::StepAction action;
    action.From = move->From;
    action.To = move->To;
    action.CardCount = 1;
    action.UseMagic = true;
    action.MagicIndex = move->Index;
    score_ = AddClamped(score_, rules::kFoundationScore);
    Record(action);
    Collected.Invoke(action);
    AfterMove();
    return true;
}

bool TableModel::Undo() {
    if (phase_ != TablePhase::Playing || records_.empty()) return false;
    // A copy, because pop_back destroys the record that back() refers to and Undone still needs
    // it.
    const rules::StepAction action = records_.back();
    records_.pop_back();
    // A record the table cannot take back still costs the undo (the rules say what it gives).
    const rules::UndoResult result =
        rules::IsUndoableRecord(action) ? rules::UserUndo(position_, action) : rules::UndoResult{};
    score_ = AddClamped(score_, result.ScoreChange);
    steps_ = AddClamped(steps_, result.StepChange);
    Undone.Invoke(action, result.Done);
    TallyChanged.Invoke();
    return true;
}

void TableModel::UndoAll() {
    // Ends because an Undo that returns true has removed a record, whether it fitted or not; each
    // pass raises its own signals.
    while (Undo()) {
    }
}

void TableModel::Tick(float dt) {
    clock_ += dt;
    if (clock_ < 1.0f) return;
    // The fraction is carried over, and one call adds at most one second: a dt of 2.5 from zero
    // leaves 1.5, which the next call turns into another second.
    clock_ -= 1.0f;
    seconds_ = AddClamped(seconds_, 1);
    TallyChanged.Invoke();
}

void TableModel::AddScore(int points) {
    if (points == 0) return;
    score_ = AddClamped(score_, points);
    TallyChanged.Invoke();
}

void TableModel::AddSteps(int steps) {
    if (steps == 0) return;
    steps_ = AddClamped(steps_, steps);
    TallyChanged.Invoke();
}

void TableModel::SetTally(int score, int steps, int seconds) {
    score_ = score;
    steps_ = steps;
    seconds_ = seconds;
    TallyChanged.Invoke();
}

void TableModel::Record(const rules::StepAction& action) {
    records_.push_back(action);
    steps_ = AddClamped(steps_, 1);
}

void TableModel::AfterMove() {
    TallyChanged.Invoke();
    if (rules::CheckIsWin(position_)) {
        // Set before the signal, so listeners of Won already see the new phase. A dead end stays
        // in Playing, which keeps Undo open.
        phase_ = TablePhase::Won;
        Won.Invoke();
    } else if (!rules::HaveCanMoveCards(position_)) {
        DeadEnd.Invoke();
    }
}

}  // namespace vantile

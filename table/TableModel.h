#pragma once
// The game on the table as values: where every card lies, the undo records, the score, the moves
// and the time, and whether the deal is being played, won or stuck. Every change of a card's
// place is one of its operations, checked by the rules; the cards on the screen follow its
// signals. It knows nothing of the picture, so a test can play a whole deal on it alone.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Signal.h"
#include "rules/Deal.h"
#include "rules/Position.h"
#include "rules/StepAction.h"

namespace vantile {

enum class TablePhase {
    Empty,    // no deal laid out
    Playing,  // a deal in play
    Won,      // every card on its foundation
};

class TableModel {
public:
    // ---- Signals, raised after the change is made -------------------------------------------
    // A move of Apply: the record as it was written (the last CardCount cards of To moved).
    vt::Signal<const rules::StepAction&> Moved;
    // A card of Collect gone straight up, recorded as a magic move.
    vt::Signal<const rules::StepAction&> Collected;
    // A record taken back by Undo; the table is already as it was before it. Done is false for
    // a record that did not fit the table: it was dropped and the table left as it was.
    vt::Signal<const rules::StepAction&, bool> Undone;
    // A new deal (or a stored game) laid out; the position is whole from the start.
    vt::Signal<> Dealt;
    // The last card went up.
    vt::Signal<> Won;
    // A move left a table on which no move is possible.
    vt::Signal<> DeadEnd;
    // The score, the step count or the time changed.
    vt::Signal<> TallyChanged;

    // ---- The table ------------------------------------------------------------------------------
    const rules::Position& Position() const { return position_; }
    // The position with the last count cards of place taken up, as while the player holds them.
    rules::Position Lifted(int place, int count) const;
    const std::vector<rules::StepAction>& Records() const { return records_; }
    TablePhase Phase() const { return phase_; }
    bool Playing() const { return phase_ == TablePhase::Playing; }
    int Score() const { return score_; }
    int Steps() const { return steps_; }
    int Seconds() const { return seconds_; }

    // ---- Operations -----------------------------------------------------------------------------
    // Deal n (or the restart list's deck) laid out; records and tally start from nothing.
    void Deal(std::int32_t number);
    void Deal(std::span<const rules::Card, rules::kDeckSize> washed);
    // A stored game as it was: the position, its records and its tally. A position of four
    // complete foundations is a won deal.
    void Restore(const rules::Position& table, std::vector<rules::StepAction> records, int score, int steps,
                 int seconds);
    // A won deal's table: four foundations complete in these suits.
    static rules::Position WonPosition(const std::array<rules::Suit, rules::kFoundationCount>& suits);
    // No deal on the table (the tally's signal is not raised: the next deal or restore sets it).
    void Clear();

    // Whether a plain move is allowed: a column's last count cards (an alternating run within
    // the limits of the table) onto a column that takes its head, one card to the foundation or
    // free cell that takes it, a foundation's top card down. From a free cell or a foundation
    // only one card moves.
    bool CanApply(int from, int to, int count) const;
    // Makes the move, records it, counts a step and scores it; false when it is not allowed.
    bool Apply(int from, int to, int count);
    // The magic move: the card, wherever it lies, straight to the foundation that takes it;
    // false when it is not on the table or no foundation takes it.
    bool Collect(rules::Card card);
    // Takes back the last record: its cards go back, the points it scored are returned and the
    // undo costs its own; false with nothing to undo. A record that does not fit the table is
    // dropped, costing the undo only.
    bool Undo();
    // Takes the records back one by one to the deal's start.
    void UndoAll();

    // Play time: whole seconds counted from the frame times.
    void Tick(float dt);
    // Points and steps counted outside a move.
    void AddScore(int points);
    void AddSteps(int steps);
    // The tally as stored (a game record read or set by hand).
    void SetTally(int score, int steps, int seconds);
    // Replaces the undo records (the store's form changed under the table).
    void SetRecords(std::vector<rules::StepAction> records) { records_ = std::move(records); }

private:
    void Record(const rules::StepAction& action);
    void AfterMove();

    rules::Position position_;
    std::vector<rules::StepAction> records_;
    TablePhase phase_ = TablePhase::Empty;
    int score_ = 0;
    int steps_ = 0;
    int seconds_ = 0;
    float clock_ = 0;
};

}  // namespace vantile

#pragma once
// One recorded move for undo, its text form, and what an undo does to the table and the score.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Position.h"

namespace vantile::rules {

struct StepAction {
    int From = kDeckPlace;
    int To = kDeckPlace;
    int CardCount = 0;  // the moved cards are the last CardCount cards of To
    bool UseMagic = false;
    int MagicIndex = -1;  // a magic move out of a column: the card's row there before it was taken

    // "From_To_CardCount_UseMagic_MagicIndex", for example 3_8_1_False_-1.
    std::string ToString() const;
    // Three fields (a plain move) or five; the flag in any letter case. Nothing when the text is
    // malformed; error, when given, then says why.
    static std::optional<StepAction> StringToStepAction(std::string_view text, std::string* error = nullptr);

    friend bool operator==(const StepAction&, const StepAction&) = default;
};

// The undo history's text: the records joined by "|"; an empty text is an empty history.
std::string StepActionListToString(std::span<const StepAction> actions);
std::optional<std::vector<StepAction>> StringToStepActionList(std::string_view text,
                                                              std::string* error = nullptr);

// Scoring.
inline constexpr int kFoundationScore = 10;  // a card arriving on a foundation; leaving one costs as much
inline constexpr int kUndoScore = -5;        // every undo, on top of taking back what the move scored
inline constexpr int kUndoSteps = 1;         // an undo counts as a step

// What a move between two places scores: +10 onto a foundation, -10 off one (0 between two).
int MoveScore(int from, int to);

// A record the undo can act on at all: different places 0-15 and at least one card.
bool IsUndoableRecord(const StepAction& action);

// Undo of one record over a position: the cards go back to where they came from (a magic move's
// card back to its row). Done is false, and the table unchanged, when the record does not fit the
// table (the cards it names are not there); the undo still costs its 5 points and its step.
struct UndoResult {
    bool Done = false;
    int ScoreChange = kUndoScore;  // the whole change: -5 plus the taken-back points when done
    int StepChange = kUndoSteps;
};
UndoResult UserUndo(Position& table, const StepAction& action);

}  // namespace vantile::rules

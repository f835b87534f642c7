/*
 * Writes move records as text, reads them back, scores a move by the two places it joins, and
 * takes a move back over a position. Reading checks the form of a record but not whether it makes
 * sense on a table. IsUndoableRecord does that before UserUndo touches any place, so a record with
 * impossible places still costs the undo but leaves the table as it was.
 */
#include "rules/StepAction.h"

#include "rules/TextFields.h"

namespace vantile::rules {

std::string StepAction::ToString() const {
    return std::to_string(From) + "_" + std::to_string(To) + "_" + std::to_string(CardCount) + "_" +
           (UseMagic ? "True" : "False") + "_" + std::to_string(MagicIndex);
}

std::optional<StepAction> StepAction::StringToStepAction(std::string_view textIn, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<StepAction> {
        if (error) *error = "move record \"" + std::string(textIn) + "\": " + why;
        return std::nullopt;
    };
    auto fields = text::Split(textIn, '_');
    // Three fields leave the flag false and the index -1, so "3_8_1" reads as the same record as
    // "3_8_1_False_-1".
    if (fields.size() != 3 && fields.size() != 5) return fail("expected 3 or 5 fields");
    StepAction action;
    auto from = text::ParseInt(fields[0]);
    auto to = text::ParseInt(fields[1]);
    auto count = text::ParseInt(fields[2]);
    if (!from || !to || !count) return fail("not a number");
    action.From = *from;
    action.To = *to;
    action.CardCount = *count;
    if (fields.size() == 5) {
        auto magic = text::ParseBool(fields[3]);
        if (!magic) return fail("the magic flag is not True or False");
        auto index = text::ParseInt(fields[4]);
        if (!index) return fail("the magic index is not a number");
        action.UseMagic = *magic;
        action.MagicIndex = *index;
    }
    return action;
}

std::string StepActionListToString(std::span<const StepAction> actions) {
    std::string out;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (i > 0) out += '|';
        out += actions[i].ToString();
    }
    return out;
}

std::optional<std::vector<StepAction>> StringToStepActionList(std::string_view textIn, std::string* error) {
    std::vector<StepAction> actions;
    // Split gives one empty piece for an empty text, which would be refused as a record, so the
    // empty history is answered first.
    if (textIn.empty()) return actions;
    for (std::string_view part : text::Split(textIn, '|')) {
        auto action = StepAction::StringToStepAction(part, error);
        // One bad record drops the whole history; a trailing "|" does so too, through its empty
        // last piece.
        if (!action) return std::nullopt;
        actions.push_back(*action);
    }
    return actions;
}

int MoveScore(int from, int to) {
    return (IsFoundationPlace(to) ? kFoundationScore : 0) - (IsFoundationPlace(from) ? kFoundationScore : 0);
}

bool IsUndoableRecord(const StepAction& a) {
    return a.From != a.To && a.CardCount >= 1 && IsTablePlace(a.From) && IsTablePlace(a.To);
}

UndoResult UserUndo(Position& table, const StepAction& a) {
    UndoResult result;
    if (!IsUndoableRecord(a)) return result;
    bool done = false;
    if (IsColumnPlace(a.From) && IsFoundationPlace(a.To) && a.UseMagic) {
        Column& column = table.Columns[a.From];
        Card top = table.Top(a.To);
        // Everything is checked before the card leaves the foundation, so a refusal changes
        // nothing. An index equal to the column's size is allowed and puts the card at the end.
        if (a.CardCount == 1 && !top.Empty() && a.MagicIndex >= 0 && a.MagicIndex <= column.size() &&
            !column.full()) {
            TakeTopCard(table, a.To);
            column.insert(a.MagicIndex, top);
            done = true;
        }
    } else {
        done = MoveCards(table, a.To, a.From, a.CardCount);
    }
    if (done) {
        result.Done = true;
        // Taking back a column card's move to a foundation gives -5 - 10 = -15; taking back a move
        // off a foundation to a column gives -5 + 10 = 5.
        result.ScoreChange += -MoveScore(a.From, a.To);
    }
    return result;
}

}  // namespace vantile::rules

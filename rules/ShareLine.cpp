/*
 * Writes a deal and its move history as one line, and reads such a line back into a deal number
 * and notation moves. Reading only checks the form of the words; whether the moves can be played
 * on that deal is not tested here. Failures give a plain reason for logs or tools and, if asked
 * for, a kind with the word at fault.
 */
#include "rules/ShareLine.h"

#include <charconv>
#include <cstdint>

#include "rules/TextFields.h"

namespace vantile::rules {

std::optional<std::string> ShareLine(int deal, std::span<const StepAction> history, std::string* error) {
    std::string line = std::to_string(deal);
    for (const StepAction& a : history) {
        // One record that cannot be written refuses the whole line, since leaving it out would
        // make the later moves start from a different table.
        if (a.UseMagic || !IsUndoableRecord(a)) {
            if (error) *error = "a magic move cannot be written as a move";
            return std::nullopt;
        }
        NotationMove m;
        m.From = a.From;
        // Which foundation was used is dropped; the reader of the move finds it from the card's
        // suit.
        m.To = IsFoundationPlace(a.To) ? kAnyFoundation : a.To;
        // A run between columns says how many cards; one card is what a bare move means.
        if (IsColumnPlace(a.From) && IsColumnPlace(a.To) && a.CardCount > 1) m.Count = a.CardCount;
        line += " " + m.ToString();
    }
    return line;
}

std::optional<SharedGame> ParseShareLine(std::string_view line, std::string* error, ShareLineFault* fault) {
    using Kind = ShareLineFault::Kind;
    auto fail = [&](const std::string& why, Kind kind,
                    std::string_view word = {}) -> std::optional<SharedGame> {
        if (error) *error = why;
        if (fault) *fault = {kind, text::Excerpt(word)};
        return std::nullopt;
    };
    constexpr size_t kLongest = 64 * 1024;
    // Checked before any parsing, so an oversized paste costs no work.
    if (line.size() > kLongest) return fail("the line is longer than 64 KB", Kind::TooLong);
    constexpr const char* kSeparators = " \t\r\n,";
    size_t start = line.find_first_not_of(kSeparators);
    if (start == std::string_view::npos) return fail("the line is empty", Kind::Empty);
    size_t end = line.find_first_of(kSeparators, start);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view number = line.substr(start, end - start);
    std::int32_t deal = 0;
    auto [at, ec] = std::from_chars(number.data(), number.data() + number.size(), deal);
    // The whole word has to be used up: "12x" stops at the x and is refused, as is a number too
    // large for 32 bits.
    if (ec != std::errc() || at != number.data() + number.size())
        return fail("\"" + text::Excerpt(number) + "\" is not a deal number", Kind::NotADealNumber, number);
    std::string why;
    auto moves = ParseNotationMoves(line.substr(end), &why);
    if (!moves) {
        // The first word that is not a move is the one at fault.
        std::string_view word;
        for (size_t i = line.find_first_not_of(kSeparators, end); i != std::string_view::npos;
             i = line.find_first_not_of(kSeparators, i + word.size())) {
            // For the last word find_first_of gives npos, and substr clamps the length to the end
            // of the line.
            word = line.substr(i, line.find_first_of(kSeparators, i) - i);
            if (!ParseNotationMove(word)) break;
        }
        return fail(why, Kind::NotAMove, word);
    }
    return SharedGame{deal, std::move(*moves)};
}

}  // namespace vantile::rules

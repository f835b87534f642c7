/*
 * Turns the printed form of a table back into a position: it cuts the text into ten lines, splits
 * them into words and reads the words as cards. Columns are filled first, then free cells and
 * foundation tops. All cards go through one shared record of what has been seen, which catches
 * duplicates on the way and missing cards at the end. The first problem ends the read, and a
 * partly filled table is never returned.
 */
#include "rules/PositionText.h"

#include <array>
#include <vector>

namespace vantile::rules {
namespace {

// The words are views into the line, so its text has to outlive them. A blank line gives no words,
// which is how an empty column reads.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        // Blanks at the end of the line leave nothing between i and end, and must not count as a
        // word.
        if (end > i) words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

}  // namespace

std::optional<Position> ReadPositionText(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Position> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // A start equal to the size still counts, so an empty last line after a final line break is
    // kept.
    while (start <= text.size() && lines.size() < 10) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Text with CRLF line ends would otherwise carry the '\r' into the last word of the line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == text.size()) break;
        start = end + 1;
    }
    if (lines.size() < 10) return fail("a table is eight column lines, then free cells and foundations");
    Position table;
    std::array<bool, kDeckSize> seen{};
    auto take = [&](Card card, const std::string& where) -> bool {
        if (seen[card.Index()]) {
            if (error) *error = ShortName(card) + " appears twice (" + where + ")";
            return false;
        }
        seen[card.Index()] = true;
        return true;
    };
    for (int c = 0; c < kColumnCount; ++c) {
        for (std::string_view word : Words(lines[c])) {
            auto card = ParseShortName(word);
            if (!card)
                return fail("column " + std::to_string(c + 1) + ": \"" + std::string(word) +
                            "\" is not a card");
            if (!take(*card, "column " + std::to_string(c + 1))) return std::nullopt;
            table.Columns[c].push_back(*card);
        }
    }
    auto places = [&](std::string_view line, std::string_view label, std::array<Card, 4>& out) -> bool {
        // The label has to stand at the very start of the line; substr clamps, so a shorter line
        // just fails the comparison.
        if (line.substr(0, label.size()) != label) {
            if (error) *error = "expected a line starting \"" + std::string(label) + "\"";
            return false;
        }
        auto words = Words(line.substr(label.size()));
        if (words.size() != 4) {
            if (error) *error = "\"" + std::string(label) + "\" needs four entries";
            return false;
        }
        for (int i = 0; i < 4; ++i) {
            // The entry in out keeps its default empty card.
            if (words[i] == "--") continue;
            auto card = ParseShortName(words[i]);
            if (!card) {
                if (error) *error = std::string(label) + " \"" + std::string(words[i]) + "\" is not a card";
                return false;
            }
            out[i] = *card;
        }
        return true;
    };
    if (!places(lines[8], "free cells:", table.TempCells)) return std::nullopt;
    if (!places(lines[9], "foundations:", table.Foundations)) return std::nullopt;
    for (Card card : table.TempCells)
        if (!card.Empty() && !take(card, "free cells")) return std::nullopt;
    for (Card top : table.Foundations) {
        if (top.Empty()) continue;
        // Only the top is written, so the cards under it are marked here: a top of 3 takes the
        // ace, 2 and 3. Two foundations of one suit therefore fail on the second ace.
        for (int n = kAce; n <= top.CardNumber; ++n)
            if (!take(Card(top.CardSuit, n), "foundations")) return std::nullopt;
    }
    // Duplicates were refused above, so a gap is all that can still be wrong.
    for (int i = 0; i < kDeckSize; ++i)
        if (!seen[i]) return fail(ShortName(CardFromIndex(i)) + " is missing");
    return table;
}

}  // namespace vantile::rules

#include "rules/ShareLine.h"

#include <charconv>
#include <cstdint>

#include "rules/TextFields.h"

namespace vantile::rules {

std::optional<std::string> ShareLine(int deal, std::span<const StepAction> history, std::string* error) {
    std::string line = std::to_string(deal);
    for (const StepAction& a : history) {
        if (a.UseMagic || !IsUndoableRecord(a)) {
            if (error) *error = "a magic move cannot be written as a move";
            return std::nullopt;
        }
        NotationMove m;
        m.From = a.From;
        m.To = IsFoundationPlace(a.To) ? kAnyFoundation : a.To;
        // A run between columns says how many cards; one card is what a bare move means.
        if (IsColumnPlace(a.From) && IsColumnPlace(a.To) && a.CardCount > 1) m.Count = a.CardCount;
        line += " " + m.ToString();
    }
    return line;
}

std::optional<SharedGame> ParseShareLine(std::string_view line, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<SharedGame> {
        if (error) *error = why;
        return std::nullopt;
    };
    constexpr size_t kLongest = 64 * 1024;
    if (line.size() > kLongest) return fail("the line is longer than 64 KB");
    size_t start = line.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return fail("the line is empty");
    size_t end = line.find_first_of(" \t\r\n,", start);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view number = line.substr(start, end - start);
    std::int32_t deal = 0;
    auto [at, ec] = std::from_chars(number.data(), number.data() + number.size(), deal);
    if (ec != std::errc() || at != number.data() + number.size())
        return fail("\"" + text::Excerpt(number) + "\" is not a deal number");
    std::string why;
    auto moves = ParseNotationMoves(line.substr(end), &why);
    if (!moves) return fail(why);
    return SharedGame{deal, std::move(*moves)};
}

}  // namespace vantile::rules

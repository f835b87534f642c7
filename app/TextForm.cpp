/*
 * Cuts separated text into pieces and reads whole numbers from them, refusing a piece that is not
 * entirely a number.
 */
#include "app/TextForm.h"

#include <charconv>

namespace vantile::textform {
namespace {

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
    std::string_view s = Trim(text);
    // std::from_chars accepts a minus sign but not a plus, so one leading plus is removed first: "
    // +7 " gives 7.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    Int value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end test refuses trailing characters, as in "12a"; the error code covers overflow, such
    // as 2147483648 read as an int.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

// The pieces are views into the caller's text, which must outlive them. Empty text gives one empty
// piece, not none.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseInteger<int>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

}  // namespace vantile::textform

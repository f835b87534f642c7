/*
 * Cuts texts into pieces and turns the pieces into numbers and flags without throwing on malformed
 * input: a parser trims the blanks, reads the value and returns nothing unless the whole remainder
 * was used. Trim and Split return views into the caller's text, which must outlive them.
 * Formatting and quoting for messages go the other way and return strings of their own.
 */
#include "rules/TextFields.h"

#include <charconv>
#include <cmath>

namespace vantile::rules::text {
namespace {

template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
    std::string_view s = Trim(text);
    // from_chars reads a minus but not a plus, so one plus is dropped here. It stays before a
    // minus, so that "+-5" is refused.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    Int value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Leftover characters, as in "12a", and values out of Int's range are both refused.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The last piece is added even when empty, so the result has at least one piece.
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<int> ParseInt(std::string_view text) { return ParseInteger<int>(text); }

std::optional<int64_t> ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }

std::optional<bool> ParseBool(std::string_view textIn) {
    std::string_view s = Trim(textIn);
    // Only the input is folded to lower case, so word must be given in lower case.
    auto is = [&](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            char c = s[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (is("true") || s == "1") return true;
    if (is("false") || s == "0") return false;
    return std::nullopt;
}

std::optional<float> ParseFloat(std::string_view textIn) {
    std::string s(Trim(textIn));
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.erase(0, 1);
    if (s.empty()) return std::nullopt;
    // With a point present the commas stay and the number is refused, as "1,234.5" is. "1,2,3"
    // becomes "1.2.3" and fails at the second point.
    if (s.find(',') != std::string::npos && s.find('.') == std::string::npos) {
        for (char& c : s)
            if (c == ',') c = '.';
    }
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars also reads "inf" and "nan", which the finite check turns away.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string FormatFloat(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

std::string Excerpt(std::string_view text, size_t maxChars) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Continuation bytes are copied without being counted, so a character whose first byte
        // fitted is written whole.
        if ((c & 0xC0) == 0x80) {
            out += text[i];
            continue;
        }
        // Tested only when a further character begins, so a text of exactly maxChars gets no
        // ellipsis.
        if (chars == maxChars) return out + "\xE2\x80\xA6";  // …
        ++chars;
        // A control character would end the log line early (a NUL cuts the message there) or
        // drive the terminal: it is written as \xNN.
        if (c < 0x20 || c == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace vantile::rules::text

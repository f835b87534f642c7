#pragma once
// The one reader of the game's text fields: the saved forms, the records and the settings all
// parse numbers and flags here, so a text reads the same wherever it is stored. Numbers are an
// optional sign and digits with surrounding blanks allowed; anything else is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantile::rules::text {

// Without the blanks (space, tab, carriage return, line feed) at both ends.
std::string_view Trim(std::string_view text);
// Every piece between separators, empty pieces included ("a||b" gives three).
std::vector<std::string_view> Split(std::string_view text, char separator);

std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
// "true" or "false" in any letter case, or "1" or "0".
std::optional<bool> ParseBool(std::string_view text);
// A decimal number; a comma is taken as the decimal point, as some devices write it.
std::optional<float> ParseFloat(std::string_view text);

// Shortest text that reads back to the same value, with a point as decimal separator.
std::string FormatFloat(float value);

// A text as a message quotes it: at most maxChars characters (UTF-8 code points), cut at a
// character and ended with "…" when longer, so a huge input never fills the log; control
// characters written as \xNN, so the quote stays on its line whole.
inline constexpr size_t kQuotedChars = 200;
std::string Excerpt(std::string_view text, size_t maxChars = kQuotedChars);

}  // namespace vantile::rules::text

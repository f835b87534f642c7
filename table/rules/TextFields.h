#pragma once
// Reading the fields of the saved text forms. Numbers are read the way the records were always
// read: an optional sign, digits, surrounding blanks allowed; anything else is refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantile::rules::text {

// Every piece between separators, empty pieces included ("a||b" gives three).
std::vector<std::string_view> Split(std::string_view text, char separator);

std::optional<int> ParseInt(std::string_view text);
// "True" or "False" in any letter case.
std::optional<bool> ParseBool(std::string_view text);
// A decimal number; a comma is taken as the decimal point, as some devices write it.
std::optional<float> ParseFloat(std::string_view text);

// Shortest text that reads back to the same value, with a point as decimal separator.
std::string FormatFloat(float value);

}  // namespace vantile::rules::text

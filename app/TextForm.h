#pragma once
// Field helpers of the records' "_" and "|" separated text forms. Numbers take an optional sign
// and surrounding blanks; anything else is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantile::textform {

// Every piece between separators, empty ones included ("a||b" gives three pieces).
std::vector<std::string_view> Split(std::string_view text, char separator);
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);    // "True"/"False" in any letter case
std::optional<float> ParseFloat(std::string_view text);  // a comma counts as the decimal point
std::string FormatFloat(float value);                    // shortest form that reads back exactly
const char* BoolText(bool value);                        // "True" / "False"

}  // namespace vantile::textform

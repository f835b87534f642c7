#pragma once
// Field helpers of the player record's "_" and "|" separated daily texts. Numbers take an optional
// sign and surrounding blanks; anything else is refused.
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

}  // namespace vantile::textform

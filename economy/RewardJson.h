#pragma once
// One reward as the economy's data files write it: {"Type": "Gold" or "Magic", "Count": n}.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Reward.h"

namespace vantile::economy {

// A positive amount of a known type; otherwise none, with the reason in `error`.
std::optional<RewardItem> RewardFromJson(const nlohmann::json& entry, std::string& error);
// A non-empty array of such rewards.
std::optional<std::vector<RewardItem>> RewardsFromJson(const nlohmann::json& list, std::string& error);
// "50 coins", "1 magic charge", as the maintainers' tool prints them.
std::string RewardText(const RewardItem& item);

}  // namespace vantile::economy

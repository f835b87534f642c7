#pragma once
// The two resources a player owns, and one amount of either.
namespace vantile {

enum class RewardType { Gold = 0, Magic = 1 };

struct RewardItem {
    RewardType Type = RewardType::Gold;
    int Count = 0;
};

}  // namespace vantile

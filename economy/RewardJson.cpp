/*
 * Turns parsed JSON into rewards, checking every field, and writes a reward as short text. The
 * list reader calls the single reader for each entry and passes its error on.
 */
#include "economy/RewardJson.h"

namespace vantile::economy {

std::optional<RewardItem> RewardFromJson(const nlohmann::json& entry, std::string& error) {
    if (!entry.is_object()) {
        error = "a reward is not an object";
        return std::nullopt;
    }
    const auto type = entry.find("Type");
    const auto count = entry.find("Count");
    if (type == entry.end() || !type->is_string() || (*type != "Gold" && *type != "Magic")) {
        error = "a reward's Type is not \"Gold\" or \"Magic\"";
        return std::nullopt;
    }
    // The integer test comes first, so 2.5 or "5" never reaches the comparisons. The upper limit
    // also means the later conversion to int cannot overflow.
    if (count == entry.end() || !count->is_number_integer() || *count < 1 || *count > 1'000'000) {
        error = "a reward's Count is not an amount from 1 to 1000000";
        return std::nullopt;
    }
    return RewardItem{*type == "Gold" ? RewardType::Gold : RewardType::Magic, count->get<int>()};
}

std::optional<std::vector<RewardItem>> RewardsFromJson(const nlohmann::json& list, std::string& error) {
    if (!list.is_array() || list.empty()) {
        error = "a reward list is empty or not a list";
        return std::nullopt;
    }
    std::vector<RewardItem> items;
    for (const nlohmann::json& entry : list) {
        std::optional<RewardItem> item = RewardFromJson(entry, error);
        // One bad entry rejects the whole list, so a caller never gets part of it.
        if (!item) return std::nullopt;
        items.push_back(*item);
    }
    return items;
}

std::string RewardText(const RewardItem& item) {
    // Only a count of exactly 1 takes the singular.
    const bool one = item.Count == 1;
    return std::to_string(item.Count) + (item.Type == RewardType::Gold
                                             ? (one ? " coin" : " coins")
                                             : (one ? " magic charge" : " magic charges"));
}

}  // namespace vantile::economy

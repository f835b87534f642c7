/*
 * Writes an integer map as two parallel JSON arrays, where equal positions form a pair, and reads
 * it back leniently, dropping bad pairs instead of the whole map.
 */
#include "app/SerializeDictionary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"

namespace vantile {

std::string SerializeDictionary::DicToJson(const std::map<int, int>& map) {
    nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
    for (const auto& [k, v] : map) {
        keys.push_back(k);
        values.push_back(v);
    }
    return nlohmann::json{{"keys", keys}, {"values", values}}.dump();
}

std::map<int, int> SerializeDictionary::DicFromJson(std::string_view text) {
    std::map<int, int> map;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("keys") || !json.contains("values") ||
        !json["keys"].is_array() || !json["values"].is_array()) {
        vt::Log::Error("## SerializeDictionary: not a keys/values object: " + std::string(text));
        return map;
    }
    const auto& keys = json["keys"];
    const auto& values = json["values"];
    auto asInt = [](const nlohmann::json& j, int& out) {
        if (!j.is_number_integer()) return false;
        // Read as 64 bits first, so that a value such as 3000000000 is seen to be out of range
        // before it is narrowed.
        const auto v = j.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    };
    const size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i) {
        int k, v;
        if (!asInt(keys[i], k) || !asInt(values[i], v)) {
            vt::Log::Error("## SerializeDictionary: skipped pair " + std::to_string(i) + " of " +
                           std::string(text));
            continue;
        }
        // A repeated key keeps its last value: keys [1,1] with values [5,6] give 1 -> 6.
        map[k] = v;
    }
    return map;
}

}  // namespace vantile

#pragma once
// The JSON form of an integer-to-integer map: {"keys":[...],"values":[...]}.
#include <map>
#include <string>
#include <string_view>

namespace vantile {

class SerializeDictionary {
public:
    static std::string DicToJson(const std::map<int, int>& map);
    // The first min(keys, values) pairs, in order. Text that is not such an object gives an
    // empty map (logged); a pair that is not two integers is skipped (logged).
    static std::map<int, int> DicFromJson(std::string_view text);
};

}  // namespace vantile

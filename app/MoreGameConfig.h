#pragma once
// The promotion list: XML in the records' form (root <MoreGameConfig>, one element per member,
// the list as <MoreGameList> holding one <MoreGameItem> each), sent and cached with the whole
// text in reverse character order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ReversedList.h"
#include "app/SerializerHelper.h"

namespace vantile {

struct MoreGameItem {
    int Id = 0;        // above 19999: built in (own icon, picture and texts); below 20000: served
    std::string Name;  // the texts' key; "Vantile" (this game) is never promoted
    std::string Icon;
    std::string DescIcon;
    std::string LinkAndroid;  // store package id, also asked whether it is installed
    std::string LinkAmazon;
    std::string LinkiOS;
    std::string LinkWP;
    std::string WSAPFN;
    int Probability = 0;
    bool IsHot = false;

    bool BuiltIn() const { return Id > 19999; }
    static const char* TypeName() { return "MoreGameItem"; }
    static const std::vector<RecordField<MoreGameItem>>& Fields();
};

struct MoreGameConfig {
    int Version = 0;
    int Kind1LunchCount = 0;
    int Kind0DayCount = 0;
    std::vector<MoreGameItem> MoreGameList;

    static const char* TypeName() { return "MoreGameConfig"; }
    // Plain XML, not reversed; empty (logged) when a text cannot be carried.
    std::string ToXml() const;
    // None (logged) for text that is not a promotion list.
    static std::optional<MoreGameConfig> FromXml(std::string_view xml);
};

}  // namespace vantile

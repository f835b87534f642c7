#pragma once
// The theme catalogue: XML in the records' form (root <ThemeConfig>, one element per member, the
// list as <ThemeItemList> holding one <ThemeItem> each), sent and cached with the whole text in
// reverse character order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ReversedList.h"
#include "app/SerializerHelper.h"

namespace vantile {

struct ThemeItem {
    int Id = 0;
    std::string NameEN;
    std::string NameCN;
    std::string BgIndex;  // backgrounds: BgIndex + ".jpg" (portrait), BgIndex + "_h.jpg" (landscape)
    std::string Thumb;    // sprite name in the thumbnail package
    int Price = 0;
    std::string ABName;  // card-face package file name

    static const char* TypeName() { return "ThemeItem"; }
    static const std::vector<RecordField<ThemeItem>>& Fields();
    std::string PortraitFile() const { return BgIndex + ".jpg"; }
    std::string LandscapeFile() const { return BgIndex + "_h.jpg"; }
};

struct ThemeConfig {
    int ThemeBgVersion = 0;
    std::string ThemeBgName;
    std::vector<ThemeItem> ThemeItemList;

    static const char* TypeName() { return "ThemeConfig"; }
    // Plain XML, not reversed; empty (logged) when a text cannot be carried.
    std::string ToXml() const;
    // None (logged) for text that is not a catalogue.
    static std::optional<ThemeConfig> FromXml(std::string_view xml);
};

}  // namespace vantile

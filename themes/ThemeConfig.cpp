/*
 * Converts the theme catalogue to and from XML by pairing a private head record, which carries the
 * plain members, with the list of themes. The field tables tie element names to members for both
 * directions.
 */
#include "themes/ThemeConfig.h"

namespace vantile {
namespace {

// The top level's plain members.
struct ConfigHead {
    int ThemeBgVersion = 0;
    std::string ThemeBgName;
    // Gives the head the root name of the whole catalogue, since ListToXml and ListFromXml are
    // handed this type and not ThemeConfig.
    static const char* TypeName() { return "ThemeConfig"; }
    static const std::vector<RecordField<ConfigHead>>& Fields() {
        static const std::vector<RecordField<ConfigHead>> f = {
            {"ThemeBgVersion", &ConfigHead::ThemeBgVersion}, {"ThemeBgName", &ConfigHead::ThemeBgName}};
        return f;
    }
};

}  // namespace

const std::vector<RecordField<ThemeItem>>& ThemeItem::Fields() {
    using T = ThemeItem;
    static const std::vector<RecordField<T>> f = {
        {"Id", &T::Id},       {"NameEN", &T::NameEN}, {"NameCN", &T::NameCN}, {"BgIndex", &T::BgIndex},
        {"Thumb", &T::Thumb}, {"Price", &T::Price},   {"ABName", &T::ABName},
    };
    return f;
}

std::string ThemeConfig::ToXml() const {
    // The braces fill ConfigHead by position, so its members must keep this order.
    return ListToXml(ConfigHead{ThemeBgVersion, ThemeBgName}, "ThemeItemList", ThemeItemList);
}

std::optional<ThemeConfig> ThemeConfig::FromXml(std::string_view xml) {
    auto read = ListFromXml<ConfigHead, ThemeItem>(
        xml, "ThemeItemList", "theme catalogue: a theme does not read; the catalogue is refused");
    // A failed read yields no catalogue at all, not a partly filled one.
    if (!read) return std::nullopt;
    ThemeConfig config;
    config.ThemeBgVersion = read->first.ThemeBgVersion;
    config.ThemeBgName = std::move(read->first.ThemeBgName);
    config.ThemeItemList = std::move(read->second);
    return config;
}

}  // namespace vantile

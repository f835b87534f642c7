/*
 * Carries the promotion list to and from XML through field tables. ToXml passes the three numbers
 * as a head with the items beside it; FromXml gets the same two parts back and joins them, so both
 * directions must name the same head type and list element.
 */
#include "app/MoreGameConfig.h"

namespace vantile {
namespace {

// The members other than the list. Their order matters: ToXml fills them by position, and as all
// three are ints, a swap would still compile.
struct ConfigHead {
    int Version = 0;
    int Kind1LunchCount = 0;
    int Kind0DayCount = 0;
    static const char* TypeName() { return "MoreGameConfig"; }
    static const std::vector<RecordField<ConfigHead>>& Fields() {
        static const std::vector<RecordField<ConfigHead>> f = {
            {"Version", &ConfigHead::Version},
            {"Kind1LunchCount", &ConfigHead::Kind1LunchCount},
            {"Kind0DayCount", &ConfigHead::Kind0DayCount}};
        return f;
    }
};

}  // namespace

const std::vector<RecordField<MoreGameItem>>& MoreGameItem::Fields() {
    using T = MoreGameItem;
    static const std::vector<RecordField<T>> f = {
        {"Id", &T::Id},
        {"Name", &T::Name},
        {"Icon", &T::Icon},
        {"DescIcon", &T::DescIcon},
        {"LinkAndroid", &T::LinkAndroid},
        {"LinkAmazon", &T::LinkAmazon},
        {"LinkiOS", &T::LinkiOS},
        {"LinkWP", &T::LinkWP},
        {"WSAPFN", &T::WSAPFN},
        {"Probability", &T::Probability},
        {"IsHot", &T::IsHot},
    };
    return f;
}

std::string MoreGameConfig::ToXml() const {
    return ListToXml(ConfigHead{Version, Kind1LunchCount, Kind0DayCount}, "MoreGameList", MoreGameList);
}

// The struct is filled only after the whole text has read, so a caller never gets a partly filled
// list.
std::optional<MoreGameConfig> MoreGameConfig::FromXml(std::string_view xml) {
    auto read = ListFromXml<ConfigHead, MoreGameItem>(
        xml, "MoreGameList", "promotion list: a game does not read; the list is refused");
    if (!read) return std::nullopt;
    MoreGameConfig config;
    config.Version = read->first.Version;
    config.Kind1LunchCount = read->first.Kind1LunchCount;
    config.Kind0DayCount = read->first.Kind0DayCount;
    config.MoreGameList = std::move(read->second);
    return config;
}

}  // namespace vantile

#include "app/MoreGameConfig.h"

#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace vantile {
namespace {

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

std::string NodeText(const pugi::xml_node& node) {
    StringWriter w;
    node.print(w, "", pugi::format_raw, pugi::encoding_utf8);
    return w.out;
}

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
    ConfigHead head{Version, Kind1LunchCount, Kind0DayCount};
    pugi::xml_document doc;
    const std::string headText = SerializerHelper::Serialize(head);
    if (headText.empty() || !doc.load_string(headText.c_str(), pugi::parse_default | pugi::parse_declaration))
        return {};
    pugi::xml_node list = doc.document_element().append_child("MoreGameList");
    for (const MoreGameItem& item : MoreGameList) {
        const std::string text = SerializerHelper::Serialize(item);
        pugi::xml_document one;
        if (text.empty() || !one.load_string(text.c_str())) return {};
        list.append_copy(one.document_element());
    }
    StringWriter w;
    doc.save(w, "  ", pugi::format_default, pugi::encoding_utf8);
    return w.out;
}

std::optional<MoreGameConfig> MoreGameConfig::FromXml(std::string_view xml) {
    auto head = SerializerHelper::Deserialize<ConfigHead>(xml);
    if (!head) return std::nullopt;
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                         pugi::encoding_utf8))
        return std::nullopt;
    MoreGameConfig config;
    config.Version = head->Version;
    config.Kind1LunchCount = head->Kind1LunchCount;
    config.Kind0DayCount = head->Kind0DayCount;
    for (const pugi::xml_node& node : doc.document_element().child("MoreGameList").children("MoreGameItem")) {
        auto item = SerializerHelper::Deserialize<MoreGameItem>(NodeText(node));
        if (!item) {
            vt::Log::Error("promotion list: a game does not read; the list is refused");
            return std::nullopt;
        }
        config.MoreGameList.push_back(std::move(*item));
    }
    return config;
}

std::string ReverseUtf8(std::string_view text) {
    std::string out(text.size(), '\0');
    size_t end = text.size();
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t len = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 1;
        // A broken sequence is moved byte by byte.
        if (i + len > text.size()) len = 1;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) len = 1;
        end -= len;
        out.replace(end, len, text.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace vantile

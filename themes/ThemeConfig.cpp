#include "themes/ThemeConfig.h"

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

// The top level's plain members.
struct ConfigHead {
    int ThemeBgVersion = 0;
    std::string ThemeBgName;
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
    // Each level goes through the records' serializer; the items are then set into the list.
    ConfigHead head{ThemeBgVersion, ThemeBgName};
    pugi::xml_document doc;
    const std::string headText = SerializerHelper::Serialize(head);
    if (headText.empty() || !doc.load_string(headText.c_str(), pugi::parse_default | pugi::parse_declaration))
        return {};
    pugi::xml_node list = doc.document_element().append_child("ThemeItemList");
    for (const ThemeItem& item : ThemeItemList) {
        const std::string text = SerializerHelper::Serialize(item);
        pugi::xml_document one;
        if (text.empty() || !one.load_string(text.c_str())) return {};
        list.append_copy(one.document_element());
    }
    StringWriter w;
    doc.save(w, "  ", pugi::format_default, pugi::encoding_utf8);
    return w.out;
}

std::optional<ThemeConfig> ThemeConfig::FromXml(std::string_view xml) {
    auto head = SerializerHelper::Deserialize<ConfigHead>(xml);
    if (!head) return std::nullopt;
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                         pugi::encoding_utf8))
        return std::nullopt;
    ThemeConfig config;
    config.ThemeBgVersion = head->ThemeBgVersion;
    config.ThemeBgName = head->ThemeBgName;
    for (const pugi::xml_node& node : doc.document_element().child("ThemeItemList").children("ThemeItem")) {
        auto item = SerializerHelper::Deserialize<ThemeItem>(NodeText(node));
        if (!item) {
            vt::Log::Error("theme catalogue: a theme does not read; the catalogue is refused");
            return std::nullopt;
        }
        config.ThemeItemList.push_back(std::move(*item));
    }
    return config;
}

std::string ReverseText(std::string_view text) {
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

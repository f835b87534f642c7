#include "app/ReversedList.h"

#include <pugixml.hpp>

namespace vantile {
namespace {

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

namespace reversed_list {

std::string Join(const std::string& head, const char* listName, const std::vector<std::string>& items) {
    pugi::xml_document doc;
    if (!doc.load_string(head.c_str(), pugi::parse_default | pugi::parse_declaration)) return {};
    pugi::xml_node list = doc.document_element().append_child(listName);
    for (const std::string& text : items) {
        pugi::xml_document one;
        if (!one.load_string(text.c_str())) return {};
        list.append_copy(one.document_element());
    }
    StringWriter w;
    doc.save(w, "  ", pugi::format_default, pugi::encoding_utf8);
    return w.out;
}

std::optional<std::vector<std::string>> Items(std::string_view xml, const char* listName,
                                              const char* itemName) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                         pugi::encoding_utf8))
        return std::nullopt;
    std::vector<std::string> texts;
    for (const pugi::xml_node& node : doc.document_element().child(listName).children(itemName)) {
        StringWriter w;
        node.print(w, "", pugi::format_raw, pugi::encoding_utf8);
        texts.push_back(std::move(w.out));
    }
    return texts;
}

}  // namespace reversed_list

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

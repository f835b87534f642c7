#pragma once
// Catalogues sent and cached as XML in the records' form (a root of plain members and one list
// element holding one element per item), with the whole text in reverse character order.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/SerializerHelper.h"
#include "engine/core/Log.h"

namespace vantile {

// The text with its characters (UTF-8 sequences) in reverse order; its own inverse.
std::string ReverseText(std::string_view text);

namespace reversed_list {

// The head's XML with the items' XML set into a list element under its root, indented; empty
// when a part does not parse.
std::string Join(const std::string& head, const char* listName, const std::vector<std::string>& items);
// Each list item's XML text; none when the text does not parse.
std::optional<std::vector<std::string>> Items(std::string_view xml, const char* listName,
                                              const char* itemName);

}  // namespace reversed_list

// Plain XML, not reversed; empty (logged) when a text cannot be carried.
template <class Head, class Item>
std::string ListToXml(const Head& head, const char* listName, const std::vector<Item>& list) {
    const std::string headText = SerializerHelper::Serialize(head);
    if (headText.empty()) return {};
    std::vector<std::string> items;
    items.reserve(list.size());
    for (const Item& item : list) {
        items.push_back(SerializerHelper::Serialize(item));
        if (items.back().empty()) return {};
    }
    return reversed_list::Join(headText, listName, items);
}

// The head and the items; none for text of another form, and none with `refusal` logged when an
// item does not read.
template <class Head, class Item>
std::optional<std::pair<Head, std::vector<Item>>> ListFromXml(std::string_view xml, const char* listName,
                                                              const char* refusal) {
    auto head = SerializerHelper::Deserialize<Head>(xml);
    if (!head) return std::nullopt;
    auto texts = reversed_list::Items(xml, listName, Item::TypeName());
    if (!texts) return std::nullopt;
    std::vector<Item> list;
    for (const std::string& text : *texts) {
        auto item = SerializerHelper::Deserialize<Item>(text);
        if (!item) {
            vt::Log::Error(refusal);
            return std::nullopt;
        }
        list.push_back(std::move(*item));
    }
    return std::pair<Head, std::vector<Item>>{std::move(*head), std::move(list)};
}

}  // namespace vantile

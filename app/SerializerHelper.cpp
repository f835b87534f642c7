#include "app/SerializerHelper.h"

#include <pugixml.hpp>

#include <sstream>

#include "app/Security.h"
#include "engine/core/Log.h"
#include "rules/TextFields.h"

namespace vantile {
namespace {

// Picks the 64-bit or 32-bit parser by the size of the member's type. On failure `out` keeps its
// old value, and the caller reports the error.
template <class Int>
bool ParseInteger(std::string_view text, Int& out) {
    std::optional<Int> v;
    if constexpr (sizeof(Int) == sizeof(int64_t))
        v = rules::text::ParseInt64(text);
    else
        v = rules::text::ParseInt(text);
    if (v) out = *v;
    return v.has_value();
}

bool ParseXmlBool(std::string_view text, bool& out) {
    const std::optional<bool> v = rules::text::ParseBool(text);
    if (v) out = *v;
    return v.has_value();
}

// XML 1.0 cannot carry control characters other than tab, newline and carriage return.
bool XmlSafe(const std::string& s) {
    // Testing single bytes is enough, since every byte of a multi-byte UTF-8 character is 0x80 or
    // above. This also refuses an embedded zero, at which the c_str() handed to the XML node would
    // be cut short.
    for (unsigned char c : s)
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    return Security::IsValidUtf8(s);
}

// pugixml may deliver the document in several chunks, so each write appends.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// Replaces whatever defaults the record's constructor set, so that an absent element reads as a
// blank value. Clearer, Writer and Reader each need one overload per alternative of
// FieldSlot::value; a new member type does not compile until all three have it.
struct Clearer {
    void operator()(int* v) const { *v = 0; }
    void operator()(bool* v) const { *v = false; }
    void operator()(int64_t* v) const { *v = 0; }
    void operator()(std::string* v) const { v->clear(); }
    void operator()(DateTime* v) const { *v = DateTime::MinValue(); }
    void operator()(GameState* v) const { *v = GameState::Start; }
    void operator()(std::optional<std::vector<bool>>* v) const { v->reset(); }
};

}  // namespace

// These names are the stored form of the state, and ParseGameState compares against them. Renaming
// one makes records already written with it fail to load.
const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::Start:
            return "Start";
        case GameState::Playing:
            return "Playing";
        case GameState::LevelClear:
            return "LevelClear";
        case GameState::Win:
            return "Win";
    }
    // Reached only by a value outside the enumerators, which is then written as "Start".
    return "Start";
}

std::optional<GameState> ParseGameState(std::string_view name) {
    const std::string_view s = rules::text::Trim(name);
    // A new state must be added to this list as well as to GameStateName, or it would be written
    // but refused on reading. The match is case-sensitive.
    for (GameState g : {GameState::Start, GameState::Playing, GameState::LevelClear, GameState::Win})
        if (s == GameStateName(g)) return g;
    return std::nullopt;
}

std::string SerializerHelper::SerializeSlots(const char* typeName, const std::vector<FieldSlot>& slots) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    auto root = doc.append_child(typeName);
    std::string error;
    for (const auto& slot : slots) {
        auto node = root.append_child(slot.name);
        struct Writer {
            pugi::xml_node& node;
            std::string& error;
            const char* name;
            // Empty text adds no text node, so the element is written empty; the reader's
            // child_value() gives "" for it, and the string round-trips.
            void Text(const std::string& s) const {
                if (!s.empty()) node.append_child(pugi::node_pcdata).set_value(s.c_str());
            }
            void operator()(int* v) const { Text(std::to_string(*v)); }
            void operator()(bool* v) const { Text(*v ? "true" : "false"); }
            void operator()(int64_t* v) const { Text(std::to_string(*v)); }
            void operator()(std::string* v) const {
                // The visitor returns nothing, so it reports through `error`. The loop checks that
                // after each slot and gives up the whole record rather than store it without this
                // member.
                if (!XmlSafe(*v))
                    error = std::string("member ") + name + " holds characters XML cannot carry";
                else
                    Text(*v);
            }
            void operator()(DateTime* v) const { Text(v->ToXmlString()); }
            void operator()(GameState* v) const { Text(GameStateName(*v)); }
            void operator()(std::optional<std::vector<bool>>* v) const {
                // A missing list removes its element, while an empty list keeps an empty one. The
                // reader relies on this difference to restore either "no list" or a list of length
                // zero.
                if (!*v) {
                    node.parent().remove_child(node);
                    return;
                }
                for (bool b : **v)
                    node.append_child("boolean")
                        .append_child(pugi::node_pcdata)
                        .set_value(b ? "true" : "false");
            }
        };
        std::visit(Writer{node, error, slot.name}, slot.value);
        if (!error.empty()) {
            vt::Log::Error(std::string("Serialize ") + typeName + " found error " + error);
            return {};
        }
    }
    StringWriter writer;
    doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    // A reader turns a raw carriage return into a line feed; written as a reference it comes back
    // as itself. The writer's own markup has none, so every one here is from a member's text.
    std::string out;
    out.reserve(writer.out.size());
    // Done on the finished text because a reference placed in a member earlier would have its "&"
    // escaped on saving. A member holding CR LF comes out as "&#13;" followed by the line feed.
    for (char c : writer.out) {
        if (c == '\r')
            out += "&#13;";
        else
            out += c;
    }
    return out;
}

// On failure the slots before the bad element have already been filled, so the record must be
// discarded, as Deserialize does.
bool SerializerHelper::DeserializeSlots(const char* typeName, std::string_view text,
                                        const std::vector<FieldSlot>& slots) {
    auto fail = [&](const std::string& error) {
        vt::Log::Error(std::string("Deserialize ") + typeName + " found error " + error);
        return false;
    };
    pugi::xml_document doc;
    // By default pugixml drops text made only of blanks. The extra flag keeps it where it is an
    // element's sole child, so a string member of one space survives while the indentation between
    // elements is still ignored.
    const auto result = doc.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!result)
        return fail(std::string(result.description()) + " at offset " + std::to_string(result.offset));
    const auto root = doc.document_element();
    if (std::string_view(root.name()) != typeName)
        return fail(std::string("the document's root is <") + root.name() + ">, not <" + typeName + ">");
    for (const auto& node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        const FieldSlot* slot = nullptr;
        // Matching by name makes the order of elements irrelevant. If an element is repeated, it
        // is parsed again into the same member, so for valid values the last one wins.
        for (const auto& s : slots)
            if (std::string_view(node.name()) == s.name) slot = &s;
        if (!slot) continue;
        const std::string_view value = node.child_value();
        std::string error;
        struct Reader {
            const pugi::xml_node& node;
            std::string_view value;
            std::string& error;
            void Bad(const char* what) const {
                error =
                    std::string("<") + node.name() + "> is not " + what + ": \"" + std::string(value) + "\"";
            }
            void operator()(int* v) const {
                if (!ParseInteger(value, *v)) Bad("a 32-bit integer");
            }
            void operator()(bool* v) const {
                if (!ParseXmlBool(value, *v)) Bad("a boolean");
            }
            void operator()(int64_t* v) const {
                if (!ParseInteger(value, *v)) Bad("a 64-bit integer");
            }
            void operator()(std::string* v) const { *v = std::string(value); }
            void operator()(DateTime* v) const {
                if (auto d = DateTime::ParseXml(value))
                    *v = *d;
                else
                    Bad("a dateTime");
            }
            void operator()(GameState* v) const {
                if (auto g = ParseGameState(value))
                    *v = *g;
                else
                    Bad("a game state");
            }
            void operator()(std::optional<std::vector<bool>>* v) const {
                // Built aside and moved in only once complete, so a bad entry does not leave half
                // a list in the member. An element without <boolean> children yields an empty
                // list, not an absent one.
                std::vector<bool> list;
                for (const auto& item : node.children("boolean")) {
                    bool b;
                    if (!ParseXmlBool(item.child_value(), b)) {
                        error = std::string("<") + node.name() + "> holds a <boolean> that is not a boolean";
                        return;
                    }
                    list.push_back(b);
                }
                *v = std::move(list);
            }
        };
        std::visit(Reader{node, value, error}, slot->value);
        if (!error.empty()) return fail(error);
    }
    return true;
}

void SerializerHelper::ClearSlots(const std::vector<FieldSlot>& slots) {
    for (const auto& slot : slots) std::visit(Clearer{}, slot.value);
}

}  // namespace vantile

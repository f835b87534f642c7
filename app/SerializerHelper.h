#pragma once
// The XML step of the records: one element per stored member, named as the member, under a root
// named after the record type, in UTF-8 with a declaration. Values use the XML Schema forms
// (true/false, decimal integers, dateTime); the game state by name; a list of booleans as
// repeated <boolean> elements. Reading ignores unknown elements and leaves absent members at
// zero, false, empty text, the minimum date or no list.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/DateTime.h"
#include "app/GameState.h"

namespace vantile {

// A stored member of record type T.
template <class T>
struct RecordField {
    using Member = std::variant<int T::*, bool T::*, int64_t T::*, std::string T::*, DateTime T::*,
                                GameState T::*, std::optional<std::vector<bool>> T::*>;
    const char* name;
    Member member;
};

// A member of one record object, its type erased, for the XML code.
struct FieldSlot {
    const char* name;
    std::variant<int*, bool*, int64_t*, std::string*, DateTime*, GameState*,
                 std::optional<std::vector<bool>>*>
        value;
};

class SerializerHelper {
public:
    // T provides static TypeName() and static Fields() (its RecordFields in stored order).
    // Serialize gives an empty text (logged as "Serialize {0} found error {1}") when the record
    // holds something XML cannot carry.
    template <class T>
    static std::string Serialize(const T& record) {
        return SerializeSlots(T::TypeName(), Slots(const_cast<T&>(record)));
    }
    // Nothing (logged as "Deserialize {0} found error {1}") for text that is not a well-formed
    // document of that type or holds a value of the wrong form.
    template <class T>
    static std::unique_ptr<T> Deserialize(std::string_view text) {
        auto record = std::make_unique<T>();
        auto slots = Slots(*record);
        ClearSlots(slots);
        if (!DeserializeSlots(T::TypeName(), text, slots)) return nullptr;
        return record;
    }

    template <class T>
    static std::vector<FieldSlot> Slots(T& record) {
        std::vector<FieldSlot> slots;
        for (const auto& f : T::Fields())
            std::visit([&](auto m) { slots.push_back({f.name, &(record.*m)}); }, f.member);
        return slots;
    }

    static std::string SerializeSlots(const char* typeName, const std::vector<FieldSlot>& slots);
    static bool DeserializeSlots(const char* typeName, std::string_view text,
                                 const std::vector<FieldSlot>& slots);
    static void ClearSlots(const std::vector<FieldSlot>& slots);
};

}  // namespace vantile

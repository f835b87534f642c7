// The preferences store file (and its backup), as read at start-up: whatever it holds, opening
// gives a store whose values a save and a second opening give back unchanged.
//
// Every entry and the trailer carry a CRC, so nearly every mutation is a damaged entry. An input
// is therefore taken with its CRCs made right again (what a file written wrongly by a sound
// writer would hold), unless it starts with "!", which is cut off and the rest taken as it is.
#include <zlib.h>

#include <charconv>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/prefs/Prefs.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using Values = std::map<std::string, std::tuple<int, std::string, int, float>>;

Values Read(const vt::Prefs& store) {
    Values out;
    for (const std::string& key : store.Keys()) {
        const auto kind = store.KindOf(key);
        out[key] = {static_cast<int>(kind), store.GetString(key), store.GetInt(key), store.GetFloat(key)};
    }
    return out;
}

bool Same(const Values& a, const Values& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        const auto& [kindA, textA, intA, realA] = ia->second;
        const auto& [kindB, textB, intB, realB] = ib->second;
        const bool realSame = realA == realB || (std::isnan(realA) && std::isnan(realB));
        if (ia->first != ib->first || kindA != kindB || textA != textB || intA != intB || !realSame)
            return false;
    }
    return true;
}

uint32_t Crc(std::string_view bytes, uint32_t start = 0) {
    return static_cast<uint32_t>(
        crc32(start, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

void PutHex(std::string& text, size_t at, uint32_t value) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", value);
    text.replace(at, 8, hex);
}

// Rewrites the CRC of each entry whose header reads ("s 3 5 0badc0de\n" and its key and value)
// and of the trailer, as far as the layout can be followed.
std::string WithRightCrcs(std::string text) {
    size_t at = text.find('\n');
    if (at == std::string::npos) return text;
    ++at;
    while (at < text.size()) {
        if (text.compare(at, 4, "end ") == 0) {
            const size_t space = text.find(' ', at + 4);
            if (space != std::string::npos && space + 9 <= text.size())
                PutHex(text, space + 1, Crc(std::string_view(text).substr(0, at)));
            return text;
        }
        const char kind = text[at];
        if ((kind != 's' && kind != 'i' && kind != 'f') || at + 1 >= text.size() || text[at + 1] != ' ')
            return text;
        size_t keyLength = 0, valueLength = 0;
        const char* p = text.data() + at + 2;
        const char* end = text.data() + text.size();
        auto [afterKey, e1] = std::from_chars(p, end, keyLength);
        if (e1 != std::errc() || afterKey == end || *afterKey != ' ') return text;
        auto [afterValue, e2] = std::from_chars(afterKey + 1, end, valueLength);
        if (e2 != std::errc() || afterValue == end || *afterValue != ' ') return text;
        const size_t head = static_cast<size_t>(afterValue + 1 - text.data());
        if (head + 9 > text.size() || text[head + 8] != '\n') return text;
        const size_t key = head + 9;
        if (keyLength > text.size() - key || valueLength > text.size() - key - keyLength - 1 ||
            key + keyLength + 1 + valueLength + 1 > text.size())
            return text;
        const std::string_view view(text);
        const uint32_t crc =
            Crc(view.substr(key + keyLength + 1, valueLength),
                Crc("\n", Crc(view.substr(key, keyLength), Crc(view.substr(at, head - at)))));
        PutHex(text, head, crc);
        at = key + keyLength + 1 + valueLength + 1;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantile::fuzz;
    Quiet();
    const bool raw = size > 0 && data[0] == '!';
    auto parts = raw ? Parts(data + 1, size - 1, 2) : Parts(data, size, 2);
    if (!raw)
        for (std::string& part : parts) part = WithRightCrcs(std::move(part));
    const auto dir = Scratch();
    const std::string path = (dir / "prefs").string();
    WriteFile(path, parts[0]);
    if (parts.size() > 1) WriteFile(dir / "prefs.bak", parts[1]);

    auto store = vt::Prefs::OpenFile(path);
    Require(store != nullptr, "a store opens whatever the file holds");
    const Values first = Read(*store);
    if (!store->Save()) return 0;
    auto again = vt::Prefs::OpenFile(path);
    Require(Same(first, Read(*again)), "a saved store reads back as it was");
    return 0;
}

// The preferences store file (and its backup), as read at start-up: whatever it holds, opening
// gives a store whose values a save and a second opening give back unchanged.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantile::fuzz;
    Quiet();
    const auto parts = Parts(data, size, 2);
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

/*
 * Maps a path to a builder function and runs that builder on request, passing it the parent and
 * returning the node it gives. Registering a path again replaces its builder. Once Clear has
 * emptied the table, paths must be registered again before use.
 */
#include "engine/resources/Templates.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Singletons.h"

namespace vt {
namespace {
std::map<std::string, Templates::Builder>& Registry() {
    static std::map<std::string, Templates::Builder> r;
    return r;
}
// Each run (each test) registers the templates it builds from.
const ResetWith kReset(&Templates::Clear);
}  // namespace

void Templates::Register(const std::string& path, Builder builder) { Registry()[path] = std::move(builder); }

bool Templates::Has(const std::string& path) { return Registry().count(path) > 0; }

Node* Templates::Instantiate(const std::string& path, Node* parent) {
    auto it = Registry().find(path);
    // An empty builder is treated like an unknown path, because calling it would throw.
    if (it == Registry().end() || !it->second) {
        Log::Error(path + " is null");
        return nullptr;
    }
    return it->second(parent);
}

std::vector<std::string> Templates::Paths() {
    std::vector<std::string> out;
    for (auto& [p, b] : Registry()) out.push_back(p);
    return out;
}

void Templates::Clear() { Registry().clear(); }

}  // namespace vt

#include "engine/core/Singletons.h"

#include <algorithm>
#include <vector>

namespace vt {
namespace {
std::vector<Singletons::ResetFn>& Resets() {
    static std::vector<Singletons::ResetFn> resets;
    return resets;
}
}  // namespace

void Singletons::Track(ResetFn reset) {
    auto& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void Singletons::ResetAll() {
    // Newest first: a later instance may hold on to an earlier one. By index, as a destructor
    // may make and track another instance.
    auto& resets = Resets();
    for (size_t i = resets.size(); i > 0; --i) resets[i - 1]();
}

}  // namespace vt

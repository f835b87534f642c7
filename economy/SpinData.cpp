/*
 * Reads the lucky spin's prize table from the asset folder, checks it as a whole and picks a prize
 * for a given random number. Loaded tries the file once and keeps the outcome, good or bad, until
 * Reset. Parse accepts a table completely or not at all, which lets users index the slots without
 * checking.
 */
#include "economy/SpinData.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "economy/RewardJson.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/platform/Platform.h"
#include "localisation/TextResources.h"

namespace vantile {
namespace {

// A function-local static is built on first use, so it does not depend on the order in which other
// files' globals are initialised.
std::unique_ptr<SpinData>& Slot() {
    static std::unique_ptr<SpinData> data;
    return data;
}
bool& Tried() {
    static bool tried = false;
    return tried;
}
const vt::ResetWith kReset(&SpinData::Reset);

}  // namespace

std::optional<SpinData> SpinData::Parse(const std::string& text, std::string& error) {
    // The last argument turns exceptions off; malformed text comes back as a discarded value
    // instead.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    const auto list = doc.find("SpinItemList");
    if (list == doc.end() || !list->is_array() || list->size() != SlotCount) {
        error = "SpinItemList must hold " + std::to_string(SlotCount) + " items";
        return std::nullopt;
    }
    SpinData data;
    int total = 0;
    for (const nlohmann::json& entry : *list) {
        const std::optional<RewardItem> reward = economy::RewardFromJson(entry, error);
        if (!reward) return std::nullopt;
        const auto percent = entry.find("Percent");
        // The integer test comes before the comparisons, so a text or a fraction such as 12.5 is
        // refused.
        if (percent == entry.end() || !percent->is_number_integer() || *percent < 1 || *percent > 100) {
            error = "an item's Percent is not a weight from 1 to 100";
            return std::nullopt;
        }
        data.SpinItemList.push_back({reward->Type, reward->Count, percent->get<int>()});
        total += percent->get<int>();
    }
    if (total != 100) {
        error = "the weights add up to " + std::to_string(total) + ", not 100";
        return std::nullopt;
    }
    return data;
}

const SpinData* SpinData::Loaded() {
    if (!Tried()) {
        // Set before reading, so a missing or refused file is neither retried nor logged again on
        // later calls.
        Tried() = true;
        const FolderTextSource assets(vt::Platform::Instance().assetsDir);
        const std::optional<std::string> text = assets.Load(AssetPath);
        // Stands when there is no text at all; otherwise Parse supplies the reason.
        std::string error = "missing";
        std::optional<SpinData> data = text ? Parse(*text, error) : std::nullopt;
        if (data)
            Slot() = std::make_unique<SpinData>(std::move(*data));
        else
            vt::Log::Error(std::string("## SpinData: ") + AssetPath + " " + error +
                           "; the lucky spin stays hidden");
    }
    return Slot().get();
}

void SpinData::Reset() {
    Slot().reset();
    Tried() = false;
}

// With weights 27 and 10, r = 27 drops to 0 and picks item 0, while r = 28 leaves 1, then -9, and
// picks item 1. An empty list also gives 0, so callers must hold a filled list before using the
// result as an index.
int DrawSpinPrize(const std::vector<SpinItem>& items, int r) {
    for (size_t i = 0; i < items.size(); ++i) {
        r -= items[i].Percent;
        if (r <= 0) return static_cast<int>(i);
    }
    // Weights that add up to 100 always stop above; the last item takes what is left.
    return items.empty() ? 0 : static_cast<int>(items.size()) - 1;
}

}  // namespace vantile

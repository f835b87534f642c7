#pragma once
// The lucky spin's prizes: eight slots of coins or magic charges with weights that add up to
// 100, read from the data file "Spin/SpinData" of the asset folder, and the pure rules of the
// draw and the wheel's turn.
#include <optional>
#include <string>
#include <vector>

#include "app/Reward.h"

namespace vantile {

struct SpinItem {
    RewardType Type = RewardType::Gold;
    int Count = 0;
    int Percent = 0;
};

struct SpinData {
    static constexpr int SlotCount = 8;
    static constexpr const char* AssetPath = "Spin/SpinData";

    std::vector<SpinItem> SpinItemList;

    // The data file's text: {"SpinItemList": [{"Type": "Gold", "Count": 50, "Percent": 27}, ...]}.
    // Eight items, each a positive amount and a weight of at least 1, the weights adding up to 100;
    // anything else is refused with the reason in `error`.
    static std::optional<SpinData> Parse(const std::string& text, std::string& error);
    // The game's prizes, read once from the asset folder; none (logged) when the file is missing
    // or refused, and the spin then stays hidden.
    static const SpinData* Loaded();
    // Forgets what was read (tests, another asset folder).
    static void Reset();
};

// The prize for r in 0..99: the weights are taken off r in list order, and the first item after
// which r is at most 0 wins, so item 0 takes r 0..P0, item 1 P0+1..P0+P1, and so on.
int DrawSpinPrize(const std::vector<SpinItem>& items, int r);
// The wheel's angle when it stops on slot `index` after `turns` full turns.
inline float SpinEndAngle(int turns, int index) {
    return 360.f * static_cast<float>(turns) + 45.f * static_cast<float>(index) - 22.5f;
}
// Seconds of the main turn for `turns` (4 to 6): 3, 3.5 or 4.
inline float SpinTurnTime(int turns) { return 2.5f + static_cast<float>(turns - 3) * 0.5f; }

}  // namespace vantile

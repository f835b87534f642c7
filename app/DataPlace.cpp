/*
 * Turns a place into its name by using the enumerator's value as a table index, so the table must
 * keep the enum's order: Win_Game is 5 and finds the sixth entry.
 */
#include "app/DataPlace.h"

namespace vantile {

const char* DataPlaceName(DataPlace place) {
    static constexpr const char* kNames[] = {
        "Sign",       "Shop",          "Guide",          "Spin",       "Magic_Buy",
        "Win_Game",   "Theme_Buy",     "Video_Shop",     "Video_Game", "Video_Win",
        "Video_Spin", "Video_BuyCoin", "Video_DailyWin", "Video_Lose", "Video_NewGamePanel",
        "NoviceTask", "Game",
    };
    const int i = static_cast<int>(place);
    return i >= 0 && i < static_cast<int>(sizeof kNames / sizeof kNames[0]) ? kNames[i] : "Sign";
}

}  // namespace vantile

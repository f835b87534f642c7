#pragma once
// Where a resource is gained or spent, or a rewarded video was asked for. Its analytics number
// is the value + 1.
namespace vantile {

enum class DataPlace {
    Sign = 0,
    Shop = 1,
    Guide = 2,
    Spin = 3,
    Magic_Buy = 4,
    Win_Game = 5,
    Theme_Buy = 6,
    Video_Shop = 7,
    Video_Game = 8,
    Video_Win = 9,
    Video_Spin = 10,
    Video_BuyCoin = 11,
    Video_DailyWin = 12,
    Video_Lose = 13,
    Video_NewGamePanel = 14,
    NoviceTask = 15,
    Game = 16,
};

// The enumerator's name, e.g. "Win_Game"; "Sign" for a value outside the list.
const char* DataPlaceName(DataPlace place);

}  // namespace vantile

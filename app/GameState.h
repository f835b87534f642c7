#pragma once
// The state of the game on the table; stored by name in the game record.
#include <optional>
#include <string_view>

namespace vantile {

enum class GameState { Start = 0, Playing = 1, LevelClear = 2, Win = 3 };

const char* GameStateName(GameState state);
std::optional<GameState> ParseGameState(std::string_view name);

}  // namespace vantile

#pragma once
// The game's name and version as the desktop build reports them.
namespace vantile {
const char* GameName();
const char* GameVersion();
}  // namespace vantile

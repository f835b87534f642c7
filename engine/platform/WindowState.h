#pragma once
// The desktop window's place kept between runs: its windowed position and size and whether it
// was full screen, as one line "x y width height fullscreen" in the data folder's "window" file.
#include <optional>
#include <string>
#include <string_view>

namespace vt {

struct WindowState {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool fullscreen = false;

    // The smallest window the game still lays out in (a usable table and panels).
    static constexpr int kMinWidth = 360;
    static constexpr int kMinHeight = 360;
    static constexpr int kMaxSide = 16384;

    std::string ToString() const;
    // Nothing for a line that is not one, or a size outside kMin..kMaxSide (then the default
    // window is used).
    static std::optional<WindowState> Parse(std::string_view text);

    // The file in dataDir; nothing when missing or unreadable (logged when malformed).
    static std::optional<WindowState> Load(const std::string& dataDir);
    // Written whole or not at all; false, logged, when it cannot be.
    bool Save(const std::string& dataDir) const;
};

}  // namespace vt

/*
 * Turns the window's place into one line of text and back, and keeps that line in a file. Load
 * passes the stored line through Parse, so a caller gets either a state within the limits or
 * nothing. Save writes the line from ToString to a temporary file and renames it over the old one.
 */
#include "engine/platform/WindowState.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace vt {

std::string WindowState::ToString() const {
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
           std::to_string(height) + " " + (fullscreen ? "1" : "0");
}

std::optional<WindowState> WindowState::Parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    WindowState s;
    int full = 0;
    std::string rest;
    // A sixth word spoils the line, while trailing blanks do not.
    if (!(in >> s.x >> s.y >> s.width >> s.height >> full) || (in >> rest)) return std::nullopt;
    if (full != 0 && full != 1) return std::nullopt;
    if (s.width < kMinWidth || s.height < kMinHeight || s.width > kMaxSide || s.height > kMaxSide)
        return std::nullopt;
    constexpr int kFar = 1 << 20;
    // Negative positions are valid, down to -1048576.
    if (s.x < -kFar || s.x > kFar || s.y < -kFar || s.y > kFar) return std::nullopt;
    s.fullscreen = full == 1;
    return s;
}

std::optional<WindowState> WindowState::Load(const std::string& dataDir) {
    if (dataDir.empty()) return std::nullopt;
    std::ifstream in(dataDir + "/window");
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    auto s = Parse(line);
    if (!s)
        Log::Warning("the stored window \"" + line.substr(0, 80) +
                     "\" is not one; the default window is used");
    return s;
}

bool WindowState::Save(const std::string& dataDir) const {
    if (dataDir.empty()) return false;
    const std::string path = dataDir + "/window", temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << ToString() << "\n";
        // Flushing here brings out buffered write errors, and a failed open too, before the old
        // file is replaced.
        if (!out.flush()) {
            Log::Warning("cannot store the window in " + temp);
            return false;
        }
    }
    // The block above has closed the stream, so the rename moves a finished file.
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Warning("cannot store the window in " + path + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace vt

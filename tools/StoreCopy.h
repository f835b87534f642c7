#pragma once
// Read-only access to a data folder's preferences store for the maintainers' commands. The store
// moves a file it cannot read aside, so the commands open a private copy of the file instead:
// whatever happens, the original is never touched.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace vantile::cli {

class StoreCopy {
public:
    StoreCopy() = default;
    StoreCopy(const StoreCopy&) = delete;
    StoreCopy& operator=(const StoreCopy&) = delete;
    ~StoreCopy() {
        vt::Prefs::Close();
        std::error_code ec;
        if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_, ec);
    }

    // The data folder's store ("<dir>/prefs"; the per-user folder when dataDir is empty), opened
    // from a copy. False with a message when it is missing or cannot be read.
    bool Open(std::string dataDir, std::string& error) {
        if (dataDir.empty()) {
            dataDir = PerUserDataDir();
            if (dataDir.empty()) {
                error = "no per-user data folder: neither XDG_DATA_HOME nor HOME is set";
                return false;
            }
        }
        namespace fs = std::filesystem;
        const fs::path original = fs::path(dataDir) / "prefs";
        std::error_code ec;
        if (!fs::is_regular_file(original, ec)) {
            error = "no preferences store at " + original.string();
            return false;
        }
        std::string pattern = (fs::temp_directory_path(ec) / "vantile-cli-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            error = "cannot make a temporary folder";
            return false;
        }
        tempDir_ = pattern;
        const fs::path copy = fs::path(tempDir_) / "prefs";
        if (!fs::copy_file(original, copy, ec)) {
            error = "cannot read " + original.string() + ": " + ec.message();
            return false;
        }
        // The backup goes along, so a damaged store shows what the game would recover from it.
        const fs::path backup = fs::path(dataDir) / "prefs.bak";
        if (fs::is_regular_file(backup, ec)) fs::copy_file(backup, fs::path(tempDir_) / "prefs.bak", ec);
        vt::LogCapture log;
        vt::Prefs::Open(copy.string());
        if (log.Count(vt::LogLevel::Error) > 0) {
            // The store's own messages name the private copy; the original was not touched.
            if (vt::Prefs::Instance().Keys().empty()) {
                error = "the store " + original.string() + " cannot be read; it was left as it is";
                return false;
            }
            std::fprintf(stderr,
                         "vantile-cli: the store %s is damaged; shown is what the game recovers from "
                         "it and its backup (both left as they are)\n",
                         original.c_str());
        }
        path_ = original.string();
        return true;
    }

    const std::string& OriginalPath() const { return path_; }

    // The game's per-user folder, found as SDL finds it on Linux but never made: SDL_GetPrefPath
    // creates it, and a command that only reads must leave no trace. Empty when there is none.
    static std::string PerUserDataDir() {
        // SDL takes XDG_DATA_HOME as it is whenever it is set, even empty.
        if (const char* xdg = std::getenv("XDG_DATA_HOME")) return std::string(xdg) + "/Vantile/Vantile";
        if (const char* home = std::getenv("HOME"))
            return std::string(home) + "/.local/share/Vantile/Vantile";
        return {};
    }

    // The value as stored: a text as it is, an integer in decimal. False when the key is missing.
    static bool StoredValue(const std::string& key, std::string& out) {
        auto& prefs = vt::Prefs::Instance();
        if (!prefs.HasKey(key)) return false;
        // A text value never equals both fallbacks; an integer value gives each of them back.
        const std::string a = prefs.GetString(key, "\x01a"), b = prefs.GetString(key, "\x01b");
        out = a == b ? a : std::to_string(prefs.GetInt(key));
        return true;
    }

private:
    std::string tempDir_;
    std::string path_;
};

}  // namespace vantile::cli

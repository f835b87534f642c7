#pragma once
// Read-only access to a data folder's preferences store for the maintainers' commands. The store
// is read exactly as the game reads it at start-up (only a regular file of sane size, never
// through a link, a damaged or missing file recovered from the backup), but in memory only: the
// folder is never changed, whatever it holds.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/prefs/Prefs.h"

namespace vantile::cli {

class StoreReader {
public:
    StoreReader() = default;
    StoreReader(const StoreReader&) = delete;
    StoreReader& operator=(const StoreReader&) = delete;
    ~StoreReader() { vt::Prefs::Close(); }

    // The data folder's store ("<dir>/prefs"; the per-user folder when dataDir is empty). False
    // with a message when there is none or nothing of it can be read.
    bool Open(std::string dataDir, std::string& error) {
        if (dataDir.empty()) {
            dataDir = PerUserDataDir();
            if (dataDir.empty()) {
                error = "no per-user data folder: neither XDG_DATA_HOME nor HOME is set";
                return false;
            }
        }
        const std::string original = dataDir + "/prefs";
        vt::Prefs::OpenReadOnly(original);
        if (!vt::Prefs::Instance().Recovered() && !Exists(original)) {
            error = "no preferences store at " + original;
            return false;
        }
        if (vt::Prefs::Instance().Recovered()) {
            if (vt::Prefs::Instance().Keys().empty()) {
                error = "the store " + original + " cannot be read; it was left as it is";
                return false;
            }
            Note(original, "store");
        }
        path_ = original;
        return true;
    }

    const std::string& OriginalPath() const { return path_; }

    // Says on stderr that what follows is what the game recovers from a damaged or missing store.
    static void Note(const std::string& path, const char* what) {
        std::fprintf(stderr,
                     "vantile-cli: the %s %s is %s; shown is what the game recovers from it and its "
                     "backup (both left as they are)\n",
                     what, path.c_str(), Exists(path) ? "damaged" : "missing");
    }

    static bool Exists(const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0;
    }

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
    std::string path_;
};

}  // namespace vantile::cli

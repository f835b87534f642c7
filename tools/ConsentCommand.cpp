// vantile-cli consent: the consent values kept in a data folder's default preferences.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/AppConfig.h"
#include "device/AppGameHelper.h"
#include "tools/Command.h"
#include "tools/StoreCopy.h"

namespace vantile::cli {
namespace {

// Exit status 2 means wrong arguments and 1 a missing folder or no room for the copy. An absent
// consent answer still prints the defaults and ends with 0.
int ConsentCommand(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string dataDir;
    if (!TakeOption(args, "--data-dir", dataDir) || !args.empty()) {
        std::fprintf(stderr, "usage: vantile-cli consent [--data-dir DIR]\n");
        return 2;
    }
    // TakeOption refuses an empty folder name, so an empty dataDir here means the option was not
    // given.
    if (dataDir.empty()) {
        dataDir = StoreCopy::PerUserDataDir();
        if (dataDir.empty()) {
            std::fprintf(stderr, "consent: no per-user data folder: neither XDG_DATA_HOME nor HOME is set\n");
            return 1;
        }
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        std::fprintf(stderr, "consent: no data folder %s\n", dataDir.c_str());
        return 1;
    }
    const std::string name =
        AndroidPackageManager::DefaultPreferencesFileName(AppConfig::PackageId(), "app.vantile.cards");
    const fs::path original = fs::path(dataDir) / name;
    // Read from a private copy: the store moves a damaged file aside, and this tool never
    // changes the folder it reads.
    std::string pattern = (fs::temp_directory_path(ec) / "vantile-cli-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so from here on pattern holds the real
    // folder name, used for both copies and for the removal at the end.
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "consent: cannot make a temporary folder\n");
        return 1;
    }
    const fs::path copy = fs::path(pattern) / name;
    // A missing file is no failure: nothing is copied, and the store is then opened on a path
    // where no file exists.
    if (fs::is_regular_file(original, ec)) fs::copy_file(original, copy, ec);
    const fs::path backup = fs::path(dataDir) / (name + ".bak");
    if (fs::is_regular_file(backup, ec)) fs::copy_file(backup, fs::path(pattern) / (name + ".bak"), ec);
    // This notice goes to stderr, so stdout carries only the consent values.
    if (!fs::is_regular_file(original, ec))
        std::fprintf(stderr, "consent: no consent answer stored in %s (the defaults follow)\n",
                     dataDir.c_str());
    AndroidPackageManager::OpenDefaultPreferences(copy.string());
    // The text is held in a string of its own, so it can be printed after the store is closed and
    // the folder removed.
    const std::string text = AndroidPackageManager::GetHumanReadableTCString();
    AndroidPackageManager::CloseDefaultPreferences();
    fs::remove_all(pattern, ec);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

const CommandRegistrar kConsent("consent", "consent [--data-dir DIR]   the stored consent values (TCF keys)",
                                ConsentCommand);

}  // namespace
}  // namespace vantile::cli

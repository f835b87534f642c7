// vantile-cli consent: the consent values kept in a data folder's default preferences.
#include <cstdio>
#include <filesystem>

#include "app/AppConfig.h"
#include "device/AppGameHelper.h"
#include "tools/Command.h"
#include "tools/StoreReader.h"

namespace vantile::cli {
namespace {

int ConsentCommand(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string dataDir;
    // An absent option leaves dataDir empty, which selects the per-user folder below. An option
    // without a value, or any argument left over, is a usage error with status 2.
    if (!TakeOption(args, "--data-dir", dataDir) || !args.empty()) {
        std::fprintf(stderr, "usage: vantile-cli consent [--data-dir DIR]\n");
        return 2;
    }
    if (dataDir.empty()) {
        dataDir = StoreReader::PerUserDataDir();
        if (dataDir.empty()) {
            std::fprintf(stderr, "consent: no per-user data folder: neither XDG_DATA_HOME nor HOME is set\n");
            return 1;
        }
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    // With an error code passed in, this does not throw: a path that cannot be examined counts as
    // no folder.
    if (!fs::is_directory(dataDir, ec)) {
        std::fprintf(stderr, "consent: no data folder %s\n", dataDir.c_str());
        return 1;
    }
    const std::string name =
        AndroidPackageManager::DefaultPreferencesFileName(AppConfig::PackageId(), "app.vantile.cards");
    const std::string original = (fs::path(dataDir) / name).string();
    // Read as the game reads it, and never changed: a damaged answer is shown as the game
    // recovers it from its backup.
    AndroidPackageManager::OpenDefaultPreferences(original, true);
    // Recovery is asked about first, so a store restored from its backup is not also reported as
    // holding no answer.
    if (AndroidPackageManager::DefaultPreferences()->Recovered())
        StoreReader::Note(original, "consent store");
    else if (!StoreReader::Exists(original))
        std::fprintf(stderr, "consent: no consent answer stored in %s (the defaults follow)\n",
                     dataDir.c_str());
    // Held in a local string, so the text outlives the closing of the preferences on the next
    // line.
    const std::string text = AndroidPackageManager::GetHumanReadableTCString();
    AndroidPackageManager::CloseDefaultPreferences();
    // Written by length, with no newline added. The messages above go to stderr, so they stay
    // apart from the values. A missing answer still ends with status 0.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

const CommandRegistrar kConsent("consent", "consent [--data-dir DIR]   the stored consent values (TCF keys)",
                                ConsentCommand);

}  // namespace
}  // namespace vantile::cli

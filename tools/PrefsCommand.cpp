// vantile-cli prefs: the keys of the preferences store, or one value exactly as stored.
#include <cstdio>

#include "tools/Command.h"
#include "tools/StoreReader.h"

namespace vantile::cli {
namespace {

// Opens the store through StoreReader, then either lists the keys one per line or writes a single
// value. The --data-dir option is taken out first, so the word that remains is the key, and more
// than one is refused with status 2. A store that does not open or a key that is not there gives
// status 1.
int PrefsCommand(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string dataDir;
    if (!TakeOption(args, "--data-dir", dataDir)) {
        std::fprintf(stderr,
                     "prefs: --data-dir needs a folder\n"
                     "usage: vantile-cli prefs [--data-dir DIR] [KEY]\n");
        return 2;
    }
    if (args.size() > 1) {
        std::fprintf(stderr, "prefs: one key at most\n");
        return 2;
    }
    StoreReader store;
    std::string error;
    if (!store.Open(dataDir, error)) {
        std::fprintf(stderr, "prefs: %s\n", error.c_str());
        return 1;
    }
    if (args.empty()) {
        for (const auto& key : vt::Prefs::Instance().Keys()) std::printf("%s\n", key.c_str());
        return 0;
    }
    std::string value;
    if (!StoreReader::StoredValue(args.front(), value)) {
        std::fprintf(stderr, "prefs: no key \"%s\" in %s\n", args.front().c_str(),
                     store.OriginalPath().c_str());
        return 1;
    }
    // Written by length and not as a C string, so zero bytes inside the value get through, and no
    // line end is added.
    std::fwrite(value.data(), 1, value.size(), stdout);
    return 0;
}

const CommandRegistrar kPrefs("prefs",
                              "prefs [--data-dir DIR] [KEY]   list the stored keys, or print one value",
                              PrefsCommand);

}  // namespace
}  // namespace vantile::cli

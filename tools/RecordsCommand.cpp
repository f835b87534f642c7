// vantile-cli records: the three stored records, decrypted, as XML.
#include <cstdio>

#include "app/Security.h"
#include "tools/Command.h"
#include "tools/StoreReader.h"

namespace vantile::cli {
namespace {

// Goes through three fixed keys, printing a heading for each and then its decrypted text or a note
// in brackets saying why there is none. A record that fails does not stop the ones after it; the
// failure is kept for the exit status.
int Records(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string dataDir;
    if (!TakeOption(args, "--data-dir", dataDir)) {
        std::fprintf(stderr,
                     "records: --data-dir needs a folder\n"
                     "usage: vantile-cli records [--data-dir DIR]\n");
        return 2;
    }
    if (!args.empty()) {
        std::fprintf(stderr, "records: unexpected argument %s\n", args.front().c_str());
        return 2;
    }
    StoreReader store;
    std::string error;
    if (!store.Open(dataDir, error)) {
        std::fprintf(stderr, "records: %s\n", error.c_str());
        return 1;
    }
    int status = 0;
    for (const char* key : {"PlayerData", "GameData", "CommonSetting"}) {
        std::printf("== %s ==\n", key);
        std::string stored;
        // An absent or empty record is not a failure and leaves the status as it was.
        if (!StoreReader::StoredValue(key, stored) || stored.empty()) {
            std::printf("(not stored)\n");
            continue;
        }
        auto xml = Security::Decrypt(stored, &error);
        if (!xml) {
            std::printf("(does not decrypt: %s)\n", error.c_str());
            // Stays 1 for the rest of the loop, even when later records decrypt.
            status = 1;
            continue;
        }
        std::fwrite(xml->data(), 1, xml->size(), stdout);
        // The empty test comes first because back() must not be called on an empty string. The
        // added line end keeps the next heading on a line of its own.
        if (xml->empty() || xml->back() != '\n') std::fputc('\n', stdout);
    }
    return status;
}

const CommandRegistrar kRecords("records", "records [--data-dir DIR]   print the stored records as XML",
                                Records);

}  // namespace
}  // namespace vantile::cli

#pragma once
// Loading and storing the obfuscated XML records in the preferences store. A record that is
// missing reads as nothing; one that does not decrypt or parse reads as nothing too, with the
// error logged and its stored text copied under "<key>.corrupt", so the next save of a new record
// loses nothing a maintainer could still recover.
#include <memory>
#include <string>

#include "app/Security.h"
#include "app/SerializerHelper.h"

namespace vantile::records {

// The stored text, or empty when the key is missing.
std::string ReadStored(const char* key);
// Logs why the stored text of `key` was refused and keeps a copy of it.
void ReportBroken(const char* key, const std::string& storedText, const std::string& error);
// Encrypts and stores the XML under `key`; false (logged, the stored value untouched) when the
// XML is empty, i.e. the serializer refused the record, or the cipher failed.
bool Store(const char* key, const std::string& xml);

// Stores the three records (PlayerData, GameData, CommonSetting) as they are in memory and writes
// the store to disk in one atomic replace, so the file always holds the records of one moment: a
// win is never on disk without its coins. Every save point that writes the file goes through
// here. With storeGame false the game record is taken as already stored (a table snapshot stores
// it as the table means it to be read back). False (logged) when a record could not be stored or
// the file could not be written.
bool SaveAll(bool storeGame = true);

template <class T>
std::unique_ptr<T> Load(const char* key) {
    const std::string text = ReadStored(key);
    if (text.empty()) return nullptr;
    std::string error;
    auto xml = Security::Decrypt(text, &error);
    if (!xml) {
        ReportBroken(key, text, error);
        return nullptr;
    }
    auto record = SerializerHelper::Deserialize<T>(*xml);
    if (!record) ReportBroken(key, text, "the XML could not be read");
    return record;
}

}  // namespace vantile::records

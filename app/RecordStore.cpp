#include "app/RecordStore.h"

#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace vantile::records {

std::string ReadStored(const char* key) { return vt::Prefs::Instance().GetString(key); }

void ReportBroken(const char* key, const std::string& storedText, const std::string& error) {
    const std::string copyKey = std::string(key) + ".corrupt";
    vt::Log::Error(std::string("## ") + key + " could not be loaded: " + error);
    vt::Log::Warning(std::string("## ") + key + ": a new record is used; the stored text is kept under \"" +
                     copyKey + "\"");
    // There is one copy per key, so a later broken text replaces the earlier copy.
    vt::Prefs::Instance().SetString(copyKey, storedText);
}

bool Store(const char* key, const std::string& xml) {
    if (xml.empty()) {
        vt::Log::Error(std::string("## ") + key + " was not saved: it could not be written as XML");
        return false;
    }
    const std::string text = Security::Encrypt(xml);
    // An empty text must not be stored, since Load would take the record for missing and report
    // nothing.
    if (text.empty()) {
        vt::Log::Error(std::string("## ") + key + " was not saved: encryption failed");
        return false;
    }
    vt::Prefs::Instance().SetString(key, text);
    return true;
}

bool SaveAll(bool storeGame) {
    bool stored = PlayerData::Instance().Save();
    if (storeGame) stored = GameData::Instance().Store() && stored;
    stored = CommonSetting::Instance().Save() && stored;
    const bool written = vt::Prefs::Instance().Save();
    if (!written) vt::Log::Error("## the records could not be written to disk");
    return stored && written;
}

}  // namespace vantile::records

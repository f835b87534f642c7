// The default-preferences readers of the Android bridge and the TCF values kept there.
#include <memory>
#include <set>

#include "device/AppGameHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/prefs/Prefs.h"

namespace vantile {
namespace {

// The one open store, owned here; null means closed, and the readers then return their fallbacks.
// Being local to the function, it is built on first use, whatever order the statics of the program
// start in.
std::unique_ptr<vt::Prefs>& Store() {
    static std::unique_ptr<vt::Prefs> store;
    return store;
}

// Values of the wrong kind already told of, once a run.
std::set<std::string>& Told() {
    static std::set<std::string> told;
    return told;
}

// A value of the wrong kind is a fault of whoever wrote it; say so once, not every frame.
void LogWrongKind(const std::string& key, const char* wanted) {
    // insert reports true only for a new entry, so each pair of key and wanted kind is logged
    // once. The kind is part of the entry: a key asked for as an integer and later as a float can
    // warn twice.
    if (Told().insert(key + "/" + wanted).second)
        vt::Log::Warning("## default preferences: \"" + key + "\" is not stored as " + wanted +
                         "; its default is used");
}

// Refuses empty names, the two dot names, separators of either style and control characters. The
// limit of 200 counts bytes, not letters.
bool PlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
    // Unsigned, so that bytes of 0x80 and above, as in UTF-8 letters, are not negative and taken
    // for control characters.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

void AndroidPackageManager::OpenDefaultPreferences(const std::string& path, bool readOnly) {
    // The new store is opened before the assignment destroys the old one. A pointer got from
    // DefaultPreferences earlier is dangling after this.
    Store() = readOnly ? vt::Prefs::OpenFileReadOnly(path) : vt::Prefs::OpenFile(path);
}

void AndroidPackageManager::CloseDefaultPreferences() { Store().reset(); }

namespace {
// Clears the told keys along with the store, so a wrong kind met after a reset is logged again.
const vt::ResetWith kReset([] {
    AndroidPackageManager::CloseDefaultPreferences();
    Told().clear();
});
}  // namespace

// Lends the pointer without giving up ownership; it holds until the next open or close, so ask
// again rather than keep it.
vt::Prefs* AndroidPackageManager::DefaultPreferences() { return Store().get(); }

// An id "com.example.game" gives "com.example.game_preferences", while "a/b" is refused and the
// fallback id takes its place. The fallback is not checked in the same way, so the caller must
// pass a plain name.
std::string AndroidPackageManager::DefaultPreferencesFileName(const std::string& packageId,
                                                              const std::string& fallbackId) {
    if (PlainFileName(packageId)) return packageId + "_preferences";
    vt::Log::Error("## default preferences: the package id is not a plain file name; \"" + fallbackId +
                   "_preferences\" is used");
    return fallbackId + "_preferences";
}

// The kind is looked at before the value: an absent key quietly gives the fallback, while a value
// stored as another kind is logged and then gives it too. No conversion is tried, so the text "5"
// does not read as 5. GetFloat and GetString follow the same steps.
int AndroidPackageManager::GetInt(const std::string& key, int fallback) {
    const vt::Prefs* p = Store().get();
    if (!p) return fallback;
    const auto kind = p->KindOf(key);
    if (kind == vt::Prefs::Kind::None) return fallback;
    if (kind != vt::Prefs::Kind::Int) {
        LogWrongKind(key, "an integer");
        return fallback;
    }
    return p->GetInt(key, fallback);
}

// An integer stored under the key is a wrong kind here as well: a stored 1 gives the fallback, not
// 1.0.
float AndroidPackageManager::GetFloat(const std::string& key, float fallback) {
    const vt::Prefs* p = Store().get();
    if (!p) return fallback;
    const auto kind = p->KindOf(key);
    if (kind == vt::Prefs::Kind::None) return fallback;
    if (kind != vt::Prefs::Kind::Float) {
        LogWrongKind(key, "a float");
        return fallback;
    }
    return p->GetFloat(key, fallback);
}

// Returned by value, so the result outlives a later close of the store.
std::string AndroidPackageManager::GetString(const std::string& key, const std::string& fallback) {
    const vt::Prefs* p = Store().get();
    if (!p) return fallback;
    const auto kind = p->KindOf(key);
    if (kind == vt::Prefs::Kind::None) return fallback;
    if (kind != vt::Prefs::Kind::Text) {
        LogWrongKind(key, "text");
        return fallback;
    }
    return p->GetString(key, fallback);
}

// The fallback -1 keeps a missing value apart from a stored 0.
int AndroidPackageManager::GetCmpSdkID() { return GetInt("IABTCF_CmpSdkID", -1); }
int AndroidPackageManager::GetCmpSdkVersion() { return GetInt("IABTCF_CmpSdkVersion", -1); }
int AndroidPackageManager::GetPolicyVersion() { return GetInt("IABTCF_PolicyVersion", -1); }
// Three answers: 1 applies, 0 does not, -1 nothing usable is stored. Testing for non-zero would
// count -1 as applying.
int AndroidPackageManager::GetGDPRApplicability() { return GetInt("IABTCF_gdprApplies", -1); }
std::string AndroidPackageManager::GetPublisherCC() { return GetString("IABTCF_PublisherCC", "AA"); }
// With 0 as the fallback, a missing value cannot be told from a stored 0.
int AndroidPackageManager::GetPurposeOneTreatment() { return GetInt("IABTCF_PurposeOneTreatment", 0); }
int AndroidPackageManager::GetUseNonStandardTexts() { return GetInt("IABTCF_UseNonStandardTexts", 0); }
std::string AndroidPackageManager::GetTCString() { return GetString("IABTCF_TCString", ""); }
std::string AndroidPackageManager::GetVendorConsents() { return GetString("IABTCF_VendorConsents", ""); }
std::string AndroidPackageManager::GetVendorLegitimateInterests() {
    return GetString("IABTCF_VendorLegitimateInterests", "");
}
std::string AndroidPackageManager::GetPurposeConsents() { return GetString("IABTCF_PurposeConsents", ""); }
std::string AndroidPackageManager::GetPurposeLegitimateInterests() {
    return GetString("IABTCF_PurposeLegitimateInterests", "");
}
std::string AndroidPackageManager::GetSpecialFeaturesOptIns() {
    return GetString("IABTCF_SpecialFeaturesOptIns", "");
}
// The id is appended to the key with no separator: 2 reads "IABTCF_PublisherRestrictions2".
std::string AndroidPackageManager::GetPublisherRestrictions(int id) {
    return GetString("IABTCF_PublisherRestrictions" + std::to_string(id), "");
}
std::string AndroidPackageManager::GetPublisherConsent() { return GetString("IABTCF_PublisherConsent", ""); }
std::string AndroidPackageManager::GetPublisherLegitimateInterests() {
    return GetString("IABTCF_PublisherLegitimateInterests", "");
}
std::string AndroidPackageManager::GetPublisherCustomPurposesConsents() {
    return GetString("IABTCF_PublisherCustomPurposesConsents", "");
}
std::string AndroidPackageManager::GetPublisherCustomPurposesLegitimateInterests() {
    return GetString("IABTCF_PublisherCustomPurposesLegitimateInterests", "");
}

// Goes through the getters above, so fallbacks appear as ordinary values: with no store open the
// first line is "IABTCF_CmpSdkID: -1". Wrongly typed values are logged on the way.
std::string AndroidPackageManager::GetHumanReadableTCString() {
    std::string out;
    auto line = [&out](const char* key, const std::string& value) {
        out += key;
        out += ": ";
        out += value;
        out += '\n';
    };
    line("IABTCF_CmpSdkID", std::to_string(GetCmpSdkID()));
    line("IABTCF_CmpSdkVersion", std::to_string(GetCmpSdkVersion()));
    line("IABTCF_PolicyVersion", std::to_string(GetPolicyVersion()));
    line("IABTCF_gdprApplies", std::to_string(GetGDPRApplicability()));
    line("IABTCF_PublisherCC", GetPublisherCC());
    line("IABTCF_PurposeOneTreatment", std::to_string(GetPurposeOneTreatment()));
    line("IABTCF_UseNonStandardTexts", std::to_string(GetUseNonStandardTexts()));
    line("IABTCF_TCString", GetTCString());
    line("IABTCF_VendorConsents", GetVendorConsents());
    line("IABTCF_VendorLegitimateInterests", GetVendorLegitimateInterests());
    line("IABTCF_PurposeConsents", GetPurposeConsents());
    line("IABTCF_PurposeLegitimateInterests", GetPurposeLegitimateInterests());
    line("IABTCF_SpecialFeaturesOptIns", GetSpecialFeaturesOptIns());
    // The label leaves out the id, though the key read is "IABTCF_PublisherRestrictions0".
    line("IABTCF_PublisherRestrictions", GetPublisherRestrictions(0));
    line("IABTCF_PublisherConsent", GetPublisherConsent());
    line("IABTCF_PublisherLegitimateInterests", GetPublisherLegitimateInterests());
    line("IABTCF_PublisherCustomPurposesConsents", GetPublisherCustomPurposesConsents());
    line("IABTCF_PublisherCustomPurposesLegitimateInterests",
         GetPublisherCustomPurposesLegitimateInterests());
    return out;
}

}  // namespace vantile

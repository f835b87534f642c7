/*
 * Works out from the configured region and the answer in the default preferences whether consent
 * must be asked, and writes a new answer back as separate TCF keys and one encoded string. Update
 * has to run first: until then both form requests end with an error text, and ads are judged by
 * the stored values alone. A form request is parked in the pending fields for ConsentFormHost,
 * SaveChoice stores what the player chose, and FormClosed ends the request and runs the parked
 * callback. The status lives in memory only, so Update derives it again from the store in each
 * run.
 */
#include "ads/ConsentInformation.h"

#include <memory>

#include "ads/ConsentForm.h"
#include "ads/TcfString.h"
#include "app/AppConfig.h"
#include "device/AppGameHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "localisation/LanguageService.h"

namespace vantile {

namespace {
// A function-local static exists from its first use, and the pointer can be emptied by
// ResetInstance and filled again by Instance.
std::unique_ptr<ConsentInformation>& Slot() {
    static std::unique_ptr<ConsentInformation> slot;
    return slot;
}

// The first character stands for the first flag, so true, false, true becomes "101".
std::string Flags(const bool* begin, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += begin[i] ? '1' : '0';
    return out;
}

// Text longer than count is accepted and its tail ignored; shorter text fails before anything is
// written. A wrong character fails midway, with the flags before it already in out, so
// StoredChoice reads into locals.
bool ReadFlags(const std::string& text, bool* out, size_t count) {
    if (text.size() < count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (text[i] != '0' && text[i] != '1') return false;
        out[i] = text[i] == '1';
    }
    return true;
}

// The consent language of the TC string: the game's language as ISO 639-1 letters.
std::string LanguageCode() {
    if (!LanguageService::HasInstance()) return "EN";
    const std::string& name = LanguageService::Instance().Language().Name;
    static const std::pair<const char*, const char*> kCodes[] = {
        {"Chinese", "ZH"}, {"Traditional", "ZH"}, {"French", "FR"},     {"German", "DE"},
        {"Spanish", "ES"}, {"Italian", "IT"},     {"Portuguese", "PT"}, {"Russian", "RU"},
    };
    // The name must match exactly, and a language not listed falls to "EN". Either way the result
    // is two capital letters, the form the string encoder needs.
    for (const auto& [language, code] : kCodes)
        if (name == language) return code;
    return "EN";
}

// The store the answer goes to; a run without one keeps the answer in memory only.
vt::Prefs& Store() {
    if (!AndroidPackageManager::DefaultPreferences()) {
        vt::Log::Error(
            "## consent: no default preferences store is open; the answer lasts for this run only");
        AndroidPackageManager::OpenDefaultPreferences("");
    }
    return *AndroidPackageManager::DefaultPreferences();
}

void SaveStore(vt::Prefs& store) {
    // The backup holds the answer too: a damage to either file leaves the other whole.
    if (!store.Save(vt::Prefs::Backup::Copy))
        vt::Log::Error("## consent: the answer could not be saved; it lasts for this run only");
}

// The values a consent component keeps about itself, and whether consent applies.
bool WriteComponentValues(vt::Prefs& store, int gdprApplies) {
    bool changed = false;
    // Writes only when the key's kind or value differs, so a run where nothing changed returns
    // false and Update skips the save. The kind is checked before the value, so a key holding some
    // other kind is replaced by an Int.
    auto put = [&](const char* key, int value) {
        if (store.KindOf(key) == vt::Prefs::Kind::Int && store.GetInt(key) == value) return;
        store.SetInt(key, value);
        changed = true;
    };
    put("IABTCF_CmpSdkID", ConsentInformation::kCmpId);
    put("IABTCF_CmpSdkVersion", ConsentInformation::kCmpVersion);
    put("IABTCF_PolicyVersion", ConsentInformation::kPolicyVersion);
    put("IABTCF_gdprApplies", gdprApplies);
    return changed;
}
}  // namespace

// Takes the purpose's number, counted from 1, not its index in the arrays.
bool ConsentInformation::LegitimateInterestPurpose(int purpose) {
    return purpose == 2 || (purpose >= 7 && purpose <= 11);
}

// The objection stays false here, so legitimate interests stand along with the consents.
ConsentInformation::Choice ConsentInformation::Choice::AcceptAll() {
    Choice c;
    c.purposes.fill(true);
    c.preciseGeolocation = true;
    return c;
}

// Purposes and geolocation are already false by default; only the objection has to be set.
ConsentInformation::Choice ConsentInformation::Choice::RejectAll() {
    Choice c;
    c.objectToLegitimateInterests = true;
    return c;
}

ConsentInformation& ConsentInformation::Instance() {
    auto& slot = Slot();
    if (!slot) {
        // The constructor is private, so std::make_unique could not call it, while this member
        // can.
        slot.reset(new ConsentInformation());
        vt::Singletons::Track(&ResetInstance);
    }
    return *slot;
}

void ConsentInformation::ResetInstance() {
    ConsentForm::CloseAll();
    Slot().reset();
}

// Any setting but exactly "other" counts as a consent region, so an unfamiliar value leads to
// asking rather than to skipping the question.
bool ConsentInformation::ConsentApplies() { return AppConfig::ConsentRegion() != "other"; }

// Builds the answer in a local and copies it at the end, so out is untouched when false is
// returned. The screen the answer came from is not read back and stays 1.
bool ConsentInformation::StoredChoice(Choice& out) {
    if (AndroidPackageManager::GetTCString().empty()) return false;
    Choice c;
    bool geolocation = false;
    if (!ReadFlags(AndroidPackageManager::GetPurposeConsents(), c.purposes.data(), kPurposeCount) ||
        !ReadFlags(AndroidPackageManager::GetSpecialFeaturesOptIns(), &geolocation, 1))
        return false;
    c.preciseGeolocation = geolocation;
    // The objection has no key of its own and is derived: all zeros means the player objected,
    // while one '1', as in "01000011111", means not. Unreadable interests do not fail the read;
    // they leave the objection false.
    std::array<bool, kPurposeCount> interests{};
    if (ReadFlags(AndroidPackageManager::GetPurposeLegitimateInterests(), interests.data(), kPurposeCount)) {
        bool any = false;
        for (bool b : interests) any = any || b;
        c.objectToLegitimateInterests = !any;
    }
    out = c;
    return true;
}

void ConsentInformation::Update(Done done) {
    // Set before the callback at the end, so that callback can already ask for ads or open the
    // form.
    updated_ = true;
    vt::Prefs& store = Store();
    if (!ConsentApplies()) {
        status_ = ConsentStatus::NotRequired;
        if (WriteComponentValues(store, 0)) SaveStore(store);
    } else {
        Choice stored;
        // An answer given to another component, or under another policy, is asked again.
        const bool valid = StoredChoice(stored) && AndroidPackageManager::GetCmpSdkID() == kCmpId &&
                           AndroidPackageManager::GetPolicyVersion() == kPolicyVersion;
        if (valid) {
            status_ = ConsentStatus::Obtained;
            if (WriteComponentValues(store, 1)) SaveStore(store);
        } else {
            status_ = ConsentStatus::Required;
            if (!AndroidPackageManager::GetTCString().empty())
                vt::Log::Warning("## consent: the stored answer is not one this form gave; asking again");
            // Known now, before the answer: the region asks for consent. Only this value: this
            // component's id beside another's answer would pass that answer off as ours.
            if (store.KindOf("IABTCF_gdprApplies") != vt::Prefs::Kind::Int ||
                store.GetInt("IABTCF_gdprApplies") != 1) {
                store.SetInt("IABTCF_gdprApplies", 1);
                SaveStore(store);
            }
        }
    }
    // The text is empty on every path, because a failed save is only logged.
    if (done) done("");
}

bool ConsentInformation::CanRequestAds() const {
    Choice stored;
    const bool granted = StoredChoice(stored) && stored.purposes[kStoragePurpose - 1];
    if (!updated_) {
        // The last run's answer, as long as it was given for the region the player is in now.
        const int applies = AndroidPackageManager::GetGDPRApplicability();
        // The stored flag must agree with the present region. A player who left a consent region
        // still has 1 stored, so the answer is no until Update has run.
        return ConsentApplies() ? applies == 1 && granted : applies == 0;
    }
    // Obtained alone is not enough: rejecting everything also gives that status, but with purpose
    // 1 off.
    return status_ == ConsentStatus::NotRequired || (status_ == ConsentStatus::Obtained && granted);
}

ConsentInformation::ConsentStatus ConsentInformation::GetConsentStatus() const { return status_; }

void ConsentInformation::LoadAndShowConsentFormIfRequired(Done dismissed) {
    if (!updated_) {
        if (dismissed) dismissed("The consent information has not been updated.");
        return;
    }
    if (status_ != ConsentStatus::Required) {
        if (dismissed) dismissed("");
        return;
    }
    OpenForm(false, std::move(dismissed));
}

void ConsentInformation::ShowPrivacyOptionsForm(Done dismissed) {
    if (!updated_ || status_ == ConsentStatus::NotRequired) {
        if (dismissed) dismissed("The privacy options are not required.");
        return;
    }
    OpenForm(true, std::move(dismissed));
}

// One request at a time: a second caller gets its error at once, and the first one's callback
// stays in place.
void ConsentInformation::OpenForm(bool privacyOptions, Done dismissed) {
    if (pending_) {
        if (dismissed) dismissed("A consent form is already being shown.");
        return;
    }
    pending_ = true;
    pendingPrivacyOptions_ = privacyOptions;
    pendingDone_ = std::move(dismissed);
    ConsentFormHost::Ensure();
}

void ConsentInformation::FormClosed(const std::string& error) {
    pending_ = false;
    Choice stored;
    // The store decides, not the way the form was closed: without a readable answer the status
    // stays as it was.
    if (ConsentApplies() && StoredChoice(stored)) status_ = ConsentStatus::Obtained;
    // The callback is moved out and the request cleared before it runs, so it may open another
    // form itself. Clearing afterwards would wipe that new request. A moved-from std::function has
    // no specified content, hence the explicit null.
    Done done = std::move(pendingDone_);
    pendingDone_ = nullptr;
    if (done) done(error);
}

ConsentInformation::PrivacyOptionsRequirementStatus ConsentInformation::GetPrivacyOptionsRequirementStatus()
    const {
    if (!updated_) return PrivacyOptionsRequirementStatus::Unknown;
    // An answer already given still reports Required, so the player keeps a way to change it.
    return status_ == ConsentStatus::NotRequired ? PrivacyOptionsRequirementStatus::NotRequired
                                                 : PrivacyOptionsRequirementStatus::Required;
}

void ConsentInformation::SaveChoice(const Choice& choice) {
    vt::Prefs& store = Store();
    WriteComponentValues(store, 1);
    TcfCoreSegment s;
    // Both times to the day, as TCF v2.2 asks, so the string does not date the answer finely.
    const int64_t day = vt::Platform::Instance().NowUnixMicros() / 1000000 / 86400;
    // Integer division drops the time of day: 1700000000 seconds is day 19675, which becomes
    // 16999200000 deciseconds.
    s.createdDeciseconds = s.lastUpdatedDeciseconds = day * 86400 * 10;
    s.cmpId = kCmpId;
    s.cmpVersion = kCmpVersion;
    s.consentScreen = choice.consentScreen;
    s.consentLanguage = LanguageCode();
    s.vendorListVersion = kVendorListVersion;
    s.policyVersion = kPolicyVersion;
    s.isServiceSpecific = true;
    s.useNonStandardTexts = false;
    s.specialFeatureOptIns[0] = choice.preciseGeolocation;
    std::array<bool, kPurposeCount> interests{};
    bool anyPurpose = false;
    // Fills 11 of the 24 slots in the segment; the rest keep their default of false.
    for (int p = 1; p <= kPurposeCount; ++p) {
        s.purposeConsents[p - 1] = choice.purposes[p - 1];
        anyPurpose = anyPurpose || choice.purposes[p - 1];
        // Without an objection the interests read "01000011111", whatever the consents are; with
        // one they are all zeros.
        interests[p - 1] = LegitimateInterestPurpose(p) && !choice.objectToLegitimateInterests;
        s.purposeLegitimateInterests[p - 1] = interests[p - 1];
    }
    s.purposeOneTreatment = false;
    s.publisherCC = kPublisherCC;
    s.maxVendorId = kVendorId;
    // The one vendor is consented to when any purpose is; its legitimate interest stands unless
    // the player objected.
    std::string vendors(kVendorId, '0'), vendorInterests(kVendorId, '0');
    // Vendor 42 is the 42nd and last character, so only back() is set and the 41 vendors before it
    // stay '0'.
    vendors.back() = anyPurpose ? '1' : '0';
    vendorInterests.back() = choice.objectToLegitimateInterests ? '0' : '1';
    s.vendorConsents = vendors;
    s.vendorLegitimateInterests = vendorInterests;
    // The publisher asks for the same purposes as its vendor, in the string as in the keys.
    TcfPublisherSegment publisher;
    publisher.purposeConsents = s.purposeConsents;
    publisher.purposeLegitimateInterests = s.purposeLegitimateInterests;

    const std::string purposeConsents = Flags(choice.purposes.data(), kPurposeCount);
    const std::string purposeInterests = Flags(interests.data(), kPurposeCount);
    store.SetString("IABTCF_PublisherCC", kPublisherCC);
    store.SetInt("IABTCF_PurposeOneTreatment", 0);
    store.SetInt("IABTCF_UseNonStandardTexts", 0);
    store.SetString("IABTCF_TCString", EncodeTcString(s, &publisher));
    store.SetString("IABTCF_VendorConsents", vendors);
    store.SetString("IABTCF_VendorLegitimateInterests", vendorInterests);
    store.SetString("IABTCF_PurposeConsents", purposeConsents);
    store.SetString("IABTCF_PurposeLegitimateInterests", purposeInterests);
    store.SetString("IABTCF_SpecialFeaturesOptIns", choice.preciseGeolocation ? "1" : "0");
    store.SetString("IABTCF_PublisherConsent", purposeConsents);
    store.SetString("IABTCF_PublisherLegitimateInterests", purposeInterests);
    // Saved once, after the last key, so the string and the separate keys go out together.
    SaveStore(store);
    if (ConsentApplies()) status_ = ConsentStatus::Obtained;
    vt::Log::Info("## consent: answer stored (purposes " + purposeConsents + ", special feature " +
                  (choice.preciseGeolocation ? "1" : "0") + ")");
}

void ConsentInformation::Reset() {
    // With no store open there is nothing to clear, so none is opened here. Other preferences
    // share the store, so only keys with the TCF prefix are deleted.
    if (vt::Prefs* store = AndroidPackageManager::DefaultPreferences()) {
        for (const std::string& key : store->Keys())
            if (key.rfind("IABTCF_", 0) == 0) store->DeleteKey(key);
        SaveStore(*store);
    }
    status_ = ConsentStatus::Unknown;
    // Update must run again before a form can be opened.
    updated_ = false;
}

}  // namespace vantile

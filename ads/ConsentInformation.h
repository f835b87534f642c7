#pragma once
// The consent component: decides whether consent must be asked in the player's region, shows
// its consent form, keeps the answer in the device's default preferences under the standard
// TCF v2 keys ("IABTCF_..."), and says whether ads may be requested. A stand-in of our own with
// the operations the game relies on; callbacks run on the main thread, inside a frame.
#include <array>
#include <functional>
#include <string>

namespace vantile {

class ConsentInformation {
public:
    enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
    enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };
    // An empty text: no error.
    using Done = std::function<void(const std::string& error)>;

    // The TCF v2.2 purposes the form asks about, and its one special feature (precise
    // geolocation), so "IABTCF_SpecialFeaturesOptIns" is one character.
    static constexpr int kPurposeCount = 11;
    // Purpose 1, storing or reading information on the device: without it no ad is requested.
    static constexpr int kStoragePurpose = 1;
    // Our consent component and the one ad network vendor it asks for.
    static constexpr int kCmpId = 411;
    static constexpr int kCmpVersion = 1;
    static constexpr int kPolicyVersion = 4;  // TCF v2.2
    static constexpr int kVendorListVersion = 70;
    static constexpr int kVendorId = 42;
    static constexpr const char* kPublisherCC = "DE";
    // Purposes 2 and 7-11 may rest on legitimate interest (3-6 may not, in TCF v2.2).
    static bool LegitimateInterestPurpose(int purpose);

    // One answer of the form.
    struct Choice {
        std::array<bool, kPurposeCount> purposes{};  // [0] is purpose 1
        bool preciseGeolocation = false;
        bool objectToLegitimateInterests = false;  // "reject all" objects to those too
        int consentScreen = 1;                     // 1 the first view, 2 the manage view
        static Choice AcceptAll();
        static Choice RejectAll();
    };

    static ConsentInformation& Instance();
    // Forgets the run's state (tests); the stored answer stays on disk.
    static void ResetInstance();

    // Reads the stored answer and the region (setting "ConsentRegion"), then calls `done`.
    void Update(Done done);
    // Whether ads may be requested now: consent does not apply, or the stored answer grants
    // purpose 1. Before Update, what the stored values said at the end of the last run.
    bool CanRequestAds() const;
    ConsentStatus GetConsentStatus() const;
    // Shows the consent form when the answer is still needed; `dismissed` runs once it is closed,
    // or at once when no form is needed.
    void LoadAndShowConsentFormIfRequired(Done dismissed);
    // The form again, opened on the answer given before.
    void ShowPrivacyOptionsForm(Done dismissed);
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const;
    // Clears the stored answer.
    void Reset();

    // Whether the region asks for consent (the setting, read now).
    static bool ConsentApplies();
    // The answer kept in the default preferences; false when there is none readable.
    static bool StoredChoice(Choice& out);
    // Writes an answer under the TCF keys and saves the store (the form's buttons end here).
    void SaveChoice(const Choice& choice);
    // The form is on screen, or waiting for the main scene to show itself.
    bool FormPending() const { return pending_; }

private:
    friend class ConsentForm;
    friend class ConsentFormHost;
    ConsentInformation() = default;
    void OpenForm(bool privacyOptions, Done dismissed);
    // The form's end: an answer given (or kept, for the privacy options), then `dismissed`.
    void FormClosed(const std::string& error);

    ConsentStatus status_ = ConsentStatus::Unknown;
    bool updated_ = false;
    bool pending_ = false;
    bool pendingPrivacyOptions_ = false;
    Done pendingDone_;
};

}  // namespace vantile

#pragma once
// The consent component: decides whether consent must be asked in the player's region, shows
// its consent form, keeps the answer in the device's default preferences under the standard
// TCF v2 keys ("IABTCF_..."), and says whether ads may be requested. A stand-in of our own with
// the operations the game relies on; callbacks run on the main thread, inside a frame.
#include <functional>
#include <string>

namespace vantile {

class ConsentInformation {
public:
    enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
    enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };
    // An empty text: no error.
    using Done = std::function<void(const std::string& error)>;

    static ConsentInformation& Instance();
    // Forgets the run's state (tests); the stored answer stays on disk.
    static void ResetInstance();

    // Reads the stored answer and the region (setting "ConsentRegion"), then calls `done`.
    void Update(Done done);
    // Whether ads may be requested now.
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

private:
    ConsentInformation() = default;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool updated_ = false;
};

}  // namespace vantile

#include "ads/ConsentInformation.h"

#include <memory>

namespace vantile {

namespace {
std::unique_ptr<ConsentInformation>& Slot() {
    static std::unique_ptr<ConsentInformation> slot;
    return slot;
}
}  // namespace

ConsentInformation& ConsentInformation::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new ConsentInformation());
    return *slot;
}

void ConsentInformation::ResetInstance() { Slot().reset(); }

// Placeholder until the form exists: no region asks for consent.
void ConsentInformation::Update(Done done) {
    updated_ = true;
    status_ = ConsentStatus::NotRequired;
    if (done) done("");
}

bool ConsentInformation::CanRequestAds() const {
    return updated_ && (status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained);
}

ConsentInformation::ConsentStatus ConsentInformation::GetConsentStatus() const { return status_; }

void ConsentInformation::LoadAndShowConsentFormIfRequired(Done dismissed) {
    if (dismissed) dismissed("");
}

void ConsentInformation::ShowPrivacyOptionsForm(Done dismissed) {
    if (dismissed) dismissed("");
}

ConsentInformation::PrivacyOptionsRequirementStatus ConsentInformation::GetPrivacyOptionsRequirementStatus()
    const {
    return PrivacyOptionsRequirementStatus::NotRequired;
}

void ConsentInformation::Reset() {
    status_ = ConsentStatus::Unknown;
    updated_ = false;
}

}  // namespace vantile

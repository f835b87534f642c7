// The consent answer as the default preferences hold it (the TCF keys, read at every start and
// before every ad request), and the TC string an answer is written as. Whatever the stored values,
// reading them settles; an answer given then reads back as given, and its TC string carries it.
#include <sstream>

#include "ads/ConsentInformation.h"
#include "device/AppGameHelper.h"
#include "engine/prefs/Prefs.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The fixed fields of a TCF v2 core segment, read back as a consent platform reads them.
struct CoreFields {
    uint64_t version = 0, cmpId = 0, policyVersion = 0;
    uint64_t purposes = 0;  // 24 bits, purpose 1 the highest
    bool ok = false;
};

CoreFields ReadCore(const std::string& tc) {
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::vector<bool> bits;
    for (char c : tc.substr(0, tc.find('.'))) {
        const size_t v = kAlphabet.find(c);
        if (v == std::string::npos) return {};
        for (int b = 5; b >= 0; --b) bits.push_back((v >> b) & 1);
    }
    size_t at = 0;
    auto take = [&](int n) {
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 1 | (at < bits.size() && bits[at++] ? 1 : 0);
        return v;
    };
    CoreFields f;
    f.version = take(6);
    take(36), take(36);
    f.cmpId = take(12);
    take(12), take(6), take(12), take(12);
    f.policyVersion = take(6);
    take(1), take(1), take(12);
    f.purposes = take(24);
    f.ok = at <= bits.size();
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantile;
    fuzz::Quiet();
    const auto parts = fuzz::Parts(data, size, 2);
    // "KEY=TEXT" or "KEY:=INTEGER", a line each, as the store may hold them.
    AndroidPackageManager::OpenDefaultPreferences("");
    vt::Prefs& store = *AndroidPackageManager::DefaultPreferences();
    std::istringstream lines(parts[0]);
    for (std::string line; std::getline(lines, line);) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (eq > 0 && line[eq - 1] == ':') {
            int value = 0;
            try {
                value = std::stoi(line.substr(eq + 1));
            } catch (...) {
            }
            store.SetInt(line.substr(0, eq - 1), value);
        } else {
            store.SetString(line.substr(0, eq), line.substr(eq + 1));
        }
    }
    ConsentInformation::ResetInstance();
    ConsentInformation& consent = ConsentInformation::Instance();
    consent.CanRequestAds();
    consent.Update(nullptr);
    consent.CanRequestAds();
    ConsentInformation::Choice stored;
    ConsentInformation::StoredChoice(stored);
    AndroidPackageManager::GetHumanReadableTCString();

    // An answer made of the second part's bytes.
    const std::string& bits = parts.size() > 1 ? parts[1] : parts[0];
    ConsentInformation::Choice choice;
    for (int p = 0; p < ConsentInformation::kPurposeCount; ++p)
        choice.purposes[p] = p < static_cast<int>(bits.size()) && (bits[p] & 1);
    choice.preciseGeolocation = bits.size() > 11 && (bits[11] & 1);
    choice.objectToLegitimateInterests = bits.size() > 12 && (bits[12] & 1);
    consent.SaveChoice(choice);
    ConsentInformation::Choice back;
    fuzz::Require(ConsentInformation::StoredChoice(back), "a given answer is stored");
    fuzz::Require(back.purposes == choice.purposes && back.preciseGeolocation == choice.preciseGeolocation,
                  "a given answer reads back as given");
    const CoreFields core = ReadCore(AndroidPackageManager::GetTCString());
    uint64_t purposes = 0;
    for (int p = 0; p < 24; ++p)
        purposes = purposes << 1 | (p < ConsentInformation::kPurposeCount && choice.purposes[p] ? 1 : 0);
    fuzz::Require(core.ok && core.version == 2 && core.cmpId == ConsentInformation::kCmpId &&
                      core.policyVersion == ConsentInformation::kPolicyVersion && core.purposes == purposes,
                  "the TC string carries the answer");
    AndroidPackageManager::CloseDefaultPreferences();
    return 0;
}

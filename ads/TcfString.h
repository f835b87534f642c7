#pragma once
// The TCF v2 core segment of a consent answer, encoded as the standard's TC string: the fields
// packed most significant bit first, padded with zero bits to a whole byte, written as base64url
// without padding. Vendor sections use the bit field form; there are no publisher restrictions.
// The publisher's own purposes follow in a publisher TC segment after a ".", so a reader of the
// string finds what the "IABTCF_Publisher..." keys say.
#include <array>
#include <cstdint>
#include <string>

namespace vantile {

struct TcfCoreSegment {
    int64_t createdDeciseconds = 0;      // since 1970, UTC
    int64_t lastUpdatedDeciseconds = 0;  // since 1970, UTC
    int cmpId = 0;
    int cmpVersion = 0;
    int consentScreen = 0;
    std::string consentLanguage = "EN";  // two letters A-Z
    int vendorListVersion = 0;
    int policyVersion = 0;
    bool isServiceSpecific = true;
    bool useNonStandardTexts = false;
    std::array<bool, 12> specialFeatureOptIns{};  // [0] is special feature 1
    std::array<bool, 24> purposeConsents{};       // [0] is purpose 1
    std::array<bool, 24> purposeLegitimateInterests{};
    bool purposeOneTreatment = false;
    std::string publisherCC = "AA";
    int maxVendorId = 0;                    // both vendor sections cover vendors 1..maxVendorId
    std::string vendorConsents;             // '0'/'1' per vendor from 1, maxVendorId long
    std::string vendorLegitimateInterests;  // likewise
};

// The publisher TC segment (segment type 3): the publisher's purposes; no custom purposes.
struct TcfPublisherSegment {
    std::array<bool, 24> purposeConsents{};  // [0] is purpose 1
    std::array<bool, 24> purposeLegitimateInterests{};
};

// The core segment, then the publisher segment when one is given.
std::string EncodeTcString(const TcfCoreSegment& segment, const TcfPublisherSegment* publisher = nullptr);

}  // namespace vantile

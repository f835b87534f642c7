#pragma once
// A TC string read as the TCF v2 standard lays it out, independently of the writer: the core
// segment, then any further segments after a "." (the publisher segment, type 3, is read field by
// field).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantile::testsupport {

struct DecodedTc {
    int version = 0;
    int64_t created = 0, lastUpdated = 0;
    int cmpId = 0, cmpVersion = 0, consentScreen = 0;
    std::string language;
    int vendorListVersion = 0, policyVersion = 0;
    bool serviceSpecific = false, nonStandardTexts = false;
    std::string specialFeatures, purposes, purposeInterests;  // '0'/'1', 12, 24, 24 long
    bool purposeOneTreatment = false;
    std::string publisherCC;
    int maxVendorConsent = 0;
    std::string vendorConsents;
    int maxVendorInterest = 0;
    std::string vendorInterests;
    int publisherRestrictions = -1;
    bool tailIsPadding = false;
    // The segments after the core, by type (3 bits each), in order.
    std::vector<int> segmentTypes;
    // The publisher segment's purposes ('0'/'1', 24 long) and custom purposes; empty without one.
    std::string publisherPurposes, publisherInterests;
    int publisherCustomPurposes = -1;
};

namespace tcdecode {

// A segment's bits, read most significant first; a read past the end marks it broken.
class Bits {
public:
    static std::optional<Bits> From(const std::string& text) {
        static const std::string alphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        Bits b;
        for (char c : text) {
            const size_t v = alphabet.find(c);
            if (v == std::string::npos) return std::nullopt;  // also refuses '=' padding
            for (int i = 5; i >= 0; --i) b.bits_.push_back(static_cast<int>(v >> i) & 1);
        }
        return b;
    }
    int64_t Take(int n) {
        int64_t v = 0;
        for (int i = 0; i < n; ++i) {
            if (pos_ >= bits_.size()) {
                ok_ = false;
                return 0;
            }
            v = v << 1 | bits_[pos_++];
        }
        return v;
    }
    std::string Flags(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += Take(1) ? '1' : '0';
        return s;
    }
    std::string Letters() {
        std::string s;
        s += static_cast<char>('A' + Take(6));
        s += static_cast<char>('A' + Take(6));
        return s;
    }
    bool Ok() const { return ok_; }
    // What is left is the padding to a whole byte and the last character's spare bits: zeros,
    // and less than a byte plus a character.
    bool TailIsPadding() const {
        bool zero = bits_.size() - pos_ < 8 + 6;
        for (size_t i = pos_; i < bits_.size(); ++i) zero = zero && bits_[i] == 0;
        return zero;
    }

private:
    std::vector<int> bits_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace tcdecode

inline std::optional<DecodedTc> DecodeTc(const std::string& text) {
    std::vector<std::string> segments(1);
    for (char c : text) {
        if (c == '.')
            segments.emplace_back();
        else
            segments.back() += c;
    }
    auto core = tcdecode::Bits::From(segments[0]);
    if (!core) return std::nullopt;
    tcdecode::Bits& b = *core;
    DecodedTc d;
    d.version = static_cast<int>(b.Take(6));
    d.created = b.Take(36);
    d.lastUpdated = b.Take(36);
    d.cmpId = static_cast<int>(b.Take(12));
    d.cmpVersion = static_cast<int>(b.Take(12));
    d.consentScreen = static_cast<int>(b.Take(6));
    d.language = b.Letters();
    d.vendorListVersion = static_cast<int>(b.Take(12));
    d.policyVersion = static_cast<int>(b.Take(6));
    d.serviceSpecific = b.Take(1);
    d.nonStandardTexts = b.Take(1);
    d.specialFeatures = b.Flags(12);
    d.purposes = b.Flags(24);
    d.purposeInterests = b.Flags(24);
    d.purposeOneTreatment = b.Take(1);
    d.publisherCC = b.Letters();
    d.maxVendorConsent = static_cast<int>(b.Take(16));
    if (b.Take(1) != 0) return std::nullopt;  // the writer uses bit fields only
    d.vendorConsents = b.Flags(d.maxVendorConsent);
    d.maxVendorInterest = static_cast<int>(b.Take(16));
    if (b.Take(1) != 0) return std::nullopt;
    d.vendorInterests = b.Flags(d.maxVendorInterest);
    d.publisherRestrictions = static_cast<int>(b.Take(12));
    if (!b.Ok()) return std::nullopt;
    d.tailIsPadding = b.TailIsPadding();
    for (size_t i = 1; i < segments.size(); ++i) {
        auto seg = tcdecode::Bits::From(segments[i]);
        if (!seg || segments[i].empty()) return std::nullopt;
        const int type = static_cast<int>(seg->Take(3));
        d.segmentTypes.push_back(type);
        if (type != 3) continue;
        d.publisherPurposes = seg->Flags(24);
        d.publisherInterests = seg->Flags(24);
        d.publisherCustomPurposes = static_cast<int>(seg->Take(6));
        seg->Flags(2 * d.publisherCustomPurposes);
        if (!seg->Ok() || !seg->TailIsPadding()) return std::nullopt;
    }
    return d;
}

}  // namespace vantile::testsupport

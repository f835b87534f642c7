/*
 * Packs a consent answer into bits and writes them as base64url text. EncodeTcString puts the core
 * fields into one BitWriter and the publisher's purposes into another, because each segment is
 * padded and encoded by itself before a dot joins them. Nothing in the output names a field, so
 * the order and width of the writes are the format.
 */
#include "ads/TcfString.h"

#include <vector>

namespace vantile {
namespace {

class BitWriter {
public:
    // Highest bit first: Put(2, 6) appends 000010. Bits above the given width are dropped without
    // notice.
    void Put(uint64_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1u) != 0);
    }
    void Flag(bool on) { bits_.push_back(on); }
    // A two-letter code, each letter A-Z as 0-25 in six bits; anything else reads as "A".
    void Letters(const std::string& code) {
        for (size_t i = 0; i < 2; ++i) {
            const char c = i < code.size() ? code[i] : 'A';
            Put(c >= 'A' && c <= 'Z' ? static_cast<uint64_t>(c - 'A') : 0, 6);
        }
    }
    std::string Base64Url() const {
        static constexpr char kAlphabet[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        // Padded to whole bytes, then six bits a character; the last character's unused bits are 0.
        std::vector<bool> bits = bits_;
        while (bits.size() % 8 != 0) bits.push_back(false);
        std::string out;
        // The publisher segment has 57 bits, padded to 64, which gives 11 characters; the last
        // takes 4 real bits and 2 zeros.
        for (size_t i = 0; i < bits.size(); i += 6) {
            int v = 0;
            for (size_t j = 0; j < 6; ++j) v = v << 1 | (i + j < bits.size() && bits[i + j] ? 1 : 0);
            out += kAlphabet[v];
        }
        return out;
    }

private:
    std::vector<bool> bits_;
};

void VendorSection(BitWriter& w, int maxVendorId, const std::string& flags) {
    w.Put(static_cast<uint64_t>(maxVendorId), 16);
    w.Flag(false);  // bit field, not ranges
    // Flags missing from a short string count as 0, so the section keeps its length: 16 + 1 + 42
    // bits for 42 vendors.
    for (int i = 0; i < maxVendorId; ++i) w.Flag(static_cast<size_t>(i) < flags.size() && flags[i] == '1');
}

}  // namespace

std::string EncodeTcString(const TcfCoreSegment& s, const TcfPublisherSegment* publisher) {
    BitWriter w;
    // These six bits are the first character by themselves, so the string starts with "C".
    w.Put(2, 6);  // version
    w.Put(static_cast<uint64_t>(s.createdDeciseconds), 36);
    w.Put(static_cast<uint64_t>(s.lastUpdatedDeciseconds), 36);
    w.Put(static_cast<uint64_t>(s.cmpId), 12);
    w.Put(static_cast<uint64_t>(s.cmpVersion), 12);
    w.Put(static_cast<uint64_t>(s.consentScreen), 6);
    w.Letters(s.consentLanguage);
    w.Put(static_cast<uint64_t>(s.vendorListVersion), 12);
    w.Put(static_cast<uint64_t>(s.policyVersion), 6);
    w.Flag(s.isServiceSpecific);
    w.Flag(s.useNonStandardTexts);
    for (bool b : s.specialFeatureOptIns) w.Flag(b);
    for (bool b : s.purposeConsents) w.Flag(b);
    for (bool b : s.purposeLegitimateInterests) w.Flag(b);
    w.Flag(s.purposeOneTreatment);
    w.Letters(s.publisherCC);
    VendorSection(w, s.maxVendorId, s.vendorConsents);
    VendorSection(w, s.maxVendorId, s.vendorLegitimateInterests);
    w.Put(0, 12);  // no publisher restrictions
    if (!publisher) return w.Base64Url();
    BitWriter p;
    p.Put(3, 3);  // segment type: publisher purposes
    for (bool b : publisher->purposeConsents) p.Flag(b);
    for (bool b : publisher->purposeLegitimateInterests) p.Flag(b);
    p.Put(0, 6);  // no custom purposes
    return w.Base64Url() + "." + p.Base64Url();
}

}  // namespace vantile

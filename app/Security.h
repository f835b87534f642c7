#pragma once
// Obfuscation of the stored records: AES-128-CBC with PKCS#7 padding under a random 16-character
// key that is both key and IV, Base64, and the key itself inserted into the Base64 text at
// (its length mod 16). It keeps casual eyes and editors off the records; it is not secrecy,
// since the key travels with the text.
#include <optional>
#include <string>
#include <string_view>

namespace vantile {

class Security {
public:
    // 16 characters drawn uniformly, with repetition, from AppConfig::RecordKeyAlphabet().
    static std::string RandomKey();
    // Empty only when the cipher itself fails (logged); a real result is never empty.
    static std::string Encrypt(std::string_view text);
    // The text, or nothing with the reason in `error`: too short, not ASCII, not canonical
    // Base64, a block or padding that does not decrypt, or bytes that are not UTF-8.
    static std::optional<std::string> Decrypt(std::string_view text, std::string* error = nullptr);

    // Standard Base64 with "=" padding; decoding accepts only the canonical form (no spaces,
    // padding only at the end, unused bits zero).
    static std::string Base64Encode(std::string_view bytes);
    static std::optional<std::string> Base64Decode(std::string_view text);
    static bool IsValidUtf8(std::string_view bytes);
};

}  // namespace vantile

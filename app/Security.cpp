/*
 * Turns record text into a storable line and back. Encrypt draws a fresh key, runs the cipher,
 * encodes the result as Base64 and slips the key into it; Decrypt undoes these steps in reverse
 * order and stops at the first one that fails, with a reason. Both directions share RunCipher, and
 * the key's position is worked out from the text length alone, so the two must keep the same
 * arithmetic. The Base64 and UTF-8 helpers hold no state and refuse malformed input rather than
 * repair it.
 */
#include "app/Security.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <random>

#include "app/AppConfig.h"
#include "engine/core/Log.h"

namespace vantile {
namespace {

// Both the AES-128 key size and the CBC block size, which is why RunCipher can pass one buffer as
// key and IV. It is also the modulus that places the key in the text, so changing it makes stored
// records unreadable.
constexpr size_t kKeyLength = 16;

struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

// Gives 0 to 63, or -1 for any other character. "=" counts as other, so padding in the middle of a
// text is refused by Base64Decode.
int Base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// AES-128-CBC, PKCS#7; the key's bytes are the IV too. Empty optional when the cipher refuses.
std::optional<std::string> RunCipher(bool encrypt, std::string_view key, std::string_view input) {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    // The cipher reads 16 bytes from this pointer with no length check, so callers must pass a key
    // of at least kKeyLength bytes.
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k, k, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes: 5 bytes of input become 16, and 16 become 32. One extra block is
    // therefore enough room.
    std::string out(input.size() + 16, '\0');
    int written = 0, final = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // When encrypting, this writes the last padded block after what Update produced; when
    // decrypting, it checks and strips the padding, and fails if that is malformed.
    if (EVP_CipherFinal_ex(ctx.get(), o + written, &final) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written + final));
    return out;
}

void SetError(std::string* error, const char* message) {
    if (error) *error = message;
}

}  // namespace

std::string Security::RandomKey() {
    // Must hold at least 64 characters, since the masked index below runs from 0 to 63, and they
    // must be ASCII or Decrypt will refuse the record.
    std::string alphabet = AppConfig::RecordKeyAlphabet();
    unsigned char bytes[kKeyLength];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        vt::Log::Error("## Security: the system random source failed; using the fallback generator");
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    std::string key(kKeyLength, '\0');
    // 64 divides 256, so the low six bits are uniform.
    for (size_t i = 0; i < kKeyLength; ++i) key[i] = alphabet[bytes[i] & 63];
    return key;
}

std::string Security::Encrypt(std::string_view text) {
    const std::string key = RandomKey();
    auto cipher = RunCipher(true, key, text);
    if (!cipher) {
        vt::Log::Error("## Security: encryption failed");
        return {};
    }
    std::string b = Base64Encode(*cipher);
    // Adding 16 characters leaves the length mod 16 unchanged, so Decrypt can find the key again.
    // For "hello", 16 cipher bytes give 24 Base64 characters; the key goes in at 24 % 16 = 8, and
    // the 40-character result also has 40 % 16 = 8.
    b.insert(b.size() % kKeyLength, key);
    return b;
}

std::optional<std::string> Security::Decrypt(std::string_view text, std::string* error) {
    for (unsigned char c : text) {
        if (c >= 0x80) {
            SetError(error, "The record text is not ASCII.");
            return std::nullopt;
        }
    }
    const size_t p = text.size() % kKeyLength;
    // The first test catches lengths below 16, the second a text of exactly 16, which would be a
    // key with nothing around it.
    if (text.size() < p + kKeyLength || text.size() == kKeyLength) {
        SetError(error, "The record text is too short.");
        return std::nullopt;
    }
    const std::string key(text.substr(p, kKeyLength));
    std::string rest(text.substr(0, p));
    rest.append(text.substr(p + kKeyLength));
    auto bytes = Base64Decode(rest);
    if (!bytes) {
        SetError(error, "The record text is not valid Base64.");
        return std::nullopt;
    }
    // CBC output comes in whole blocks, so a wrong size is reported here instead of as a padding
    // error.
    if (bytes->empty() || bytes->size() % 16 != 0) {
        SetError(error, "The record text is not a whole number of cipher blocks.");
        return std::nullopt;
    }
    auto plain = RunCipher(false, key, *bytes);
    if (!plain) {
        SetError(error, "The record text does not decrypt (bad key or padding).");
        return std::nullopt;
    }
    // Damaged text can still end in valid padding by chance, so the bytes are also checked as
    // text.
    if (!IsValidUtf8(*plain)) {
        SetError(error, "The decrypted record is not UTF-8 text.");
        return std::nullopt;
    }
    return plain;
}

std::string Security::Base64Encode(std::string_view bytes) {
    // Four characters for every three bytes, rounded up: 16 bytes give 24. EVP_EncodeBlock also
    // writes a closing zero, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> Security::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::string();
    size_t pad = 0;
    if (text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
    // Checked here because EVP_DecodeBlock itself tolerates blanks around the text.
    for (size_t i = 0; i < text.size() - pad; ++i)
        if (Base64Value(static_cast<unsigned char>(text[i])) < 0) return std::nullopt;
    // The bits past the last whole byte must be zero, or two texts would decode alike.
    const int last = Base64Value(static_cast<unsigned char>(text[text.size() - pad - 1]));
    // One "=" leaves two unused bits, two leave four. "QQ==" decodes to "A" because Q is 16, whose
    // low four bits are zero; "QR==" is refused because R is 17.
    if ((pad == 1 && (last & 0x03)) || (pad == 2 && (last & 0x0f))) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the bytes the padding stands for as zeros.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

bool Security::IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        // C0 and C1 could only start overlong forms, and bytes above F4 would pass U+10FFFF, so
        // neither is accepted as a lead byte.
        if (c >= 0xC2 && c <= 0xDF)
            len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            len = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            len = 4, cp = c & 0x07;
        else
            return false;
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(bytes[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses overlong forms, surrogates and values past the Unicode range. E0 80 80 gives 0,
        // below 0x800, and ED A0 80 gives 0xD800; both fail, while E2 82 AC gives 0x20AC and
        // passes.
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += len;
    }
    return true;
}

}  // namespace vantile

/*
 * Checks the text form in which records are stored: AES-128-CBC over UTF-8 text, then Base64, with
 * the 16-character key inserted into it. The key sits at the Base64 length modulo 16, and its own
 * 16 characters do not change that remainder, so Decrypt can find it from the stored length alone.
 * The tests go from whole round trips to the key's place, then to refused input and the Base64 and
 * UTF-8 rules underneath.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <set>

#include "app/AppConfig.h"
#include "app/Security.h"

using namespace vantile;

TEST(SecurityTest, DecryptReversesEncryptAndEveryEncryptionDiffers) {
    // The lengths 15, 16 and 17 lie around the cipher block. Text that fills a block exactly still
    // gets a whole block of padding.
    const std::string texts[] = {
        "",
        "a",
        std::string(15, 'x'),
        std::string(16, 'x'),
        std::string(17, 'x'),
        "h\xc3\xa9llo w\xc3\xb6rld \xe2\x9c\x93 \xe6\xbc\xa2\xe5\xad\x97 \xf0\x9f\x82\xa1",  // accents,
                                                                                             // CJK,
                                                                                             // a
                                                                                             // card
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameData>\n  "
        "<score>10</score>\n</GameData>\n",
        std::string(10000, 'q') + "&<>\"'\n\t",
    };
    for (const auto& text : texts) {
        const std::string a = Security::Encrypt(text);
        const std::string b = Security::Encrypt(text);
        // Each call draws a new key, so equal texts give different results, and both must still
        // decrypt.
        EXPECT_NE(a, b);
        std::string error;
        auto back = Security::Decrypt(a, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, text);
        EXPECT_EQ(Security::Decrypt(b), text);
    }
}

TEST(SecurityTest, KeySitsAtTheBase64LengthModSixteen) {
    // 20 bytes pad to 32, whose Base64 has 44 characters: the key goes in at 44 mod 16 = 12.
    const std::string stored = Security::Encrypt(std::string(20, 'z'));
    ASSERT_EQ(stored.size(), 60u);
    EXPECT_EQ(stored.size() % 16, 12u);
    const std::string key = stored.substr(12, 16);
    const std::string alphabet = AppConfig::RecordKeyAlphabet();
    for (char c : key) EXPECT_NE(alphabet.find(c), std::string::npos);
    // The key covers positions 12 to 27. What lies on either side joins up to the original 44
    // Base64 characters.
    const std::string base64 = stored.substr(0, 12) + stored.substr(28);
    auto bytes = Security::Base64Decode(base64);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 32u);
    // The empty text is one block of padding: 24 Base64 characters, the key at 8.
    EXPECT_EQ(Security::Encrypt("").size(), 40u);
}

TEST(SecurityTest, RandomKeysUseTheWholeAlphabet) {
    const std::string alphabet = AppConfig::RecordKeyAlphabet();
    std::set<char> seen;
    // 300 keys of 16 characters make 4800 draws, about 75 for each of 64 characters. One that
    // never appears is practically certain to be out of reach of the generator.
    for (int i = 0; i < 300; ++i) {
        const std::string key = Security::RandomKey();
        ASSERT_EQ(key.size(), 16u);
        for (char c : key) {
            ASSERT_NE(alphabet.find(c), std::string::npos);
            seen.insert(c);
        }
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(SecurityTest, MalformedTextsAreRefusedWithAReason) {
    const std::string good = Security::Encrypt("<PlayerData />");
    std::string oneRemoved = good;
    oneRemoved.erase(30, 1);
    std::string nonAscii = good;
    nonAscii[30] = '\xc3';
    std::string notBase64 = good;
    notBase64[0] = '*';
    // Valid Base64 of ten bytes, not a whole cipher block, with a key inserted at 16 mod 16 = 0.
    const std::string partialBlock = "ABCDEFGHIJKLMNOP" + Security::Base64Encode("0123456789");
    // Sixteen characters are just long enough for a key and leave no cipher text. Each refusal
    // must also fill in the error.
    const std::string cases[] = {"",       "short",   std::string(16, 'A'), oneRemoved,
                                 nonAscii, notBase64, partialBlock};
    for (const auto& text : cases) {
        std::string error;
        EXPECT_FALSE(Security::Decrypt(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

namespace {
// A stored text made under a chosen key, with or without the cipher's own padding.
std::string StoredUnderKey(const std::string& key, const std::string& bytes, bool pad) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    // The key serves as the initialization vector as well, so the stored text needs to carry
    // nothing else.
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, k, k);
    // Without padding the cipher accepts only whole blocks, so such a caller must pass a multiple
    // of 16 bytes.
    EVP_CIPHER_CTX_set_padding(ctx, pad ? 1 : 0);
    // Padding adds at most one block of 16 bytes, so 32 extra leave room enough.
    std::string out(bytes.size() + 32, '\0');
    int n = 0, m = 0;
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &m);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n + m));
    std::string b = Security::Base64Encode(out);
    b.insert(b.size() % 16, key);
    return b;
}
}  // namespace

TEST(SecurityTest, BadPaddingAndNonTextPlainBytesAreRefused) {
    const std::string key = "ABCDEFGHIJKLMNOP";
    // First shows that Decrypt accepts what the helper builds, so the refusals below come from the
    // chosen bytes and not from the helper.
    ASSERT_EQ(Security::Decrypt(StoredUnderKey(key, "plain", true)), "plain");
    std::string error;
    // A last byte of 0 is no PKCS#7 padding.
    EXPECT_FALSE(Security::Decrypt(StoredUnderKey(key, std::string(16, '\0'), false), &error));
    EXPECT_NE(error.find("decrypt"), std::string::npos) << error;
    // The padding is right here, so decryption succeeds and the later UTF-8 check is what refuses
    // the text.
    EXPECT_FALSE(Security::Decrypt(StoredUnderKey(key, "\xff\xfe binary", true), &error));
    EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;

    EXPECT_FALSE(Security::IsValidUtf8("\xc0\xaf"));          // overlong "/"
    EXPECT_FALSE(Security::IsValidUtf8("\xed\xa0\x80"));      // a surrogate
    EXPECT_FALSE(Security::IsValidUtf8("\xe6\xbc"));          // cut short
    EXPECT_FALSE(Security::IsValidUtf8("\xf4\x90\x80\x80"));  // past U+10FFFF
    EXPECT_TRUE(Security::IsValidUtf8("plain \xe6\xbc\xa2 \xf0\x9f\x82\xa1"));
}

TEST(SecurityTest, Base64IsStrict) {
    const std::pair<std::string, std::string> good[] = {
        {"", ""}, {"QQ==", "A"}, {"QUI=", "AB"}, {"QUJD", "ABC"}, {"AAAA", std::string("\0\0\0", 3)}};
    for (const auto& [text, bytes] : good) EXPECT_EQ(Security::Base64Decode(text), bytes) << text;
    // In "QR==" and "QUJ=" the last character carries bits that belong to no byte and must be
    // zero: "A" is "QQ==", and R would add a stray 1. The others have wrong padding or length,
    // white space, or a character outside the alphabet.
    for (const char* bad :
         {"QR==", "QUJ=", "QQ=", "Q===", "QQ==QQ==", "QU JD", "QUJD\n", "QUJ", "QU=D", "QUJ-"})
        EXPECT_FALSE(Security::Base64Decode(bad)) << bad;
    EXPECT_EQ(Security::Base64Encode("ABC"), "QUJD");
    EXPECT_EQ(Security::Base64Encode(""), "");
}

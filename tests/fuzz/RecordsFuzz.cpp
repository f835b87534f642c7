// The three records as stored: the obfuscated text (Base64, AES, UTF-8) and the XML inside it.
// A record that reads writes back as a text that reads as the same record.
#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "app/Security.h"
#include "app/SerializerHelper.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using vantile::SerializerHelper;

template <class T>
void RoundTrip(std::string_view xml) {
    auto record = SerializerHelper::Deserialize<T>(xml);
    if (!record) return;
    const std::string written = SerializerHelper::Serialize(*record);
    if (written.empty()) return;  // holds what XML cannot carry; refused, and logged
    auto back = SerializerHelper::Deserialize<T>(written);
    vantile::fuzz::Require(back != nullptr, "a written record reads back");
    vantile::fuzz::Require(SerializerHelper::Serialize(*back) == written, "a record reads back unchanged");
    auto text = vantile::Security::Decrypt(vantile::Security::Encrypt(written));
    vantile::fuzz::Require(text && *text == written, "an obfuscated record decrypts to its XML");
}

void AllRecords(std::string_view xml) {
    RoundTrip<vantile::PlayerData>(xml);
    RoundTrip<vantile::GameData>(xml);
    RoundTrip<vantile::CommonSetting>(xml);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantile;
    fuzz::Quiet();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Base64 decoding takes the canonical form only, so what decodes encodes back to the input.
    if (auto bytes = Security::Base64Decode(input))
        fuzz::Require(Security::Base64Encode(*bytes) == input, "Base64 is read in its canonical form only");
    // As stored: the obfuscated text; the cipher stands in front of the XML, so the XML is
    // also fed directly.
    if (auto xml = Security::Decrypt(input)) AllRecords(*xml);
    AllRecords(input);
    return 0;
}

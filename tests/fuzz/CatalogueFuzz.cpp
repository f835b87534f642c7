// The downloaded theme catalogue as sent and cached (XML with its text reversed): whatever the
// bytes, it reads as a catalogue or is refused, and a catalogue that reads writes back the same.
#include "app/Security.h"
#include "tests/fuzz/FuzzSupport.h"
#include "themes/ThemeConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantile;
    fuzz::Quiet();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (Security::IsValidUtf8(input))
        fuzz::Require(ReverseText(ReverseText(input)) == input, "reversal is its own inverse");
    auto config = ThemeConfig::FromXml(ReverseText(input));
    if (!config) return 0;
    const std::string xml = config->ToXml();
    if (xml.empty()) return 0;  // holds what XML cannot carry; refused, and logged
    auto back = ThemeConfig::FromXml(xml);
    fuzz::Require(back && back->ToXml() == xml, "a catalogue reads back as written");
    return 0;
}

// Dates from outside: the time servers' HTTP Date header, and the dateTime and yyyyMMdd forms
// stored in the records and keys. A date that reads writes back as a text that reads the same.
#include <ctime>

#include "app/DateTime.h"
#include "engine/net/WebClient.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantile;
    fuzz::Quiet();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (auto seconds = vt::ParseHttpDate(input)) {
        // Written in the preferred form (RFC 1123, years 1970-9999 as the servers send them), it
        // reads as the same instant.
        const time_t t = static_cast<time_t>(*seconds);
        std::tm tm{};
        if (*seconds >= 0 && *seconds < 253402300800 && gmtime_r(&t, &tm)) {
            char text[64];
            std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
            const auto back = vt::ParseHttpDate(text);
            fuzz::Require(back && *back == *seconds, "an HTTP date reads back as written");
        }
    }
    if (auto date = DateTime::ParseXml(input)) {
        const std::string text = date->ToXmlString();
        const auto back = DateTime::ParseXml(text);
        fuzz::Require(back && back->ToXmlString() == text, "a stored dateTime reads back as written");
    }
    if (auto day = DateTime::ParseCompactDate(input)) {
        const auto back = DateTime::ParseCompactDate(day->ToCompactDate());
        fuzz::Require(back && back->ToCompactDate() == day->ToCompactDate(), "a day key reads back");
    }
    return 0;
}

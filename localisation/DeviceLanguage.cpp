/*
 * Turns the locale found in the environment into the language name used by the language files.
 * Language asks SystemLocale, tests for the two kinds of Chinese, falls back on a table of
 * language codes and lets an override win at the end. The cached name, the override and the test
 * locale are shared by all callers and last until they are reset.
 */
#include "localisation/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/Singletons.h"

namespace vantile {

namespace {

std::string cachedName;    // `local`
std::string overrideName;  // `tempLanguage`
// An empty string here still replaces the environment and means that no locale is set; only
// nullopt reads the environment.
std::optional<std::string> testLocale;

struct LocaleParts {
    std::string language;   // lower case, e.g. "zh"
    std::string script;     // title case, e.g. "Hant"
    std::string territory;  // upper case, e.g. "TW"
};

// "zh_Hant_TW.UTF-8@mod", "pt-BR", "en" -> parts; codeset and modifier are dropped.
LocaleParts Parse(std::string_view locale) {
    if (size_t cut = locale.find_first_of(".@"); cut != std::string_view::npos)
        locale = locale.substr(0, cut);
    std::vector<std::string> parts;
    std::string cur;
    for (char c : locale) {
        if (c == '_' || c == '-') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last piece has no separator after it. Pushing it here also means parts[0] exists for an
    // empty locale.
    parts.push_back(cur);

    LocaleParts out;
    // The cast matters: tolower and toupper are undefined for negative char values other than EOF.
    for (char c : parts[0]) out.language += char(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        // Pieces are told apart by length and place, and a script counts only before the
        // territory. "zh-hant-tw" gives "Hant" and "TW", "es-419" gives territory "419", and a
        // longer piece such as "valencia" is ignored.
        if (p.size() == 4 && out.script.empty() && out.territory.empty()) {
            for (size_t k = 0; k < p.size(); ++k)
                out.script += char(k == 0 ? std::toupper(static_cast<unsigned char>(p[k]))
                                          : std::tolower(static_cast<unsigned char>(p[k])));
        } else if ((p.size() == 2 || p.size() == 3) && out.territory.empty()) {
            for (char c : p) out.territory += char(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

// Codes are lower case to match what Parse returns. Several codes may share a name, as "he" and
// "iw" do.
const std::pair<const char*, const char*> kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"zh", "Chinese"},       {"cs", "Czech"},
    {"da", "Danish"},        {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},
    {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hi", "Hindi"},
    {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},    {"in", "Indonesian"},
    {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},
    {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

}  // namespace

std::string DeviceLanguage::SystemLocale() {
    if (testLocale) return *testLocale;
    auto usable = [](std::string_view v) { return !v.empty() && v != "C" && v != "POSIX"; };
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest(list);
        // Skips unusable entries until one fits: "C::fr:en" passes over "C" and the empty entry
        // and returns "fr".
        while (!rest.empty()) {
            size_t colon = rest.find(':');
            std::string_view first = rest.substr(0, colon);
            if (usable(first)) return std::string(first);
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && usable(v)) return v;
    }
    return {};
}

void DeviceLanguage::SetSystemLocaleForTests(std::optional<std::string> locale) {
    testLocale = std::move(locale);
}

bool DeviceLanguage::IsTraditionalChinese(std::string_view locale) {
    const LocaleParts p = Parse(locale);
    if (p.language != "zh") return false;
    // A script outranks the territory: "zh_Hans_HK" is Simplified although "zh_HK" alone is
    // Traditional.
    if (p.script == "Hant") return true;
    if (p.script == "Hans") return false;
    return p.territory == "TW" || p.territory == "HK" || p.territory == "MO";
}

// Any Chinese that isn't Traditional counts as Simplified, so plain "zh" and "zh_SG" do too.
bool DeviceLanguage::IsSimplifiedChinese(std::string_view locale) {
    return Parse(locale).language == "zh" && !IsTraditionalChinese(locale);
}

std::string DeviceLanguage::EnglishNameOf(std::string_view locale) {
    const std::string lang = Parse(locale).language;
    for (const auto& [code, name] : kLanguages)
        if (lang == code) return name;
    return "Unknown";
}

std::string DeviceLanguage::Language() {
    const std::string locale = SystemLocale();
    // These two checks run on every call and overwrite the cache, and between them they catch
    // every "zh" locale, so the table's "Chinese" is never reached from here.
    if (IsSimplifiedChinese(locale))
        cachedName = "Chinese";
    else if (IsTraditionalChinese(locale))
        cachedName = "Traditional";
    // Other languages are looked up only while the cache is empty, so a later change of locale
    // among them goes unnoticed until Reset.
    if (cachedName.empty()) cachedName = EnglishNameOf(locale);
    // Comes last so that it beats the Chinese checks as well.
    if (!overrideName.empty()) cachedName = overrideName;
    return cachedName;
}

// Takes effect at the next call of Language. A LanguageService already built has made its choice
// and must be refreshed to follow.
void DeviceLanguage::SetLanguage(std::string name) { overrideName = std::move(name); }

void DeviceLanguage::Reset() {
    cachedName.clear();
    overrideName.clear();
}

namespace {
// Reset leaves the test locale alone, so it is cleared separately here.
const vt::ResetWith kReset([] {
    DeviceLanguage::Reset();
    DeviceLanguage::SetSystemLocaleForTests(std::nullopt);
});
}  // namespace

}  // namespace vantile

/*
 * Checks how a device locale becomes a language name, which environment variables supply that
 * locale on a desktop, and how long the name is kept. DeviceLanguage holds its state statically,
 * so the tests share it: the fixture saves the variables and resets the class before a test, then
 * puts both back afterwards. A new locale is pinned first and read through Language(); outside the
 * Chinese cases it shows only after Reset().
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "localisation/DeviceLanguage.h"

using vantile::DeviceLanguage;

namespace {

// The order matters: the priority test pairs index 0 to 3 with the language, lcAll, lcMessages and
// lang fields of its table.
const char* const kLocaleVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Restores the locale variables and the cached language after each test.
struct DeviceLanguageTest : ::testing::Test {
    // An empty optional marks a variable that was unset, which differs from one set to "", so the
    // destructor knows whether to set or unset it.
    std::map<std::string, std::optional<std::string>> saved;
    DeviceLanguageTest() {
        for (const char* v : kLocaleVars) {
            const char* value = std::getenv(v);
            saved[v] = value ? std::optional<std::string>(value) : std::nullopt;
        }
        DeviceLanguage::Reset();
    }
    ~DeviceLanguageTest() override {
        for (auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        DeviceLanguage::SetSystemLocaleForTests(std::nullopt);
        DeviceLanguage::Reset();
    }
    static std::string LanguageOf(const std::string& locale) {
        // Drops the name cached by the previous call. Without it, "de_DE" after "fr_CA" would
        // still answer "French".
        DeviceLanguage::Reset();
        DeviceLanguage::SetSystemLocaleForTests(locale);
        return DeviceLanguage::Language();
    }
};

}  // namespace

TEST_F(DeviceLanguageTest, LocalesMapToLanguageNames) {
    // Encoding, modifier, letter case and the choice of "_" or "-" make no difference. For Chinese
    // the script outranks the region: "zh_HK" is Traditional, but "zh_Hans_HK" is Chinese.
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "French"},  {"fr_CA", "French"},
        {"de_DE@euro", "German"},   {"en_US.UTF-8", "English"},
        {"pt-BR", "Portuguese"},    {"ru_RU.KOI8-R", "Russian"},
        {"ja_JP", "Japanese"},      {"es", "Spanish"},
        {"IT_it", "Italian"},       {"zh_CN.UTF-8", "Chinese"},
        {"zh_SG", "Chinese"},       {"zh", "Chinese"},
        {"zh_Hans_HK", "Chinese"},  {"zh_TW.UTF-8", "Traditional"},
        {"zh_HK", "Traditional"},   {"zh_MO", "Traditional"},
        {"zh-Hant", "Traditional"}, {"zh_Hant_TW", "Traditional"},
        {"xx_YY", "Unknown"},       {"", "Unknown"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(LanguageOf(locale), name) << locale;
}

TEST_F(DeviceLanguageTest, DesktopLocaleVariablesAreReadInPriorityOrder) {
    struct Env {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // Empty values and the "C" and "POSIX" locales are passed over in favour of the next variable.
    // LANGUAGE may be a list, whose first non-empty entry counts: ":de_AT" gives "de_AT". The
    // locale comes back uncut, encoding included.
    const Env cases[] = {
        {"fr:de", "it_IT", "es_ES", "ru_RU", "fr"},
        {":de_AT", nullptr, nullptr, "ru_RU", "de_AT"},
        {nullptr, "it_IT.UTF-8", "es_ES", "ru_RU", "it_IT.UTF-8"},
        {"", "", "es_ES", "ru_RU", "es_ES"},
        {nullptr, nullptr, nullptr, "pt_BR", "pt_BR"},
        {nullptr, "C", nullptr, "pt_BR", "pt_BR"},
        {"POSIX", nullptr, nullptr, "C", ""},
        {nullptr, nullptr, nullptr, nullptr, ""},
    };
    for (const Env& e : cases) {
        const char* values[] = {e.language, e.lcAll, e.lcMessages, e.lang};
        // Sets or unsets all four variables for a row, so no value from the row before it can leak
        // in.
        for (int i = 0; i < 4; ++i) {
            if (values[i])
                setenv(kLocaleVars[i], values[i], 1);
            else
                unsetenv(kLocaleVars[i]);
        }
        EXPECT_EQ(DeviceLanguage::SystemLocale(), e.expected);
    }
}

TEST_F(DeviceLanguageTest, NameIsCachedExceptChineseChecksAndOverride) {
    DeviceLanguage::SetSystemLocaleForTests("fr_FR");
    EXPECT_EQ(DeviceLanguage::Language(), "French");
    // Worked out once: a later change of a non-Chinese locale is not seen.
    DeviceLanguage::SetSystemLocaleForTests("de_DE");
    EXPECT_EQ(DeviceLanguage::Language(), "French");
    // The Chinese checks follow the device on every call.
    DeviceLanguage::SetSystemLocaleForTests("zh_TW");
    EXPECT_EQ(DeviceLanguage::Language(), "Traditional");
    DeviceLanguage::SetSystemLocaleForTests("zh_CN");
    EXPECT_EQ(DeviceLanguage::Language(), "Chinese");
    // The testers' override wins over both.
    DeviceLanguage::SetLanguage("English");
    EXPECT_EQ(DeviceLanguage::Language(), "English");
    // Reset() drops the override and the cached name but keeps the pinned locale, so "zh_CN"
    // answers again.
    DeviceLanguage::Reset();
    EXPECT_EQ(DeviceLanguage::Language(), "Chinese");
}

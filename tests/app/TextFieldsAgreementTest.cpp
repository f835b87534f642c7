#include <gtest/gtest.h>

#include <string>

#include "app/AppConfig.h"
#include "app/CommonSetting.h"
#include "app/SerializerHelper.h"
#include "rules/StepAction.h"
#include "rules/TextFields.h"

namespace vantile {
namespace {

// A number or a flag reads the same in a saved form, a record and a setting: one reader serves
// them all.
TEST(TextFields, RecordsSettingsAndSavedFormsReadNumbersAndFlagsAlike) {
    struct Case {
        const char* text;
        std::optional<int> number;
    };
    const Case cases[] = {
        {"5", 5},
        {" -5 ", -5},
        {"+5", 5},
        {"\t7\r\n", 7},
        {"+-5", std::nullopt},
        {"-+5", std::nullopt},
        {"--5", std::nullopt},
        {"", std::nullopt},
        {"5x", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(rules::text::ParseInt(c.text), c.number);

        // A setting then takes the number only within its range (coins: 0 to 1000000).
        const bool taken = AppConfig::Override("WinCoin", c.text);
        const bool inRange = c.number && *c.number >= 0 && *c.number <= 1'000'000;
        EXPECT_EQ(taken, inRange);
        if (inRange) {
            EXPECT_EQ(AppConfig::WinCoin(), *c.number);
        }
        AppConfig::ResetOverrides();

        auto record = SerializerHelper::Deserialize<CommonSetting>(
            std::string("<CommonSetting><Background>") + c.text + "</Background></CommonSetting>");
        EXPECT_EQ(record != nullptr, c.number.has_value());
        if (record && c.number) {
            EXPECT_EQ(record->Background, *c.number);
        }

        // A move record takes only place numbers, so only those are compared there.
        if (!c.number || (*c.number >= 0 && *c.number < 16)) {
            auto step = rules::StepAction::StringToStepAction(std::string(c.text) + "_8_1_False_-1");
            EXPECT_EQ(step.has_value(), c.number.has_value());
        }
    }
    for (const char* yes : {"true", "True", "TRUE", "1", " true\n"}) {
        EXPECT_EQ(rules::text::ParseBool(yes), true) << yes;
        EXPECT_TRUE(AppConfig::Override("IsDebug", yes)) << yes;
    }
    for (const char* no : {"false", "False", "0"}) EXPECT_EQ(rules::text::ParseBool(no), false) << no;
    for (const char* bad : {"yes", "2", "", "truth"}) {
        EXPECT_FALSE(rules::text::ParseBool(bad)) << bad;
        EXPECT_FALSE(AppConfig::Override("IsDebug", bad)) << bad;
    }
    AppConfig::ResetOverrides();
}

}  // namespace
}  // namespace vantile

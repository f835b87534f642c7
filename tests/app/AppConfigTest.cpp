/*
 * Checks the settings table through its public calls: the built-in values, the overrides laid over
 * them and the command line that feeds overrides in. Get() gives a setting as text and the named
 * getters give it parsed, so the tests set text and read the typed value back. Overrides are
 * shared static state, so the fixture drops them after each test. A refused override must leave
 * the value in force as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppConfig.h"

using namespace vantile;

namespace {
struct AppConfigTest : ::testing::Test {
    // Done in the destructor so that it also happens when a test fails halfway.
    ~AppConfigTest() override { AppConfig::ResetOverrides(); }
};
}  // namespace

TEST_F(AppConfigTest, BuiltInValues) {
    const std::pair<const char*, const char*> expected[] = {
        {"WinCoin", "100"},
        {"VideoCoin", "50"},
        {"AdmobVideoPlayCount", "30"},
        {"SpinVideoMaxCount", "5"},
        {"NoAdsGameCount", "5"},
        {"NoMagicGameCount", "3"},
        {"MagicInitCount", "3"},
        {"VideoTipsCount", "4"},
        {"MagicCount", "1,3,9"},
        {"MagicPrice", "800,2160,5760"},
        {"ReplayTotalTime", "30"},
        {"DailyChallengePath", "DailyChallenge/"},
        {"IsDebug", "false"},
    };
    for (auto [name, value] : expected) EXPECT_EQ(AppConfig::Get(name), value) << name;
    EXPECT_EQ(AppConfig::WinCoin(), 100);
    // The same setting as the text "800,2160,5760" above, now split and parsed.
    EXPECT_EQ(AppConfig::MagicPrice(), (std::vector<int>{800, 2160, 5760}));

    const auto& easy = AppConfig::EasyString();
    EXPECT_EQ(easy.size(), 121u);
    EXPECT_EQ(easy.front(), 2);
    EXPECT_EQ(easy.back(), 31316);
    EXPECT_EQ(std::count(easy.begin(), easy.end(), 164), 2);  // drawn twice as often
    // The measured lists: their sizes and ranges, each deal once.
    const auto& normal = AppConfig::NormalString();
    const auto& hard = AppConfig::HardString();
    EXPECT_EQ(normal.size(), 495u);
    EXPECT_EQ(normal.front(), 24);
    EXPECT_EQ(normal.back(), 31963);
    EXPECT_EQ(hard.size(), 419u);
    EXPECT_EQ(hard.front(), 169);
    EXPECT_EQ(hard.back(), 63893);
    // adjacent_find() sees only equal neighbours, so this proves that there are no duplicates only
    // together with the sorted checks below.
    EXPECT_EQ(std::adjacent_find(normal.begin(), normal.end()), normal.end());
    EXPECT_EQ(std::adjacent_find(hard.begin(), hard.end()), hard.end());
    EXPECT_TRUE(std::is_sorted(AppConfig::NormalString().begin(), AppConfig::NormalString().end()));
    EXPECT_TRUE(std::is_sorted(AppConfig::HardString().begin(), AppConfig::HardString().end()));

    EXPECT_EQ(AppConfig::CheckTimeUrl().size(), 3u);
    EXPECT_EQ(AppConfig::ConfigBaseUrl(), AppConfig::WebHost() + "/Android");
    EXPECT_EQ(AppConfig::RecordKeyAlphabet().size(), 64u);
    // The {0} and {1} placeholders must still be in the setting, and the inner "=" and "&" stay
    // escaped as %3D and %26, so that they remain part of the referrer value.
    EXPECT_NE(AppConfig::AppMoreGameLink().find("id={0}&referrer=utm_source%3D{1}%26utm_medium%3D{1}"),
              std::string::npos);
}

TEST_F(AppConfigTest, OverridesAreTypedAndCheckedAndReset) {
    EXPECT_TRUE(AppConfig::Override("WinCoin", "7"));
    EXPECT_EQ(AppConfig::WinCoin(), 7);
    // Spaces after the commas are accepted; the switch below likewise takes a leading space and a
    // capital letter.
    EXPECT_TRUE(AppConfig::Override("MagicCount", "2, 4, 8"));
    EXPECT_EQ(AppConfig::MagicCount(), (std::vector<int>{2, 4, 8}));
    EXPECT_TRUE(AppConfig::Override("AdFillRate", "1"));
    EXPECT_TRUE(AppConfig::Override("ConsentRegion", "EEA"));
    EXPECT_TRUE(AppConfig::Override("ReplayTotalTime", "2.5"));
    EXPECT_FLOAT_EQ(AppConfig::ReplayTotalTime(), 2.5f);
    EXPECT_TRUE(AppConfig::Override("IsDebug", "1"));
    EXPECT_TRUE(AppConfig::IsDebug());
    // A switch reads on/off as well.
    EXPECT_TRUE(AppConfig::NewPlayerQuestion());
    EXPECT_TRUE(AppConfig::Override("NewPlayerQuestion", " Off"));
    EXPECT_FALSE(AppConfig::NewPlayerQuestion());
    EXPECT_TRUE(AppConfig::Override("NewPlayerQuestion", "on"));
    EXPECT_TRUE(AppConfig::NewPlayerQuestion());

    // Has the right length of 64, so its refusal must come from the repeated letter. It is a named
    // variable because the table below keeps a pointer into it.
    const std::string repeated(64, 'a');
    const std::pair<const char*, const char*> refused[] = {
        {"WinCoin", "abc"},
        {"WinCoin", "12x"},
        {"WinCoin", "99999999999"},
        {"WinCoin", ""},
        {"MagicCount", "1,,3"},
        {"ReplayTotalTime", "nan"},
        {"IsDebug", "yes"},
        {"CheckTimeUrl", "a,,b"},
        {"NewPlayerQuestion", "onn"},
        {"RecordKeyAlphabet", "abc"},
        {"RecordKeyAlphabet", repeated.c_str()},
        {"NoSuchSetting", "1"},
        // Outside the setting's range or set of values.
        {"AdFillRate", "-5"},
        {"AdFillRate", "1.01"},
        {"ConsentRegion", "Mars"},
        {"ConsentRegion", "eea"},
        {"MagicCount", "2, 4"},  // the shop shows three offers
        {"MagicCount", "0,3,9"},
        {"MagicPrice", "1,2,3,4"},
        {"VideoCoin", "-50"},
        {"NoAdsGameCount", "1000001"},
        {"AdLoadSeconds", "-0.5"},
    };
    for (auto [name, value] : refused) {
        // The earlier overrides are still in force, so WinCoin stands at 7 here. A refusal that
        // fell back to the built-in 100 would be caught.
        const std::string before = AppConfig::Get(name);
        EXPECT_FALSE(AppConfig::Override(name, value)) << name << "=" << value;
        EXPECT_EQ(AppConfig::Get(name), before) << name;
    }
    AppConfig::ResetOverrides();
    EXPECT_EQ(AppConfig::WinCoin(), 100);
    EXPECT_FALSE(AppConfig::IsDebug());
}

TEST_F(AppConfigTest, CommandLinePairsAreAppliedAndTakenOut) {
    std::vector<std::string> args = {
        "--data-dir", "/tmp/x", "--set",           "CheckTimeUrl=http://127.0.0.1:1/a,http://127.0.0.1:1/b",
        "--headless", "--set",  "NoAdsGameCount=0"};
    EXPECT_TRUE(AppConfig::ApplyArgs(args));
    // Each "--set" goes together with its value, and the other arguments keep their order.
    EXPECT_EQ(args, (std::vector<std::string>{"--data-dir", "/tmp/x", "--headless"}));
    EXPECT_EQ(AppConfig::CheckTimeUrl(),
              (std::vector<std::string>{"http://127.0.0.1:1/a", "http://127.0.0.1:1/b"}));
    EXPECT_EQ(AppConfig::NoAdsGameCount(), 0);
    // A value may itself hold "=".
    args = {"--set", "WebHost=http://h/?a=b"};
    // The pair is split at the first "=" only, so the one in "a=b" stays in the value.
    EXPECT_TRUE(AppConfig::ApplyArgs(args));
    EXPECT_EQ(AppConfig::WebHost(), "http://h/?a=b");

    // Taken by copy because ApplyArgs() changes its argument and the elements of an initializer
    // list are const.
    for (auto bad :
         {std::vector<std::string>{"--set", "WinCoin"}, {"--set", "=5"}, {"--set"}, {"--set", "Nope=1"}}) {
        EXPECT_FALSE(AppConfig::ApplyArgs(bad));
        // Refused pairs are taken out as well, even a lone "--set" with nothing after it.
        EXPECT_TRUE(bad.empty());
    }
}

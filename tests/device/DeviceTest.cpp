/*
 * Checks the device helpers on the desktop: clock texts case by case, screen shape from sizes set
 * by hand, and store and mail links read back from the platform's list of opened addresses. Screen
 * and Platform are shared by the process, so the tests that change them reset them before and
 * after.
 */
#include <gtest/gtest.h>

#include "app/AppConfig.h"
#include "device/AppGameHelper.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"

using namespace vantile;

TEST(DeviceTest, ClockTexts) {
    struct Case {
        float seconds;
        bool showHour;
        const char* text;
    };
    // Fractions are cut, not rounded: 59.9 gives 00:59. Hours appear from 3600 seconds or when
    // asked for, and grow past two digits: 360000 seconds is 100 hours.
    for (Case c : {Case{0, false, "00:00"}, Case{59.9f, false, "00:59"}, Case{61, false, "01:01"},
                   Case{3599, false, "59:59"}, Case{3600, false, "01:00:00"}, Case{61, true, "00:01:01"},
                   Case{36000, false, "10:00:00"}, Case{360000, false, "100:00:00"}}) {
        EXPECT_EQ(AppGameHelper::CaculateTime(c.seconds, c.showHour), c.text) << c.seconds;
    }
}

TEST(DeviceTest, ScreenShapeAndDesktopDefaults) {
    vt::Screen::Reset();
    vt::Screen::Instance().SetOutputSize(1080, 2340);
    EXPECT_TRUE(AppGameHelper::ScreenLong());
    EXPECT_FALSE(AppGameHelper::ScreenWide());
    vt::Screen::Instance().SetOutputSize(2048, 1536);
    EXPECT_TRUE(AppGameHelper::ScreenWide());
    vt::Screen::Reset();
    EXPECT_FALSE(AppGameHelper::CheckAppInstalled("com.example.other"));
    EXPECT_EQ(AndroidPackageManager::PackageName(), "Unknown");
    EXPECT_EQ(AndroidPackageManager::AppVersion(), "1.0.0.0");
}

TEST(DeviceTest, StoreAndMailLinksAreOpenedThroughThePlatform) {
    vt::Platform::Reset();
    vt::Platform::Instance().headless = true;
    PackageManager::RateUs(AppConfig::StoreDetailsUrl(), AppConfig::PackageId());
    AppGameHelper::ContactUs(AppConfig::SupportEmail());
    const auto& opened = vt::Platform::Instance().OpenedUrls();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "market://details?id=" + AppConfig::PackageId());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the text after the version open.
    EXPECT_EQ(opened[1].rfind(
                  "mailto:" + AppConfig::SupportEmail() + "?subject=Vantile%20-%20Support%201.0.0.0-", 0),
              0u)
        << opened[1];
    EXPECT_NE(opened[1].find("&body="), std::string::npos);
    vt::Platform::Reset();
}

// vantile-cli daily on records written through the real store: the month laid out as the
// calendar lays it out, its marks, count and cup, and the deal numbers kept for its days.
#include <gtest/gtest.h>

#include <string>

#include "app/DateTime.h"
#include "engine/prefs/Prefs.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Process.h"

using namespace vantile;
using vantile::testsupport::TempStore;

namespace {

vt::test::RunResult Daily(const std::string& args, vt::test::Errors errors = vt::test::Errors::Drop) {
    return vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " daily " + args, errors);
}

}  // namespace

// March and November 2024 both begin on a Friday; the one not of the device's clock is printed,
// so every day of it is playable.
TEST(DailyCommandTest, PrintsAPreparedMonthAsTheCalendarShowsIt) {
    const bool march = DateTime::Now().Month() != 3;
    const int month = march ? 3 : 11;
    TempStore store;
    PlayerData& p = PlayerData::Instance();
    p.DayDailyInfoDic[DateTime(2024, month, 1).Ticks()] = 1;
    p.DayDailyInfoDic[DateTime(2024, month, 15).Ticks()] = 2;
    p.DayDailyInfoDic[DateTime(2024, month, 16).Ticks()] = 0;
    p.DayDailyInfoDic[DateTime(2024, month + 1, 2).Ticks()] = 1;  // another month's day
    p.MonthDailyInfoDic["2024" + std::to_string(month)] = 12;
    ASSERT_TRUE(p.Save());
    const std::string stamp = march ? "202403" : "202411";
    vt::Prefs::Instance().SetInt("DailyChallenge/" + stamp + "15", 4242);
    vt::Prefs::Instance().SetInt("DailyChallenge/" + stamp + "02", 7);
    vt::Prefs::Instance().SetString("DailyChallenge/" + stamp + "03", "seven");
    ASSERT_TRUE(vt::Prefs::Instance().Save());

    const vt::test::RunResult r = Daily("--data-dir " + store.Dir() + " " + stamp);
    EXPECT_EQ(r.status, 0);
    const std::string last = march ? "31.                        \n" : "";
    EXPECT_EQ(r.out, std::string(march ? "2024-03\n" : "2024-11\n") +
                         "                     1*  2.\n"
                         " 3.  4.  5.  6.  7.  8.  9.\n"
                         "10. 11. 12. 13. 14. 15+ 16.\n"
                         "17. 18. 19. 20. 21. 22. 23.\n"
                         "24. 25. 26. 27. 28. 29. 30.\n" +
                         last +
                         "count: 12 cup: 1\n"
                         "02: deal 7\n"
                         "15: deal 4242\n");
    // The value that is not a number is named on stderr.
    EXPECT_NE(Daily("--data-dir " + store.Dir() + " " + stamp, vt::test::Errors::Merge)
                  .out.find("DailyChallenge/" + stamp + "03 does not hold a deal number"),
              std::string::npos);
}

TEST(DailyCommandTest, TheDeviceMonthMarksTheDaysNotOpenYetAndBadMonthsAreRefused) {
    TempStore store;
    ASSERT_TRUE(PlayerData::Instance().Save());
    ASSERT_TRUE(vt::Prefs::Instance().Save());
    const DateTime now = DateTime::Now();
    const vt::test::RunResult r = Daily("--data-dir " + store.Dir());
    EXPECT_EQ(r.status, 0);
    char head[16];
    std::snprintf(head, sizeof head, "%04d-%02d\n", now.Year(), now.Month());
    EXPECT_EQ(r.out.rfind(head, 0), 0u) << r.out;
    char today[16];
    std::snprintf(today, sizeof today, "%2d.", now.Day());
    EXPECT_NE(r.out.find(today), std::string::npos) << r.out;
    if (now.Day() < DateTime::DaysInMonth(now.Year(), now.Month())) {
        std::snprintf(today, sizeof today, "%2d-", now.Day() + 1);
        EXPECT_NE(r.out.find(today), std::string::npos) << r.out;
    }
    for (const char* bad : {"202413", "2024-3", "abcdef", "202400", "202403 202404"})
        EXPECT_EQ(Daily("--data-dir " + store.Dir() + " " + bad).status, 2) << bad;
}

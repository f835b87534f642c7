/*
 * Checks DateTime, a count of 100-nanosecond ticks from the start of year 1 that carries a kind:
 * local, UTC or unspecified. Fields, text and the binary form are compared with fixed values and
 * read back where a reverse exists. Equality looks at ticks alone, so the kind is checked
 * separately where it matters. Tests that depend on time or zone set a ScopedTestClock or the
 * shared Platform instance first; those using Platform directly must clear it again, or later
 * tests would see a faked clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "app/DateTime.h"
#include "engine/platform/Platform.h"

using namespace vantile;

namespace {

// In the table below dayOfWeek runs from Monday as 1 to Friday as 5; no row falls on a weekend.
struct TickCase {
    int y, mo, d, h, mi, s;
    int64_t ticks;
    int dayOfWeek;
};

}  // namespace

// The fixed tick values catch an error that is the same in both directions and would cancel out in
// a round trip. For 1970-01-01 the count is 719162 days of 864'000'000'000 ticks, and 719162 % 7 =
// 3 days after a Monday gives Thursday, 4.
TEST(DateTimeTest, CalendarFieldsAndTicks) {
    const TickCase cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1},                            // the minimum date, a Monday
        {1970, 1, 1, 0, 0, 0, 621355968000000000, 4},        // Thursday
        {2024, 1, 15, 0, 0, 0, 638408736000000000, 1},       // the daily-key example, Monday
        {2024, 2, 29, 12, 30, 15, 638448066150000000, 4},    // leap day
        {2000, 3, 1, 0, 0, 0, 630874656000000000, 3},        // after a 400-year leap day
        {9999, 12, 31, 23, 59, 59, 3155378975990000000, 5},  // last second of the range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Ticks(), c.ticks);
        DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(back.Date().Ticks(), DateTime(c.y, c.mo, c.d).Ticks());
    }
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
}

// TryFromParts lets the caller see the failure, while the constructor turns the same bad input
// into MinValue, which can't be told from a real minimum date.
TEST(DateTimeTest, InvalidPartsAreRefused) {
    EXPECT_FALSE(DateTime::TryFromParts(2023, 2, 29, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_FALSE(DateTime::TryFromParts(2024, 13, 1, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_FALSE(DateTime::TryFromParts(0, 1, 1, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_FALSE(DateTime::TryFromParts(2024, 1, 1, 24, 0, 0, 0, DateTimeKind::Local));
    // The fraction of a second is given in ticks and must stay below one second, which is
    // 10'000'000 of them.
    EXPECT_FALSE(DateTime::TryFromParts(2024, 1, 1, 0, 0, 0, 10'000'000, DateTimeKind::Local));
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue());
}

TEST(DateTimeTest, ArithmeticStaysInTheCalendarAndTheRange) {
    struct Case {
        DateTime from;
        int months;
        DateTime expected;
    };
    // The month is moved first and the day then cut to fit: January 31 plus one month is February
    // 29 in 2024 but February 28 in 2023. Going back 25 months from January 2024 crosses three
    // year ends. Past either end of the range the result is the limit itself, not the same day in
    // another month.
    const Case cases[] = {
        {DateTime(2024, 1, 31, 8, 0, 0), 1, DateTime(2024, 2, 29, 8, 0, 0)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 15), -1, DateTime(2024, 2, 15)},
        {DateTime(2024, 12, 5), 1, DateTime(2025, 1, 5)},
        {DateTime(2024, 1, 5), -1, DateTime(2023, 12, 5)},
        {DateTime(2024, 1, 5), -25, DateTime(2021, 12, 5)},
        {DateTime(1, 1, 5), -1, DateTime::MinValue()},
        {DateTime(9999, 12, 5), 1, DateTime::MaxValue()},
    };
    for (const auto& c : cases) EXPECT_EQ(c.from.AddMonths(c.months), c.expected) << c.from.ToXmlString();

    const DateTime d(2024, 1, 15);
    EXPECT_EQ(d.AddDays(1.5), DateTime(2024, 1, 16, 12, 0, 0));
    EXPECT_EQ(d.AddDays(-15), DateTime(2023, 12, 31));
    EXPECT_EQ(d.AddSeconds(0.0004), d);  // rounded to the millisecond
    // 1e12 days would be about 8.64e23 ticks, far more than int64_t holds, so the limit has to be
    // applied before the double becomes an integer.
    EXPECT_EQ(d.AddDays(1e12), DateTime::MaxValue());
    EXPECT_EQ(d.AddDays(-1e12), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().AddTicks(-1), DateTime::MinValue());

    const TimeSpan span = DateTime(2024, 1, 16, 6, 0, 0) - d;
    // The span is 30 hours: TotalDays() gives it as a fraction, Days() and Hours() split it into 1
    // and a remainder of 6. Reversed, the remainder takes the sign, so it is -6 and not 18.
    EXPECT_DOUBLE_EQ(span.TotalDays(), 1.25);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 6);
    EXPECT_EQ((d - DateTime(2024, 1, 16, 6, 0, 0)).Hours(), -6);
    // Comparisons ignore the kind.
    EXPECT_EQ(DateTime::SpecifyKind(d, DateTimeKind::Utc), DateTime::SpecifyKind(d, DateTimeKind::Local));
}

TEST(DateTimeTest, CompactDateAndMonthKey) {
    EXPECT_EQ(DateTime(2024, 1, 5, 23, 0, 0).ToCompactDate(), "20240105");
    // The month isn't padded, so these keys don't sort by date as text: "202411" comes before
    // "20242".
    EXPECT_EQ(DateTime(2024, 1, 15).MonthKey(), "20241");
    EXPECT_EQ(DateTime(2024, 11, 1).MonthKey(), "202411");
    EXPECT_EQ(DateTime::ParseCompactDate("20240229"), DateTime(2024, 2, 29));
    for (const char* bad : {"2024011", "202401155", "20240230", "2024-1-1", "abcdefgh", ""})
        EXPECT_FALSE(DateTime::ParseCompactDate(bad)) << bad;
}

// The kind decides the ending: none for unspecified, Z for UTC, the zone's offset for local. A
// fraction has up to seven digits without trailing zeros, so 1'234'500 ticks give .12345 and a
// single tick gives .0000001.
TEST(DateTimeTest, XmlFormRoundTrips) {
    ScopedTestClock clock(120);
    struct Case {
        DateTime value;
        const char* text;
    };
    const Case cases[] = {
        {DateTime::MinValue(), "0001-01-01T00:00:00"},
        {DateTime(2024, 1, 15, 10, 30, 0, DateTimeKind::Utc), "2024-01-15T10:30:00Z"},
        {DateTime(2024, 1, 15, 10, 30, 0, DateTimeKind::Local), "2024-01-15T10:30:00+02:00"},
        {DateTime(2024, 1, 15, 10, 30, 0).AddTicks(1'234'500), "2024-01-15T10:30:00.12345"},
        {DateTime(2024, 1, 15, 10, 30, 0, DateTimeKind::Utc).AddTicks(1), "2024-01-15T10:30:00.0000001Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToXmlString(), c.text);
        auto back = DateTime::ParseXml(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(back->Ticks(), c.value.Ticks()) << c.text;
        EXPECT_EQ(back->Kind(), c.value.Kind()) << c.text;
    }
    // The clock's constructor takes minutes, but a zone function returns seconds: -330 * 60 is
    // five and a half hours behind UTC.
    clock.SetZone([](int64_t) { return -330 * 60; });
    EXPECT_EQ(DateTime(2024, 6, 1, 0, 0, 0, DateTimeKind::Local).ToXmlString(), "2024-06-01T00:00:00-05:30");
}

TEST(DateTimeTest, XmlReadingTakesOffsetsFractionsAndRefusesJunk) {
    ScopedTestClock clock(0);
    // Another zone's offset is read as that instant in local time.
    auto t = DateTime::ParseXml("2024-01-15T10:30:00+02:00");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Kind(), DateTimeKind::Local);
    EXPECT_EQ(*t, DateTime(2024, 1, 15, 8, 30, 0));
    t = DateTime::ParseXml(" 2024-01-15T10:30:00.5Z\n");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(t->Millisecond(), 500);
    t = DateTime::ParseXml("2024-01-15T10:30:00.123456789");  // digits past the tick are dropped
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Ticks() % 10'000'000, 1'234'567);
    EXPECT_EQ(DateTime::ParseXml("2024-01-15"), DateTime(2024, 1, 15));
    // The whole text has to match: seconds can't be left out, an offset hour needs two digits, a
    // point needs digits after it, and an offset of 15 hours is too large.
    for (const char* bad :
         {"", "garbage", "2024-13-01T00:00:00", "2024-02-30T00:00:00", "2024-01-15T24:00:00",
          "2024-01-15T10:30", "2024-01-15T10:30:00+2:00", "2024-01-15T10:30:00Zjunk", "2024-01-15T10:30:00.",
          "24-01-15T10:30:00", "2024-01-15T10:30:00+15:00"})
        EXPECT_FALSE(DateTime::ParseXml(bad)) << bad;
}

TEST(DateTimeTest, LocalAndUtcFollowTheZone) {
    ScopedTestClock clock(120);  // UTC+2
    // 23:30 local is 21:30 UTC the same day; 01:30 local is 23:30 UTC the day before.
    EXPECT_EQ(DateTime(2024, 3, 15, 23, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 3, 15, 21, 30, 0));
    EXPECT_EQ(DateTime(2024, 3, 16, 1, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 3, 15, 23, 30, 0));
    const DateTime utc(2024, 3, 15, 23, 30, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToLocalTime(), DateTime(2024, 3, 16, 1, 30, 0));
    EXPECT_EQ(utc.ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
    // Unspecified counts as local going to UTC, as UTC going to local.
    EXPECT_EQ(DateTime(2024, 3, 15, 12, 0, 0).ToUniversalTime(), DateTime(2024, 3, 15, 10, 0, 0));
    EXPECT_EQ(DateTime(2024, 3, 15, 12, 0, 0).ToLocalTime(), DateTime(2024, 3, 15, 14, 0, 0));
    // Conversions stop at the ends of the range.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime(), DateTime::MinValue());
}

TEST(DateTimeTest, ZoneChangesAreTakenAtTheRightInstant) {
    // +1 h until 2024-03-31 01:00 UTC, +2 h from then (a summer-time start).
    const int64_t change = DateTime(2024, 3, 31, 1, 0, 0, DateTimeKind::Utc).ToUnixSeconds();
    ScopedTestClock clock(0);
    clock.SetZone([change](int64_t utc) { return utc < change ? 3600 : 7200; });
    // The zone function wants a UTC time, which isn't known yet here. Asking it with 01:30 as if
    // that were UTC gives +2 h, the offset after the change; the right one is that in force at
    // 00:30 UTC, +1 h.
    EXPECT_EQ(DateTime(2024, 3, 31, 1, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 3, 31, 0, 30, 0));
    EXPECT_EQ(DateTime(2024, 3, 31, 4, 0, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 3, 31, 2, 0, 0));
    EXPECT_EQ(DateTime(2024, 3, 31, 0, 59, 0, DateTimeKind::Utc).ToLocalTime(),
              DateTime(2024, 3, 31, 1, 59, 0));
    // One minute of UTC takes the local clock from 01:59 to 03:00, so local times from 02:00 to
    // 02:59 don't exist on this day.
    EXPECT_EQ(DateTime(2024, 3, 31, 1, 0, 0, DateTimeKind::Utc).ToLocalTime(),
              DateTime(2024, 3, 31, 3, 0, 0));
}

// A new day is recognised by the distance from a stored local midnight: 23:59 is less than one day
// after it, 00:01 on the next date is more.
TEST(DateTimeTest, FakeNowDrivesTheClockAndDayChanges) {
    ScopedTestClock clock(120);
    const DateTime midnight(2024, 1, 15, 0, 0, 0, DateTimeKind::Local);
    clock.SetLocalNow(2024, 1, 15, 23, 59);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 1, 15, 23, 59, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 1, 15, 21, 59, 0));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Today(), midnight);
    EXPECT_LT((DateTime::Now() - midnight).TotalDays(), 1.0);
    clock.SetLocalNow(2024, 1, 16, 0, 1);
    EXPECT_GE((DateTime::Now() - midnight).TotalDays(), 1.0);
    clock.SetUtcNow(DateTime(2024, 1, 15, 23, 30, 0));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 1, 16, 1, 30, 0));
}

// Sets no test clock because it needs the real time; a fake time from 2024 left behind by another
// test would fail the bounds.
TEST(DateTimeTest, SystemClockIsCloseToTheCLibrary) {
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t now = DateTime::UtcNow().ToUnixSeconds();
    EXPECT_LE(before, now);
    EXPECT_LE(now, before + 5);
    EXPECT_EQ(DateTime::Now().ToUnixSeconds(), DateTime::UtcNow().ToUnixSeconds());
}

TEST(DateTimeTest, BinaryFormKeepsTheKind) {
    ScopedTestClock clock(120);
    EXPECT_EQ(DateTime::MinValue().ToBinary(), 0);
    const DateTime utc(2024, 1, 15, 10, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()), utc);
    // A local time is stored as its UTC ticks with the top bit set: a negative number.
    const DateTime local(2024, 1, 15, 10, 0, 0, DateTimeKind::Local);
    const int64_t bin = local.ToBinary();
    EXPECT_LT(bin, 0);
    // Clearing the top two bits leaves the ticks in the low 62; 10:00 at UTC+2 is stored as 08:00.
    EXPECT_EQ(bin & 0x3FFFFFFFFFFFFFFFLL, DateTime(2024, 1, 15, 8, 0, 0).Ticks());
    EXPECT_EQ(DateTime::FromBinary(bin), local);
    EXPECT_EQ(DateTime::FromBinary(bin).Kind(), DateTimeKind::Local);
    // A local time near the start of the range whose UTC ticks would be negative survives too.
    const DateTime early(60LL * 10'000'000, DateTimeKind::Local);
    // One minute past the start is 1 h 59 min before tick 0 in UTC. Holding that at 0, as
    // ToUniversalTime() does, would read back as 02:00 instead of 00:01.
    EXPECT_EQ(DateTime::FromBinary(early.ToBinary()), early);
}

TEST(DateTimeTest, FollowsThePlatformClockOfHeadlessRuns) {
    auto& platform = vt::Platform::Instance();
    // The fake time is in microseconds since 1970, hence the factor, while the offset below is in
    // seconds.
    platform.SetFakeNow(DateTime(2024, 1, 15, 21, 59, 0, DateTimeKind::Utc).ToUnixSeconds() * 1'000'000);
    platform.SetFakeLocalOffset(2 * 3600);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 1, 15, 23, 59, 0));
    EXPECT_EQ(DateTime(2024, 1, 16, 0, 1, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 1, 15, 22, 1, 0));
    // Platform is shared, so the fake time would outlive this test. A failed EXPECT doesn't leave
    // the function, so this line is still reached.
    platform.ClearFakeTime();
}

// "--clock" in a window: the device's clock starts at the given moment and runs on with the real
// clock; in a headless run only the frames move it.
TEST(DateTimeTest, AClockStartedAtAMomentRunsOn) {
    auto& platform = vt::Platform::Instance();
    const DateTime start(2024, 3, 15, 21, 30, 0, DateTimeKind::Utc);
    // False lets a clock started by StartClockAt run on with the real one; true, set further down,
    // holds it still until AdvanceFakeNow moves it.
    platform.SetFakeRealtime(false);
    platform.StartClockAt(start.ToUnixSeconds() * 1'000'000);
    platform.SetFakeLocalOffset(2 * 3600);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const TimeSpan ran = DateTime::UtcNow() - start;
    // sleep_for waits at least the time asked, which gives the lower bound; the upper one is wide
    // to allow for a busy machine.
    EXPECT_GE(ran.Ticks, 30 * TimeSpan::TicksPerMillisecond);
    EXPECT_LT(ran.TotalSeconds(), 10);
    EXPECT_EQ(DateTime::Now().Hour(), 23);

    platform.SetFakeRealtime(true);
    platform.StartClockAt(start.ToUnixSeconds() * 1'000'000);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(DateTime::UtcNow(), start);
    platform.AdvanceFakeNow(1'000'000);
    EXPECT_EQ(DateTime::UtcNow(), start.AddSeconds(1));
    // The held mode sits in the shared instance too, so it is switched off along with the fake
    // time.
    platform.SetFakeRealtime(false);
    platform.ClearFakeTime();
}

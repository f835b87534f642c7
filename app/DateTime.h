#pragma once
// A calendar date and time of day with a flag telling whether it is UTC or local time. Values
// count ticks of 100 ns since 0001-01-01 00:00 in the proleptic Gregorian calendar, the unit of
// the stored day keys and of the records' dates. Range 0001-01-01 to 9999-12-31 23:59:59.9999999;
// arithmetic that would leave the range stops at its ends.
//
// The clock and the device's time zone come from the platform layer: the system clock and the C
// library's zone, or the platform's fakes (headless runs, --clock, and tests through
// ScopedTestClock).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vantile {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t Ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : Ticks(ticks) {}
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);

    double TotalDays() const { return static_cast<double>(Ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(Ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(Ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(Ticks) / TicksPerSecond; }
    // Components, each with the sign of the whole span.
    int Days() const { return static_cast<int>(Ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>(Ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(Ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(Ticks / TicksPerSecond % 60); }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator-() const { return TimeSpan(-Ticks); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(Ticks + o.Ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(Ticks - o.Ticks); }
};

class DateTime {
public:
    static constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    // The minimum date, kind unspecified: what a record holds for "never".
    constexpr DateTime() = default;
    // Ticks outside the range are clamped.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Fields outside their ranges give the minimum date; use TryFromParts to tell.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> TryFromParts(int year, int month, int day, int hour, int minute,
                                                int second, int64_t fractionTicks, DateTimeKind kind);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);
    // The UTC instant as seconds since 1970-01-01 (local values are converted first).
    int64_t ToUnixSeconds() const;

    // Clock.
    static DateTime Now();     // local
    static DateTime UtcNow();  // UTC
    static DateTime Today();   // start of the local day

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    int DayOfWeek() const;  // Sunday = 0 .. Saturday = 6
    int DayOfYear() const;  // 1-366
    // Start of the day (00:00), same kind.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TicksPerDay); }

    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks); }
    // Fractions are rounded to the millisecond.
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    // The day is clipped to the length of the target month (31 January + 1 month = 29 February).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    // UTC values are returned as they are by ToUniversalTime, local ones by ToLocalTime; an
    // unspecified value counts as local for ToUniversalTime and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1-12

    // "yyyyMMdd", e.g. the date part of the daily-challenge keys.
    std::string ToCompactDate() const;
    static std::optional<DateTime> ParseCompactDate(std::string_view text);
    // Year followed by the month without a leading zero: January 2024 is "20241".
    std::string MonthKey() const { return std::to_string(Year()) + std::to_string(Month()); }

    // The XML Schema dateTime form of the records: "2024-01-15T10:30:00" with up to seven fraction
    // digits when not zero, then "Z" for UTC, the zone offset ("+02:00") for local, nothing for
    // unspecified. Reading accepts the same with or without fraction and zone; a value with an
    // offset is read as that instant in local time, "Z" as UTC, neither as unspecified.
    std::string ToXmlString() const;
    static std::optional<DateTime> ParseXml(std::string_view text);

    // 64-bit form with the kind in the top two bits; a local value is stored as its UTC ticks
    // with the top bit set, and read back in the current zone.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t data);

    // Comparisons look at the ticks only, whatever the kinds.
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
    DateTime operator+(TimeSpan s) const { return AddTicks(s.Ticks); }
    DateTime operator-(TimeSpan s) const { return AddTicks(-s.Ticks); }

    // Zone: the offset from UTC, in seconds east, in force at a UTC instant (seconds since 1970).
    using ZoneOffsetFn = std::function<int(int64_t utcUnixSeconds)>;
    static int UtcOffsetSecondsAt(int64_t utcUnixSeconds);

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Sets the platform's fake zone (fixed, or changing with the instant) and, optionally, a fake now
// for one test, and restores the system's clock and zone on exit.
class ScopedTestClock {
public:
    explicit ScopedTestClock(int offsetMinutes);
    ~ScopedTestClock();
    ScopedTestClock(const ScopedTestClock&) = delete;
    ScopedTestClock& operator=(const ScopedTestClock&) = delete;
    // Local time now is the given wall-clock time in the fixed zone.
    void SetLocalNow(int year, int month, int day, int hour, int minute, int second = 0);
    void SetUtcNow(const DateTime& utc);
    void SetZone(DateTime::ZoneOffsetFn zone);
};

// The download checks' stamp, "yyyy-MM-dd HH:mm:ss"; reading gives a local time and none for any
// other text.
std::string StampText(const DateTime& t);
std::optional<DateTime> ParseStampText(const std::string& s);

}  // namespace vantile

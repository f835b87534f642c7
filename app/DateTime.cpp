/*
 * Implements a calendar date and time as a count of 100-nanosecond ticks from 0001-01-01 plus a
 * kind: Utc, Local or Unspecified. Calendar parts are worked out from the ticks on demand through
 * day-number arithmetic, and arithmetic stops at the ends of the range instead of overflowing. The
 * current time and the zone offset both come from the platform layer, so the test clock at the end
 * steers every conversion by faking them there. Text and binary forms are built on the same
 * conversions.
 */
#include "app/DateTime.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/platform/Platform.h"

namespace vantile {
namespace {

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
constexpr int64_t kDaysFrom0001To1970 = 719'162;
// In the binary form the top two bits hold the kind and the low 62 bits the ticks. The largest
// tick count, at the end of year 9999, is below 2^62, so the two never overlap.
constexpr uint64_t kKindUtcBit = 0x4000000000000000ULL;
constexpr uint64_t kKindLocalBit = 0x8000000000000000ULL;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;

int64_t Clamp(int64_t ticks) { return std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks); }

// Division rounding down, where C++ rounds towards zero: -7 / 3 gives -2 with a remainder, and the
// differing signs take it to -3. Instants before 1970 and negative month totals depend on this.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day within the March-based year, from 0: March 1 gives 0 and February 29 gives 337 + 29 - 1
    // = 365.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days. For 1970-01-01 the year is 1969, era 4 and doe 135080,
    // so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, in the same March-based eras. Day 0 becomes 719468, which is era
// 4, doe 135080, yoe 369 and doy 306; mp 10 is then January, and the last line adds the year back
// to give 1970-01-01.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out the leap days passed so far, so that the division by 365 does not
    // run into the next year early.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int64_t TicksOfDate(int year, int month, int day) {
    return (DaysFromCivil(year, month, day) + kDaysFrom0001To1970) * DateTime::TicksPerDay;
}

// Rounds down, so one tick before 1970 belongs to second -1 and not to second 0.
int64_t UnixSecondsOfTicks(int64_t ticks) {
    return FloorDiv(ticks - kUnixEpochTicks, TimeSpan::TicksPerSecond);
}

// The device's zone, through the platform layer (the C library's zone, or the platform's fake).
int SystemOffsetAt(int64_t utcUnixSeconds) {
    // Keeps the multiplication to microseconds below from overflowing.
    constexpr int64_t kLimit = INT64_MAX / 1'000'000;
    const int64_t seconds = std::clamp(utcUnixSeconds, -kLimit, kLimit);
    return vt::Platform::Instance().LocalOffsetSeconds(seconds * 1'000'000);
}

int64_t OffsetTicksAtUtc(int64_t utcTicks) {
    return static_cast<int64_t>(DateTime::UtcOffsetSecondsAt(UnixSecondsOfTicks(utcTicks))) *
           TimeSpan::TicksPerSecond;
}

// Local wall-clock ticks to UTC ticks. Around a zone change the offset of the result is checked
// once more, so a time in a skipped hour lands just after the change.
int64_t LocalTicksToUtc(int64_t localTicks) {
    // The offset depends on the UTC instant, which is not known yet, so the local ticks stand in
    // for it and the second lookup corrects the guess. In a zone going from +1 to +2 hours at
    // 01:00 UTC, the skipped local time 02:30 gets +2 first, then +1 at 00:30 UTC, and ends as
    // 01:30 UTC, which reads 03:30 local. The result can fall outside the DateTime range, as it is
    // not clamped here.
    const int64_t first = OffsetTicksAtUtc(localTicks);
    const int64_t second = OffsetTicksAtUtc(localTicks - first);
    return localTicks - second;
}

int64_t AddClamped(int64_t a, int64_t b) {
    int64_t r;
    // A sum overflows only when both numbers have the same sign, so the sign of b tells which end
    // was passed.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? DateTime::MaxTicks : DateTime::MinTicks;
    return Clamp(r);
}

// Rounds to a whole millisecond, halves away from zero: 0.0625 seconds is 62.5 ms, becomes 63 ms
// and gives 630,000 ticks. Anything finer is lost, so exact steps need AddTicks.
int64_t ScaledTicks(double value, int64_t millisPerUnit) {
    const double millis = value * static_cast<double>(millisPerUnit);
    // Past the range either way: clamp before converting to an integer.
    const double limit = static_cast<double>(DateTime::MaxTicks) / TimeSpan::TicksPerMillisecond;
    // Written as a negated comparison so that NaN, which fails every comparison, also returns here
    // and never reaches the integer cast.
    if (!(millis < limit)) return DateTime::MaxTicks;
    if (!(millis > -limit)) return -DateTime::MaxTicks;
    const int64_t rounded = static_cast<int64_t>(millis + (millis >= 0 ? 0.5 : -0.5));
    return rounded * TimeSpan::TicksPerMillisecond;
}

// Reads exactly `count` decimal digits, with no sign or space allowed. `pos` and `out` change only
// on success.
bool ReadDigits(std::string_view s, size_t& pos, size_t count, int& out) {
    if (pos + count > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += count;
    out = v;
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

std::string_view TrimXmlSpace(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(ScaledTicks(days, 86'400'000)); }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan(ScaledTicks(hours, 3'600'000)); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return TimeSpan(ScaledTicks(minutes, 60'000)); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan(ScaledTicks(seconds, 1'000)); }

// Every tick count is clamped here, so the calendar methods can rely on ticks_ being in range.
DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(Clamp(ticks)), kind_(kind) {}

// Parts that name no real date are dropped without a report; a caller that has to know uses
// TryFromParts.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    if (auto v = TryFromParts(year, month, day, hour, minute, second, 0, kind)) *this = *v;
}

std::optional<DateTime> DateTime::TryFromParts(int year, int month, int day, int hour, int minute, int second,
                                               int64_t fractionTicks, DateTimeKind kind) {
    // The month is checked before DaysInMonth is asked about it. Hour 24 and second 60 are
    // refused, and the fraction must stay below one second so it cannot carry.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        fractionTicks < 0 || fractionTicks >= TimeSpan::TicksPerSecond)
        return std::nullopt;
    const int64_t ticks = TicksOfDate(year, month, day) + hour * TimeSpan::TicksPerHour +
                          minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                          fractionTicks;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    // The bounds are tested in seconds, before the multiplication, because a large input would
    // overflow once turned into ticks.
    const int64_t limit = (MaxTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (seconds > limit) return DateTime(MaxTicks, kind);
    if (seconds < -kUnixEpochTicks / TimeSpan::TicksPerSecond) return DateTime(MinTicks, kind);
    return DateTime(kUnixEpochTicks + seconds * TimeSpan::TicksPerSecond, kind);
}

// An Unspecified time counts as local here, since ToUniversalTime reads it so.
int64_t DateTime::ToUnixSeconds() const { return UnixSecondsOfTicks(ToUniversalTime().ticks_); }

DateTime DateTime::UtcNow() {
    const int64_t micros = vt::Platform::Instance().NowUnixMicros();
    // One microsecond is ten ticks.
    return DateTime(kUnixEpochTicks + micros * 10, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

// Year, Month and Day each repeat the whole conversion; code that needs several of them calls
// CivilFromDays once, as AddMonths does.
int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay - kDaysFrom0001To1970, y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay - kDaysFrom0001To1970, y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay - kDaysFrom0001To1970, y, m, d);
    return d;
}

int DateTime::DayOfWeek() const {
    // Sunday is 0: day 0 gives 1 for Monday, and 1970-01-01, day 719162, gives 4 for Thursday.
    return static_cast<int>((ticks_ / TicksPerDay + 1) % 7);
}  // 0001-01-01: Monday

int DateTime::DayOfYear() const {
    return static_cast<int>((ticks_ - TicksOfDate(Year(), 1, 1)) / TicksPerDay) + 1;
}

// The kind is kept and the ticks move as they are, so adding to a local time ignores zone changes
// on the way. The methods below take fractions but go through ScaledTicks, so they move by whole
// milliseconds.
DateTime DateTime::AddTicks(int64_t ticks) const { return DateTime(AddClamped(ticks_, ticks), kind_); }
DateTime DateTime::AddDays(double days) const { return AddTicks(TimeSpan::FromDays(days).Ticks); }
DateTime DateTime::AddHours(double hours) const { return AddTicks(TimeSpan::FromHours(hours).Ticks); }
DateTime DateTime::AddMinutes(double minutes) const { return AddTicks(TimeSpan::FromMinutes(minutes).Ticks); }
DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(TimeSpan::FromSeconds(seconds).Ticks); }

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay - kDaysFrom0001To1970, y, m, d);
    // Months counted from year 0 make carrying over years a plain division. 2024-01-31 plus one
    // month is 24288 + 0 + 1 = 24289, which is year 2024 and month 2; the day is then cut from 31
    // to 29. The time of day is added back at the end.
    const int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    const int64_t ny = FloorDiv(total, 12);
    if (ny < 1) return DateTime(MinTicks, kind_);
    if (ny > 9999) return DateTime(MaxTicks, kind_);
    const int nm = static_cast<int>(total - ny * 12) + 1;
    const int nd = std::min(d, DaysInMonth(static_cast<int>(ny), nm));
    return DateTime(TicksOfDate(static_cast<int>(ny), nm, nd) + ticks_ % TicksPerDay, kind_);
}

// Only Utc is returned unchanged, so Unspecified ticks are taken as local time. ToLocalTime makes
// the opposite choice and takes them as UTC, so the two do not undo each other for that kind.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(LocalTicksToUtc(ticks_), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(AddClamped(ticks_, OffsetTicksAtUtc(ticks_)), DateTimeKind::Local);
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // With 0 days, no day of an invalid month can pass a range check.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::string DateTime::ToCompactDate() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", Year(), Month(), Day());
    return buf;
}

// Takes exactly eight digits, such as 20240307, and gives midnight with the kind Unspecified.
std::optional<DateTime> DateTime::ParseCompactDate(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    size_t pos = 0;
    int y, m, d;
    if (!ReadDigits(text, pos, 4, y) || !ReadDigits(text, pos, 2, m) || !ReadDigits(text, pos, 2, d))
        return std::nullopt;
    return TryFromParts(y, m, d, 0, 0, 0, 0, DateTimeKind::Unspecified);
}

std::string DateTime::ToXmlString() const {
    char buf[64];
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay - kDaysFrom0001To1970, y, m, d);
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    std::string out = buf;
    // The fraction is written with seven digits and its trailing zeros removed: 5,000,000 ticks
    // give ".5000000", then ".5". It is skipped when zero, so the loop always meets a digit that
    // stops it.
    if (const int64_t fraction = ticks_ % TimeSpan::TicksPerSecond; fraction != 0) {
        std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(fraction));
        std::string f = buf;
        while (f.back() == '0') f.pop_back();
        out += f;
    }
    if (kind_ == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        const int64_t offsetMinutes = (ticks_ - ToUniversalTime().ticks_) / TimeSpan::TicksPerMinute;
        // The sign is written apart, so the division works on a positive number: -330 minutes
        // gives "-05:30".
        const int64_t a = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", offsetMinutes < 0 ? '-' : '+',
                      static_cast<long long>(a / 60), static_cast<long long>(a % 60));
        out += buf;
    }
    return out;
}

// Accepts a date with an optional time, fraction and zone, and refuses everything else with an
// empty result. The zone decides the kind: none gives Unspecified, Z gives Utc, and a numeric
// offset gives Local.
std::optional<DateTime> DateTime::ParseXml(std::string_view text) {
    const std::string_view s = TrimXmlSpace(text);
    size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!ReadDigits(s, pos, 4, y) || !Expect(s, pos, '-') || !ReadDigits(s, pos, 2, mo) ||
        !Expect(s, pos, '-') || !ReadDigits(s, pos, 2, d))
        return std::nullopt;
    int64_t fraction = 0;
    if (pos < s.size() && s[pos] == 'T') {
        ++pos;
        if (!ReadDigits(s, pos, 2, h) || !Expect(s, pos, ':') || !ReadDigits(s, pos, 2, mi) ||
            !Expect(s, pos, ':') || !ReadDigits(s, pos, 2, se))
            return std::nullopt;
        if (pos < s.size() && s[pos] == '.') {
            ++pos;
            int digits = 0;
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                // Digits after the seventh are dropped without rounding, as a tick is the finest
                // step, but they are still counted and consumed.
                if (digits < 7) fraction = fraction * 10 + (s[pos] - '0');
                ++digits;
                ++pos;
            }
            if (digits == 0) return std::nullopt;
            // Pads a short fraction to ticks: ".5" is read as 5 and six more zeros make it
            // 5,000,000.
            for (int i = digits; i < 7; ++i) fraction *= 10;
        }
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    int64_t offsetTicks = 0;
    bool hasOffset = false;
    if (pos < s.size()) {
        if (s[pos] == 'Z') {
            ++pos;
            kind = DateTimeKind::Utc;
        } else if (s[pos] == '+' || s[pos] == '-') {
            const bool negative = s[pos] == '-';
            ++pos;
            int oh = 0, om = 0;
            if (!ReadDigits(s, pos, 2, oh) || !Expect(s, pos, ':') || !ReadDigits(s, pos, 2, om) || oh > 14 ||
                om > 59)
                return std::nullopt;
            offsetTicks = (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute) * (negative ? -1 : 1);
            hasOffset = true;
        }
    }
    // Text left over after the parts above makes the whole value invalid.
    if (pos != s.size()) return std::nullopt;
    auto value = TryFromParts(y, mo, d, h, mi, se, fraction, kind);
    if (!value) return std::nullopt;
    if (!hasOffset) return value;
    // Keeps the instant, not the written offset: 10:00:00+02:00 is 08:00 UTC, and a device at +1
    // hour gets 09:00 local.
    return DateTime(AddClamped(value->ticks_, -offsetTicks), DateTimeKind::Utc).ToLocalTime();
}

// A local time is stored as its UTC instant, so reading it in another zone gives that zone's clock
// time for the same moment. The other two kinds store their ticks unchanged.
int64_t DateTime::ToBinary() const {
    switch (kind_) {
        case DateTimeKind::Utc:
            return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | kKindUtcBit);
        case DateTimeKind::Local: {
            int64_t utc = LocalTicksToUtc(ticks_);
            // East of UTC, the first hours of year 1 give a negative instant. Adding 2^62 moves it
            // to the top of the 62-bit field, far above any real tick count, where FromBinary can
            // recognise it.
            if (utc < 0) utc += kTicksCeiling;
            return static_cast<int64_t>(static_cast<uint64_t>(utc) | kKindLocalBit);
        }
        case DateTimeKind::Unspecified:
            break;
    }
    return ticks_;
}

DateTime DateTime::FromBinary(int64_t data) {
    const uint64_t bits = static_cast<uint64_t>(data);
    if (bits & kKindLocalBit) {
        int64_t utc = static_cast<int64_t>(bits & kTicksMask);
        // Values within a day of 2^62 are the wrapped negatives from ToBinary, so they are taken
        // back below zero before the offset is added.
        if (utc > kTicksCeiling - TicksPerDay) utc -= kTicksCeiling;
        return DateTime(AddClamped(utc, OffsetTicksAtUtc(utc)), DateTimeKind::Local);
    }
    const auto kind = (bits & kKindUtcBit) ? DateTimeKind::Utc : DateTimeKind::Unspecified;
    // The mask admits values past the last valid tick; the constructor clamps them.
    return DateTime(static_cast<int64_t>(bits & kTicksMask), kind);
}

int DateTime::UtcOffsetSecondsAt(int64_t utcUnixSeconds) { return SystemOffsetAt(utcUnixSeconds); }

// The fake offset is set on the shared platform object, so it affects all code that reads the time
// until the destructor clears it.
ScopedTestClock::ScopedTestClock(int offsetMinutes) {
    vt::Platform::Instance().SetFakeLocalOffset(offsetMinutes * 60);
}

ScopedTestClock::~ScopedTestClock() { vt::Platform::Instance().ClearFakeTime(); }

void ScopedTestClock::SetLocalNow(int year, int month, int day, int hour, int minute, int second) {
    // The conversion uses the zone in force at this call, so a test that needs another zone calls
    // SetZone first.
    SetUtcNow(DateTime(year, month, day, hour, minute, second, DateTimeKind::Local).ToUniversalTime());
}

void ScopedTestClock::SetUtcNow(const DateTime& utc) {
    // Marking the value as Utc keeps ToUnixSeconds from shifting it by the zone. The part below a
    // second is added as microseconds, ten ticks each, and a remaining tick count under ten is
    // lost.
    vt::Platform::Instance().SetFakeNow(DateTime::SpecifyKind(utc, DateTimeKind::Utc).ToUnixSeconds() *
                                            1'000'000 +
                                        (utc.Ticks() % TimeSpan::TicksPerSecond) / 10);
}

void ScopedTestClock::SetZone(DateTime::ZoneOffsetFn zone) {
    vt::Platform::Instance().SetFakeZone(std::move(zone));
}

// Writes the clock time as it stands, without kind or fraction. ParseStampText reads it back as
// Local, so a UTC time does not survive the round trip as the same instant.
std::string StampText(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return buf;
}

std::optional<DateTime> ParseStampText(const std::string& s) {
    int y, mo, d, h, mi, se;
    char tail;
    // The extra %c catches trailing text: a clean stamp fills six values, while one more character
    // fills a seventh and is refused. Ranges are left to TryFromParts.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &tail) != 6)
        return std::nullopt;
    return DateTime::TryFromParts(y, mo, d, h, mi, se, 0, DateTimeKind::Local);
}

}  // namespace vantile

/*
 * Turns a written moment with its zone into a UTC instant plus an offset, and hands both to the
 * platform as its clock. The parser walks the text with one shared position that the small readers
 * move on only when they match, so the order of their calls is the format itself. The result is
 * stored once the whole text has passed; a failed parse leaves it untouched and explains itself in
 * the reason string.
 */
#include "main/DeviceClock.h"

#include "app/DateTime.h"
#include "engine/platform/Platform.h"

namespace vantile {
namespace {

// Takes exactly count digits, so "3:" fails where two are wanted. On failure pos stays put, though
// out may hold a half-read number.
bool Digits(std::string_view s, size_t& pos, int count, int& out) {
    if (pos + count > s.size()) return false;
    out = 0;
    for (int i = 0; i < count; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Sign(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

bool ParseDeviceClock(std::string_view s, DeviceClock& out, std::string& why) {
    why = "a moment with its zone is needed, e.g. 2024-03-15T23:30:00+02:00";
    size_t pos = 0;
    int y, mo, d, h, mi, se;
    if (!Digits(s, pos, 4, y) || !Sign(s, pos, '-') || !Digits(s, pos, 2, mo) || !Sign(s, pos, '-') ||
        !Digits(s, pos, 2, d) || !Sign(s, pos, 'T') || !Digits(s, pos, 2, h) || !Sign(s, pos, ':') ||
        !Digits(s, pos, 2, mi) || !Sign(s, pos, ':') || !Digits(s, pos, 2, se))
        return false;
    int offset = 0;
    if (Sign(s, pos, 'Z')) {
        offset = 0;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        const int sign = s[pos++] == '-' ? -1 : 1;
        int oh, om;
        if (!Digits(s, pos, 2, oh) || !Sign(s, pos, ':') || !Digits(s, pos, 2, om)) return false;
        // Real zones lie between -12:00 and +14:00.
        if (oh > 14 || om > 59 || oh * 60 + om > 14 * 60) {
            why = "the zone's offset lies between -14:00 and +14:00";
            return false;
        }
        offset = sign * (oh * 3600 + om * 60);
    } else {
        return false;
    }
    if (pos != s.size()) return false;
    const auto wall = DateTime::TryFromParts(y, mo, d, h, mi, se, 0, DateTimeKind::Utc);
    if (!wall || y < 1970) {
        why = "no such date and time between 1970 and 9999";
        return false;
    }
    out.offsetSeconds = offset;
    // The wall time was converted as if it were UTC, so the offset comes off here: 23:30:00+02:00
    // has offset 7200 and gives 21:30:00 UTC.
    out.unixMicros = (wall->ToUnixSeconds() - offset) * 1'000'000;
    why.clear();
    return true;
}

void SetDeviceClock(const DeviceClock& clock) {
    vt::Platform& p = vt::Platform::Instance();
    p.StartClockAt(clock.unixMicros);
    p.SetFakeLocalOffset(clock.offsetSeconds);
}

}  // namespace vantile

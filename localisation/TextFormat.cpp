/*
 * Turns a template and its arguments into text in one pass from left to right. TryFormatText
 * copies literal characters, cuts each braced item into index, alignment and format, and hands the
 * argument to FormatValue, which returns plain, zero-padded or rounded output. A problem does not
 * stop the pass: the first one is kept in the result, and FormatText logs it. Digits are handled
 * as strings, with the sign kept apart until they are complete.
 */
#include "localisation/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace vantile {

namespace {

constexpr int kMaxPrecision = 99;
// Bounds the padding one item can ask for: "{0,1001}" counts as malformed and is copied as it
// stands.
constexpr int kMaxAlignment = 1000;

std::string Grouped(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the digits left are a multiple of three, but not at the front:
        // "1234567" has n = 7, so commas precede i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string Decimal(uint64_t v) { return std::to_string(v); }

// Integer and fraction digits of |v| rounded to `decimals` places, half away from zero on the
// exact binary value (printed with enough extra places that a true tie shows as 5000...).
void FixedDigits(double absValue, int decimals, std::string& whole, std::string& fraction) {
    constexpr int kExtra = 30;
    const int places = decimals + kExtra;
    // The largest double has 309 digits before the point, so 330 leaves room for them, the point
    // and the terminator, with the decimals counted in places.
    std::string buf(std::size_t(330 + places), '\0');
    const int len = std::snprintf(buf.data(), buf.size(), "%.*f", places, absValue);
    buf.resize(len > 0 ? std::size_t(len) : 0);
    const size_t dot = buf.find('.');
    whole = buf.substr(0, dot);
    std::string frac = dot == std::string::npos ? std::string() : buf.substr(dot + 1);
    frac.resize(std::size_t(places), '0');
    // The first dropped digit decides. 0.125 to two places has a '5' there and becomes 0.13; 1.005
    // is stored slightly below its written value, prints as 1.00499..., and stays 1.00.
    const bool up = frac[std::size_t(decimals)] >= '5';
    std::string digits = whole + frac.substr(0, std::size_t(decimals));
    if (up) {
        int i = int(digits.size()) - 1;
        // Carries through trailing nines. 9.99 to one place gives digits "99" and rounds up: both
        // turn to '0', i falls to -1, and the inserted '1' makes "100", split below into "10" and
        // "0".
        for (; i >= 0; --i) {
            if (digits[std::size_t(i)] == '9') {
                digits[std::size_t(i)] = '0';
            } else {
                ++digits[std::size_t(i)];
                break;
            }
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    // Measured from the right, because a carry may have made the whole part one digit longer.
    const size_t wholeLen = digits.size() - std::size_t(decimals);
    whole = digits.substr(0, wholeLen);
    fraction = digits.substr(wholeLen);
}

// The shortest text that reads back as the same value, laid out as the invariant culture's
// general format does: plain digits for decimal exponents from -5 up to the type's precision,
// scientific ("1.5E+16", "1E-05") beyond.
template <class T>
std::string Shortest(T v, int scientificFrom) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same value. Its
    // scientific form separates digits from exponent: 1234.5 gives "1.2345e+03", so digits become
    // "12345" and exponent 3.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string s(buf, res.ptr);
    std::string sign;
    if (!s.empty() && s[0] == '-') {
        sign = "-";
        s.erase(0, 1);
    }
    const size_t ePos = s.find('e');
    std::string mantissa = s.substr(0, ePos);
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // Zero is settled here, and negative zero keeps its sign as "-0".
    if (digits == "0") return sign + "0";

    // For a double scientificFrom is 15, so 1e14 is written out in full and 1e15 becomes "1E+15".
    // The exponent has at least two digits.
    if (exponent >= scientificFrom || exponent <= -5) {
        std::string out = sign + digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int a = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (a < 10) out += '0';
        out += std::to_string(a);
        return out;
    }
    // 0.00012 has exponent -4 and digits "12", so three zeros follow the point.
    if (exponent < 0) return sign + "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    const size_t intLen = std::size_t(exponent) + 1;
    // When the digits end before the units place, zeros fill the gap: 1200 has digits "12" and
    // intLen 4.
    if (digits.size() <= intLen) return sign + digits + std::string(intLen - digits.size(), '0');
    return sign + digits.substr(0, intLen) + "." + digits.substr(intLen);
}

std::string PlainValue(const FormatArg& arg) {
    switch (arg.GetKind()) {
        case FormatArg::Kind::Integer:
            return (arg.Negative() ? "-" : "") + Decimal(arg.Magnitude());
        case FormatArg::Kind::Single:
            // Narrowed back to float so that the shortest digits are those of the float: 0.1f
            // reads "0.1", where its value as a double would need many more digits.
            return Shortest(static_cast<float>(arg.Real()), 7);
        case FormatArg::Kind::Double:
            return Shortest(arg.Real(), 15);
        case FormatArg::Kind::Bool:
            return arg.Magnitude() ? "True" : "False";
        case FormatArg::Kind::Text:
            return arg.Text();
    }
    return {};
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte "é" takes one
// column when an item is padded.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool ParseSmallInt(std::string_view s, int limit, int& out) {
    // Nine digits at most fit an int, so the sum below cannot overflow. Signs and spaces are
    // refused, and out is untouched on failure.
    if (s.empty() || s.size() > 9) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > limit) return false;
    out = v;
    return true;
}

}  // namespace

std::string FormatValue(const FormatArg& arg, std::string_view itemFormat, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return PlainValue(arg);
    };
    // Texts and booleans take no format, as in the runtime whose texts these are.
    if (itemFormat.empty() || arg.GetKind() == FormatArg::Kind::Text ||
        arg.GetKind() == FormatArg::Kind::Bool)
        return PlainValue(arg);

    const char letter = itemFormat[0];
    // -1 means no precision was given: D then adds no zeros, while N and F use two decimals.
    int precision = -1;
    if (itemFormat.size() > 1 && !ParseSmallInt(itemFormat.substr(1), kMaxPrecision, precision))
        return fail("unsupported format \"" + std::string(itemFormat) + "\"");

    const bool integer = arg.GetKind() == FormatArg::Kind::Integer;
    switch (letter) {
        case 'G':
        case 'g':
            return PlainValue(arg);
        case 'D':
        case 'd': {
            if (!integer) return fail("format \"" + std::string(itemFormat) + "\" needs an integer");
            std::string digits = Decimal(arg.Magnitude());
            // The sign is not counted in the width: -7 with "D3" gives "-007".
            if (precision > int(digits.size())) digits.insert(0, std::size_t(precision) - digits.size(), '0');
            return (arg.Negative() ? "-" : "") + digits;
        }
        case 'N':
        case 'n':
        case 'F':
        case 'f': {
            const bool groups = letter == 'N' || letter == 'n';
            const int decimals = precision < 0 ? 2 : precision;
            std::string whole, fraction;
            bool negative;
            if (integer) {
                // Integers skip the rounding path and its double, so large 64-bit values keep all
                // their digits.
                whole = Decimal(arg.Magnitude());
                fraction.assign(std::size_t(decimals), '0');
                negative = arg.Negative();
            } else {
                const double v = arg.Real();
                if (std::isnan(v) || std::isinf(v)) return PlainValue(arg);
                // The sign is taken before rounding, so -0.001 with "F2" reads "-0.00".
                negative = std::signbit(v);
                FixedDigits(std::fabs(v), decimals, whole, fraction);
            }
            std::string out = negative ? "-" : "";
            out += groups ? Grouped(whole) : whole;
            if (decimals > 0) out += "." + fraction;
            return out;
        }
        default:
            return fail("unsupported format \"" + std::string(itemFormat) + "\"");
    }
}

FormatResult TryFormatText(std::string_view format, const FormatArgs& args) {
    FormatResult result;
    std::string& out = result.text;
    out.reserve(format.size() + 16);
    auto problem = [&](std::string why) {
        if (result.error.empty()) result.error = std::move(why);
    };

    const size_t n = format.size();
    size_t i = 0;
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
            } else {
                problem("unmatched '}' at " + std::to_string(i));
                out += '}';
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // Doubled braces must be recognised before an item is looked for: "{{0}}" gives "{0}" and
        // uses no argument.
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }

        // A format item: {index[,alignment][:format]}
        const size_t close = format.find('}', i + 1);
        const size_t nextOpen = format.find('{', i + 1);
        // Another '{' before the next '}' means this one opens no item. Only this brace is copied,
        // so in "{a {0}" the later item is still filled.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            problem("unclosed '{' at " + std::to_string(i));
            out += '{';
            ++i;
            continue;
        }
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view itemFormat;
        // The colon is split off before the comma, so a comma inside the format is not taken for
        // an alignment. "{0,6:N0}" yields index 0, alignment 6 and format "N0"; 1234 becomes
        // "1,234", padded with one space on the left.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            itemFormat = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        bool alignOk = true;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view a = item.substr(comma + 1);
            item = item.substr(0, comma);
            while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
            while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
            const bool left = !a.empty() && a.front() == '-';
            if (left) a.remove_prefix(1);
            alignOk = ParseSmallInt(a, kMaxAlignment, alignment);
            // A negative alignment means left-aligned, with the padding after the value.
            if (left) alignment = -alignment;
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        int index = 0;
        if (!alignOk || !ParseSmallInt(item, 1'000'000, index)) {
            problem("malformed format item \"" + std::string(format.substr(i, close - i + 1)) + "\"");
            out.append(format.substr(i, close - i + 1));
            i = close + 1;
            continue;
        }

        std::string value;
        if (std::size_t(index) < args.size()) {
            std::string why;
            value = FormatValue(args[std::size_t(index)], itemFormat, &why);
            if (!why.empty()) problem(why);
        } else {
            // The value stays empty but is still padded, so "{1,5}" with one argument gives five
            // spaces.
            problem("no argument " + std::to_string(index) + " (" + std::to_string(args.size()) + " given)");
        }
        const size_t width = CodePoints(value);
        const size_t want = std::size_t(std::abs(alignment));
        // Alignment is a minimum width; a longer value is not cut.
        if (want > width) {
            if (alignment > 0) out.append(want - width, ' ');
            out += value;
            if (alignment < 0) out.append(want - width, ' ');
        } else {
            out += value;
        }
        i = close + 1;
    }
    return result;
}

std::string FormatText(std::string_view format, const FormatArgs& args) {
    FormatResult r = TryFormatText(format, args);
    if (!r.Ok()) vt::Log::Warning("Text format problem (" + r.error + ") in \"" + std::string(format) + "\"");
    // The text is returned even when a problem was logged, so the caller has something to show.
    return std::move(r.text);
}

}  // namespace vantile

#pragma once
// Composite formatting of the language files' texts: "{0}", "{1,-6}", "{0:D2}", "{0:N2}" and the
// doubled braces "{{" and "}}". Numbers are written as the invariant culture writes them: "-" for
// negatives, "," between thousands and "." before decimals, rounding half away from zero.
//
// Supported standard formats: D[n] (integers, at least n digits), N[n] (thousands separators,
// n decimals, 2 by default), F[n] (fixed, n decimals, 2 by default), G or none (the shortest text
// that reads back as the same value). A text never makes the formatter fail: a malformed item is
// copied as it stands, a missing argument reads as empty, an unknown format falls back to the
// plain value, and the problem is reported.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantile {

class FormatArg {
public:
    enum class Kind { Integer, Single, Double, Bool, Text };

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : kind_(Kind::Integer) {  // NOLINT: implicit, arguments are written as values
        if constexpr (std::is_signed_v<T>) {
            negative_ = v < 0;
            magnitude_ = negative_ ? uint64_t(0) - static_cast<uint64_t>(static_cast<int64_t>(v))
                                   : static_cast<uint64_t>(v);
        } else {
            magnitude_ = static_cast<uint64_t>(v);
        }
    }
    FormatArg(bool v) : kind_(Kind::Bool), magnitude_(v ? 1 : 0) {}       // NOLINT
    FormatArg(char c) : kind_(Kind::Text), text_(1, c) {}                 // NOLINT
    FormatArg(float v) : kind_(Kind::Single), real_(v) {}                 // NOLINT
    FormatArg(double v) : kind_(Kind::Double), real_(v) {}                // NOLINT
    FormatArg(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}    // NOLINT
    FormatArg(std::string s) : kind_(Kind::Text), text_(std::move(s)) {}  // NOLINT
    FormatArg(std::string_view s) : kind_(Kind::Text), text_(s) {}        // NOLINT

    Kind GetKind() const { return kind_; }
    bool Negative() const { return negative_; }
    uint64_t Magnitude() const { return magnitude_; }
    double Real() const { return real_; }
    const std::string& Text() const { return text_; }

    bool operator==(const FormatArg&) const = default;

private:
    Kind kind_;
    bool negative_ = false;
    uint64_t magnitude_ = 0;
    double real_ = 0;
    std::string text_;
};

using FormatArgs = std::vector<FormatArg>;

struct FormatResult {
    std::string text;
    std::string error;  // the first problem found, empty when the format was sound
    bool Ok() const { return error.empty(); }
};

// Formats without logging.
FormatResult TryFormatText(std::string_view format, const FormatArgs& args);
// Formats and logs a warning naming the format when it was not sound.
std::string FormatText(std::string_view format, const FormatArgs& args);
// One value with a standard format such as "D2" or "N0" (empty: the plain value). `error`, when
// given, receives the reason an unusable format was replaced by the plain value.
std::string FormatValue(const FormatArg& arg, std::string_view itemFormat, std::string* error = nullptr);

}  // namespace vantile

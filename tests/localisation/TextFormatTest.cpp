/*
 * Checks the formatter behind the game's texts: placeholders, alignment, number formats and what
 * becomes of a malformed format. Most tests run a table through TryFormatText(), which returns the
 * text together with whether the format was sound. FormatText() gives the text alone and logs a
 * problem, which the last test covers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "localisation/TextFormat.h"

using vantile::FormatArgs;
using vantile::FormatText;
using vantile::TryFormatText;

namespace {

struct Case {
    const char* format;
    FormatArgs args;
    const char* expected;
};

// One verdict holds for a whole table, so sound and malformed formats need separate tables. The
// text is compared in both cases, since a malformed format still gives one.
void ExpectCases(const std::vector<Case>& cases, bool sound) {
    for (const Case& c : cases) {
        auto r = TryFormatText(c.format, c.args);
        EXPECT_EQ(r.text, c.expected) << "format: " << c.format;
        EXPECT_EQ(r.Ok(), sound) << "format: " << c.format << " error: " << r.error;
    }
}

}  // namespace

TEST(TextFormatTest, PlaceholdersAndEscapedBraces) {
    // "{{{0}}}" reads as an escaped brace, the item and another escaped brace, giving "{5}".
    // Alignment pads on the left, or on the right when negative, and counts characters, not bytes:
    // "日本" in width 3 gets one space, though it takes six bytes in UTF-8.
    ExpectCases(
        {
            {"Deal #{0}", {123456}, "Deal #123456"},
            {"{0}", {""}, ""},
            {"Hint {0} of {1}", {2, 7}, "Hint 2 of 7"},
            {"{1} {0}", {"January", 5}, "5 January"},
            {"{0}{0}", {"ab"}, "abab"},
            {"{{0}}", {1}, "{0}"},
            {"{{{0}}}", {5}, "{5}"},
            {"no items", {}, "no items"},
            {"[{0,5}]", {42}, "[   42]"},
            {"[{0,-4}]", {"ab"}, "[ab  ]"},
            {"[{0,3}]", {"日本"}, "[ 日本]"},
            {"{0} {1}", {true, 'x'}, "True x"},
            {"{0:N2}", {"text ignores formats"}, "text ignores formats"},
        },
        true);
}

TEST(TextFormatTest, StandardNumberFormats) {
    // D pads the digits without counting the sign, so -5 with D3 is "-005", and a longer number
    // isn't cut. Rounding can add a digit and a separator, as 999.5 becomes "1,000". The smallest
    // int64_t is included because its positive value doesn't fit the type.
    ExpectCases(
        {
            // Clock and countdown parts.
            {"{0:D2}:{1:D2}:{2:D2}", {1, 5, 59}, "01:05:59"},
            {"{0:D2}", {123}, "123"},
            {"{0:D3}", {-5}, "-005"},
            {"{0:d}", {7}, "7"},
            // Thousands separators as the invariant culture writes them.
            {"{0:N0}", {1234567}, "1,234,567"},
            {"{0:N0}", {-1234}, "-1,234"},
            {"{0:N0}", {999}, "999"},
            {"{0:N}", {1234.5}, "1,234.50"},
            {"{0:N2}", {int64_t(1000)}, "1,000.00"},
            {"{0:N0}", {std::numeric_limits<int64_t>::min()}, "-9,223,372,036,854,775,808"},
            {"{0}", {std::numeric_limits<uint64_t>::max()}, "18446744073709551615"},
            {"{0:F1}", {9.96}, "10.0"},
            {"{0:F0}", {1234.0}, "1234"},
            // The coin counter's texts, computed in single precision.
            {"{0:N0}M", {1000000 / 1000000.0f}, "1M"},
            {"{0:N2}M", {1500000 / 1000000.0f}, "1.50M"},
            {"{0:N3}B", {1234567890 / 1000000000.0f}, "1.235B"},
            {"{0:N0}", {999.5}, "1,000"},
            // Rounding is half away from zero on the exact binary value.
            {"{0:N2}", {0.125}, "0.13"},
            {"{0:N2}", {-0.125}, "-0.13"},
            {"{0:N2}", {2.675}, "2.67"},  // 2.67499999... in binary
            {"{0:N1}", {0.05}, "0.1"},
        },
        true);
}

TEST(TextFormatTest, PlainRealsReadBackAsTheSameValue) {
    // Exponents appear below 0.0001 and for large values, and the upper limit depends on the type:
    // the double 1e14 is written out, while the float 12345678 already takes an exponent. Negative
    // zero keeps its sign.
    ExpectCases(
        {
            {"{0}", {0.1}, "0.1"},
            {"{0}", {0.1f}, "0.1"},
            {"{0}", {1.5f}, "1.5"},
            {"{0}", {123.0}, "123"},
            {"{0}", {-2.25}, "-2.25"},
            {"{0}", {0.0001}, "0.0001"},
            {"{0}", {0.00001}, "1E-05"},
            {"{0}", {1e14}, "100000000000000"},
            {"{0}", {1e16}, "1E+16"},
            {"{0}", {1.5e16}, "1.5E+16"},
            {"{0}", {12345678.0f}, "1.2345678E+07"},
            {"{0}", {-0.0}, "-0"},
            {"{0:G}", {2.5}, "2.5"},
        },
        true);
}

TEST(TextFormatTest, MalformedFormatsFallBackWithoutLosingText) {
    // Items that can't be read stay as written, an unusable number format falls back to the plain
    // value, and a missing argument gives nothing. In "{0{1}" the first part is copied and the
    // item after it is filled with 2, giving "{02".
    ExpectCases(
        {
            {"open {0", {1}, "open {0"},
            {"lone } brace", {}, "lone } brace"},
            {"{x} and {0}", {1}, "{x} and 1"},
            {"{ 0}", {1}, "{ 0}"},
            {"{-1}", {1}, "{-1}"},
            {"{0,abc}", {1}, "{0,abc}"},
            {"{0{1}", {1, 2}, "{02"},
            {"score {0:Q}", {5}, "score 5"},
            {"{0:N2x}", {5}, "5"},
            {"a {0:D2} b", {1.5}, "a 1.5 b"},
            {"{0} of {1}", {""}, " of "},
            {"{2}", {}, ""},
        },
        false);
}

TEST(TextFormatTest, FormatTextLogsTheProblem) {
    vt::LogCapture log;
    EXPECT_EQ(FormatText("Hint {0} of {1}", {3}), "Hint 3 of ");
    // The warning carries the format as written, so the text at fault can be found from the log.
    EXPECT_TRUE(log.Contains("Hint {0} of {1}", vt::LogLevel::Warning));
    // Empties the capture, so the count of zero below speaks for the sound format alone.
    log.Clear();
    EXPECT_EQ(FormatText("Deal #{0}", {9}), "Deal #9");
    EXPECT_EQ(log.Count(vt::LogLevel::Warning), 0);
}

#pragma once
// Line breaking for wrapped labels. Latin text breaks at spaces only; Chinese and Japanese text
// also breaks between any two of its characters, except before closing punctuation ("。" "，"
// "」" "ー" small kana...) and after opening punctuation ("「" "（" "“"...). A number stays with
// the CJK word that follows it ("52 张", "3/31 天"), and a paragraph's last line never holds a
// single CJK character when the line above can give it a neighbour.
//
// A segment that cannot be broken and is wider than the line on its own (a long word in a narrow
// box) is cut after its last character that fits, and the layout says so (BrokeWord): a label
// that shrinks its font to fit treats that as not fitting.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct WrappedText {
    std::vector<std::string> lines;  // one per line shown; "\n" starts a paragraph (kept as lines)
    bool brokeWord = false;          // some segment was cut inside because it fits no line at all
};

// Width of a piece of one line, in the same units as maxWidth.
using MeasureWidth = std::function<int(std::string_view)>;

// Lays the text out in lines no wider than maxWidth (0 or less: paragraphs only).
WrappedText WrapText(std::string_view utf8, int maxWidth, const MeasureWidth& measure);

// Whether a line may break between the two code points (with spaces between them when spaced).
// Exposed for tests of the rules.
bool MayBreakBetween(char32_t before, char32_t after, bool spaced);

}  // namespace vt

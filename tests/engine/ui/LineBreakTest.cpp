// Line breaking on a table of cases, with widths counted as a monospaced font would (Latin one
// unit, CJK two), then the real texts in the game's fonts at the widths their labels have.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/resources/Fonts.h"
#include "engine/ui/LineBreak.h"
#include "engine/ui/Text.h"
#include "tests/support/LineRules.h"

namespace vt {
namespace {

// Counts characters after decoding, not bytes: ASCII is one unit and everything else two, so "把 52
// 张" is 2 + 1 + 2 + 1 + 2 = 8.
int Units(std::string_view s) {
    int w = 0;
    for (char32_t c : vantile::testsupport::Utf32(s)) w += c < 0x80 ? 1 : 2;
    return w;
}

// A width of 0 means no limit, so only the text's own line ends split it. The flag stays false
// except where a word or character is too wide for the line and has to be forced.
struct BreakCase {
    const char* what;
    const char* text;
    int width;
    std::vector<std::string> lines;
    bool brokeWord = false;
};

TEST(LineBreak, TableOfCases) {
    // The expected lines are often shorter than the width allows, because a rule moves a character
    // down. At width 8 "四个空当" would fit exactly, but then the comma would start the next line, so
    // 当 goes down with it. At width 14 seven characters fit and 花 would be left alone, so 种 joins
    // it.
    const std::vector<BreakCase> cases = {
        {"a number stays with its counter", "把 52 张牌全部移到", 8, {"把 52 张", "牌全部", "移到"}},
        {"nor ends a line without it", "把 52 张牌全部移到", 6, {"把", "52 张", "牌全部", "移到"}},
        {"a counter right after the number", "共52张牌", 4, {"共", "52张", "牌"}},
        {"no comma or stop starts a line", "四个空当，可以暂放。", 8, {"四个空", "当，可以", "暂放。"}},
        {"no opening quote ends a line", "点击“提示”就能看到", 8, {"点击“提", "示”就能", "看到"}},
        {"Traditional punctuation", "「遊戲規則」，請閱讀。", 8, {"「遊戲規", "則」，請", "閱讀。"}},
        {"vertical-form corner brackets", "﹁好﹂﹐是", 8, {"﹁好﹂﹐", "是"}},
        {"small kana and the long mark stay behind",
         "コーヒーをちょっと",
         6,
         {"コー", "ヒーを", "ちょっ", "と"}},
        {"Japanese stops, no lone last kana", "はい、そうです。", 6, {"はい、", "そう", "です。"}},
        {"dashes and ellipses are not parted", "等等——好……吧", 6, {"等等", "——", "好……", "吧"}},
        {"Latin and CJK meet at a space", "Vantile 使用一副牌", 10, {"Vantile 使", "用一副牌"}},
        {"Latin beside CJK without a space", "从A依次叠到K", 6, {"从A依", "次叠到", "K"}},
        {"a percentage with its counter", "完成 50% 的牌局", 8, {"完成", "50% 的", "牌局"}},
        {"Latin breaks at spaces only", "Free coins every day", 11, {"Free coins", "every day"}},
        {"no break before a spaced mark", "Bravo ! Encore", 7, {"Bravo !", "Encore"}},
        {"paragraphs and blank lines stay", "甲乙\n\n丙丁", 10, {"甲乙", "", "丙丁"}},
        {"without a width only paragraphs", "Free coins\nevery day", 0, {"Free coins", "every day"}},
        {"a lone last character takes a neighbour", "四个收牌区每种花", 14, {"四个收牌区每", "种花"}},
        {"a word too wide for any line is cut",
         "Tagesherausforderung ok",
         8,
         {"Tagesher", "ausforde", "rung ok"},
         true},
        {"characters wider than the line, one a line", "甲乙 丙", 1, {"甲", "乙", "丙"}, true},
        {"a long word on its own line is kept whole when it fits",
         "ab Tagesherausforderung",
         20,
         {"ab", "Tagesherausforderung"}},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Units is handed in as the measuring function, so this test needs no font and its widths
        // are exact.
        const WrappedText w = WrapText(c.text, c.width, Units);
        EXPECT_EQ(w.lines, c.lines);
        EXPECT_EQ(w.brokeWord, c.brokeWord);
        for (const std::string& line : w.lines) {
            // One character wider than the line fills it alone.
            if (c.width > 0 && vantile::testsupport::Utf32(line).size() > 1) {
                // Measured again here, independently of the expected lines, so a mistake in the
                // table itself shows up too.
                EXPECT_LE(Units(line), c.width) << line;
            }
        }
    }
}

// The last argument tells whether a space stands between the two characters. A space opens a break
// between Latin letters, but not between a number and its counter or before a full stop.
TEST(LineBreak, PairRules) {
    EXPECT_TRUE(MayBreakBetween(U'牌', U'全', false));
    EXPECT_FALSE(MayBreakBetween(U'牌', U'，', false));
    EXPECT_FALSE(MayBreakBetween(U'牌', U'。', true));
    EXPECT_FALSE(MayBreakBetween(U'「', U'遊', false));
    EXPECT_FALSE(MayBreakBetween(U'“', U'提', false));
    EXPECT_FALSE(MayBreakBetween(U'2', U'张', true));
    EXPECT_TRUE(MayBreakBetween(U'把', U'5', true));
    EXPECT_FALSE(MayBreakBetween(U'a', U'b', false));
    EXPECT_TRUE(MayBreakBetween(U'a', U'b', true));
    EXPECT_FALSE(MayBreakBetween(U'ち', U'ょ', false));
    EXPECT_FALSE(MayBreakBetween(U'コ', U'ー', false));
}

// The game's own texts in Chinese and Traditional Chinese (rules guide, privacy page, win panel,
// year view), in the game's font, at every width from a narrow phone's label to a tablet's.
TEST(LineBreak, GameTextsBreakWellAtEveryWidth) {
    // Its destructor closes the fonts on every way out, including the early return of a failed
    // ASSERT.
    struct Opened {
        ~Opened() { Fonts::Shutdown(); }
    } opened;
    ASSERT_TRUE(Fonts::Init(std::string(VANTILE_TEST_ASSETS) + "/Fonts"));
    const std::vector<std::pair<const char*, const char*>> texts = {
        {"Help", "Guide1"},
        {"Help", "Guide2"},
        {"Help", "Guide3"},
        {"Help", "Guide4"},
        {"Help", "Guide5"},
        {"Help", "Guide6"},
        {"Help", "Rules.Intro"},
        {"UI", "Privacy.Text"},
        {"UI", "Win.Title"},
        {"UI", "Win.New"},
        {"UI", "MonthPanel.CupFinish"},
        {"UI", "MonthPanel.CupNotFinish0"},
        {"UI", "MonthPanel.CupNotFinish1"},
    };
    // Counts the layouts really checked, since keys a language file lacks are skipped without
    // failing.
    int checked = 0;
    for (const char* language : {"Chinese", "Traditional"}) {
        for (const auto& [file, key] : texts) {
            std::ifstream in(std::string(VANTILE_TEST_ASSETS) + "/Localization/" + language + "/" + file +
                             ".json");
            // Parsing is told not to throw, so a file that is absent or malformed gives a
            // discarded value and the assertion below names it.
            const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << language << " " << file;
            if (!j.contains(key)) continue;
            // The placeholders are filled before layout, as their braces would be measured
            // otherwise. Each is three characters long, and its first occurrence becomes 28, a
            // number that the counter rules then apply to.
            std::string text = j[key].get<std::string>();
            for (const char* arg : {"{0}", "{1}", "{2}"})
                if (auto at = text.find(arg); at != std::string::npos) text.replace(at, 3, "28");
            // The same font name and size as the layout below, picked for the whole text, so the
            // lines can be measured apart from the code that broke them.
            TTF_Font* f = Fonts::ForText("Regular", 28, text);
            ASSERT_NE(f, nullptr);
            // Steps of 11 give 87 widths for each text, from 150 to 1096.
            for (int width = 150; width <= 1100; width += 11) {
                SCOPED_TRACE(std::string(language) + " " + key + " at " + std::to_string(width));
                const WrappedText w = Text::LayOut("Regular", 28, text, width);
                ASSERT_FALSE(w.lines.empty());
                // Even the narrowest width has room for the longest unbreakable piece, so no word
                // may be cut.
                EXPECT_FALSE(w.brokeWord);
                EXPECT_EQ(vantile::testsupport::LineFault(text, w.lines), "");
                for (const std::string& line : w.lines) {
                    int lw = 0, lh = 0;
                    // SDL_ttf returns 0 on success; a failed measurement would leave the width at
                    // 0 and let any line pass.
                    ASSERT_EQ(TTF_SizeUTF8(f, line.c_str(), &lw, &lh), 0);
                    EXPECT_LE(lw, width) << line;
                }
                ++checked;
            }
        }
    }
    // At 87 widths a text, at least 12 of the 26 language and key pairs must have been found: 11
    // would give only 957.
    EXPECT_GT(checked, 1000);
}

// The height a laid-out text is measured at is the height it is drawn at.
TEST(LineBreak, MeasuredHeightIsTheDrawnHeight) {
    struct Opened {
        ~Opened() { Fonts::Shutdown(); }
    } opened;
    ASSERT_TRUE(Fonts::Init(std::string(VANTILE_TEST_ASSETS) + "/Fonts"));
    for (const char* text : {"一", "把 52 张牌全部移到四个收牌区", "Free coins\n\nevery day", "甲\n乙\n丙"}) {
        TTF_Font* f = Fonts::ForText("Regular", 30, text);
        const WrappedText w = Text::LayOut("Regular", 30, text, 200);
        std::string joined;
        // Newlines go between lines only, so an empty paragraph in the middle keeps its line and
        // none is added at the start.
        for (size_t i = 0; i < w.lines.size(); ++i) joined += (i ? "\n" : "") + w.lines[i];
        // A wrap length of 0 makes SDL_ttf break at newlines alone, so it draws exactly the lines
        // that the layout chose.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, joined.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        ASSERT_NE(s, nullptr) << text;
        const int lines = static_cast<int>(w.lines.size());
        // The first line takes the larger of font height and line skip, and each further line adds
        // one skip. Three lines make that first height plus two skips.
        EXPECT_EQ(s->h, std::max(TTF_FontHeight(f), TTF_FontLineSkip(f)) + TTF_FontLineSkip(f) * (lines - 1))
            << text;
        SDL_FreeSurface(s);
    }
}

}  // namespace
}  // namespace vt

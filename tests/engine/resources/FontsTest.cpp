// The fonts by name: Chinese text in the bold font is drawn as heavy as Latin bold text, though
// the CJK fallback font has one weight only.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Fonts.h"

namespace vt {
namespace {

// The summed coverage of a line drawn at 40 px.
double Ink(const std::string& font, const std::string& text) {
    TTF_Font* f = Fonts::ForText(font, 40, text);
    if (!f) return 0;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    double sum = 0;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) sum += (row[x] >> 24) / 255.0;
    }
    SDL_FreeSurface(argb);
    return sum;
}

TEST(Fonts, BoldChineseIsAsHeavyAsBoldLatin) {
    struct Opened {
        ~Opened() { Fonts::Shutdown(); }
    } opened;
    ASSERT_TRUE(Fonts::Init(std::string(VANTILE_TEST_ASSETS) + "/Fonts"));
    const double latin = Ink("Bold", "New Game") / Ink("Regular", "New Game");
    ASSERT_GT(latin, 1.2);
    for (const char* text : {"新游戏", "提示", "設定", "撤销 Undo"}) {
        const double chinese = Ink("Bold", text) / Ink("Regular", text);
        EXPECT_GT(chinese, latin * 0.85) << text;
    }
    // The fallback still covers the text, in both weights.
    EXPECT_NE(Fonts::ForText("Bold", 40, "新游戏"), Fonts::Get("Bold", 40));
    EXPECT_NE(Fonts::ForText("Bold", 40, "新游戏"), Fonts::ForText("Regular", 40, "新游戏"));
}

// The generated pictures draw their lines with the interface's own fonts (one cache), and letting
// go of the picture-only sizes leaves every font the interface uses open.
TEST(Fonts, PictureLinesShareTheOneCacheAndReleaseOnlyTheirOwnSizes) {
    struct Opened {
        ~Opened() { Fonts::Shutdown(); }
    } opened;
    const std::string folder = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
    ASSERT_TRUE(Fonts::Init(folder));
    TTF_Font* bold = Fonts::Get("Bold", 40);
    ASSERT_NE(bold, nullptr);
    const size_t interfaceFonts = Fonts::OpenCount();

    TextLine line;
    ASSERT_TRUE(Fonts::RenderLine("Bold", 40, "New Game", line, folder));
    EXPECT_EQ(Fonts::OpenCount(), interfaceFonts) << "the same folder's font is not opened twice";
    EXPECT_EQ(line.ascent, TTF_FontAscent(bold));
    SDL_Surface* s = TTF_RenderUTF8_Blended(bold, "New Game", SDL_Color{255, 255, 255, 255});
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(line.coverage.w, s->w);
    ASSERT_EQ(line.coverage.h, s->h);
    double ink = 0;
    for (float a : line.coverage.a) ink += a;
    EXPECT_NEAR(ink, Ink("Bold", "New Game"), 0.01);
    SDL_FreeSurface(s);

    // Sizes and fallbacks only pictures asked for are theirs to release.
    ASSERT_TRUE(Fonts::RenderLine("Regular", 333, "A", line));
    ASSERT_TRUE(Fonts::RenderLine("Bold", 40, "新游戏", line));
    EXPECT_EQ(Fonts::OpenCount(), interfaceFonts + 2);
    Fonts::ReleasePictureFonts();
    EXPECT_EQ(Fonts::OpenCount(), interfaceFonts);
    EXPECT_EQ(Fonts::Get("Bold", 40), bold) << "the interface's font stayed open";

    // A folder without the fonts draws nothing and says so.
    LogCapture log;
    EXPECT_FALSE(Fonts::RenderLine("Bold", 40, "New Game", line, "/nonexistent/fonts"));
    EXPECT_TRUE(line.coverage.Empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("/nonexistent/fonts"), std::string::npos);
}

}  // namespace
}  // namespace vt

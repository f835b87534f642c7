// The fonts by name: Chinese text in the bold font is drawn as heavy as Latin bold text, though
// the CJK fallback font has one weight only.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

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

}  // namespace
}  // namespace vt

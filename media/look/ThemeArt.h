#pragma once
// The downloadable themes' pictures, drawn by the content tool for the web host: each theme has
// its own palette, face style, card back and table background, so two themes differ at a glance.
// Faces share the built-in cards' size (96 x 142 units) and keep rank and suit in the top 20
// units, which a squeezed column still shows.
#include "media/look/Raster.h"

namespace vantile::look {

class Canvas;

enum class ThemeFace { Classic, Modern, Badge, Minimal, Framed };
enum class ThemeBack { Lattice, Waves, Stripes, Stars, Petals, Fan };
enum class ThemeScene { Meadow, Ocean, Maple, Midnight, Blossom, Deco };

struct ThemeStyle {
    const char* key;  // file names: "<key>" backgrounds, "<key>_cards" package, "thumb_<key>"
    const char* nameEN;
    const char* nameCN;
    int price;  // coins
    ThemeFace face;
    Color paper, paperShade, edge;
    Color red, black;  // the two suit colours
    Color accent;      // frames and court panels
    ThemeBack back;
    Color backA, backB;
    ThemeScene scene;
};

inline constexpr ThemeStyle kThemeStyles[] = {
    {"meadow", "Meadow", "草地", 300, ThemeFace::Classic, Hex(0xFFFDF4), Hex(0xF3EEDC), Hex(0xB5AB90),
     Hex(0xC8102E), Hex(0x161616), Hex(0xF6EED6), ThemeBack::Lattice, Hex(0xB3202A), Hex(0x6E0F16),
     ThemeScene::Meadow},
    {"ocean", "Ocean", "海洋", 500, ThemeFace::Modern, Hex(0xF7FBFF), Hex(0xE3EEF9), Hex(0x86A9CF),
     Hex(0xD7263D), Hex(0x0B2545), Hex(0xE4F1FB), ThemeBack::Waves, Hex(0x1B98E0), Hex(0x0E2A52),
     ThemeScene::Ocean},
    {"maple", "Maple", "枫叶", 600, ThemeFace::Badge, Hex(0xFBF3E4), Hex(0xEEDFC2), Hex(0xA88A5E),
     Hex(0xB3261E), Hex(0x2E2018), Hex(0xF5E6C8), ThemeBack::Stripes, Hex(0xD0641F), Hex(0x5E2A10),
     ThemeScene::Maple},
    {"midnight", "Midnight", "午夜", 800, ThemeFace::Modern, Hex(0x222A3C), Hex(0x171D2B), Hex(0x5A6788),
     Hex(0xFF6B7D), Hex(0xF2F5FB), Hex(0x34405C), ThemeBack::Stars, Hex(0x3B4C99), Hex(0x0A0F26),
     ThemeScene::Midnight},
    {"blossom", "Blossom", "樱花", 1000, ThemeFace::Minimal, Hex(0xFFF8FB), Hex(0xFBE5EE), Hex(0xDDAFC3),
     Hex(0xD6336C), Hex(0x2D2A4A), Hex(0xFCEAF1), ThemeBack::Petals, Hex(0xEE7AA6), Hex(0xA8365F),
     ThemeScene::Blossom},
    {"deco", "Art Deco", "装饰艺术", 1200, ThemeFace::Framed, Hex(0xFFFBEF), Hex(0xF2E8CF), Hex(0xA88F55),
     Hex(0xA4161A), Hex(0x101418), Hex(0xC9A227), ThemeBack::Fan, Hex(0xC9A227), Hex(0x0D3A2C),
     ThemeScene::Deco},
};
inline constexpr int kThemeStyleCount = static_cast<int>(sizeof(kThemeStyles) / sizeof(kThemeStyles[0]));

// On a 96 x 142 canvas.
void DrawThemeFace(Canvas& c, const ThemeStyle& style, int suit, int number);
void DrawThemeBack(Canvas& c, const ThemeStyle& style);
// On a 720 x 1280 (portrait) or 1280 x 720 (landscape) canvas.
void DrawThemeBackground(Canvas& c, const ThemeStyle& style, bool landscape);
// On a 300 x 200 canvas: the table with a fan of cards and the back.
void DrawThemeThumb(Canvas& c, const ThemeStyle& style);

}  // namespace vantile::look

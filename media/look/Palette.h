/*
 * Holds the colours as compile-time constants and maps a hue index to a base colour and its darker
 * partner. Drawing code can name a constant directly, or go through HueColors when the colour is
 * chosen by number. LookCache::LookKey does not hash these values, so after changing one, raise
 * kLookVersion or stored pictures keep the old colour.
 */
#pragma once
// The one palette of the game's interface and cards: flat colours with a darker partner for
// edges and pressed lips, and a lighter one for highlights.
#include "media/look/Raster.h"

namespace vantile::look::palette {

constexpr Color kCardRed = Hex(0xD21F3C);
constexpr Color kCardBlack = Hex(0x1B2130);
constexpr Color kCardPaper = Hex(0xFFFFFF);
constexpr Color kCardPaperShade = Hex(0xF3F5F9);
constexpr Color kCardEdge = Hex(0xB9C1CE);

constexpr Color kBlue = Hex(0x2A86E8);
// Serves twice, as the darker partner of blue and as the base of navy in HueColors, so changing it
// alters both families.
constexpr Color kBlueDark = Hex(0x1660B8);
constexpr Color kBlueDeep = Hex(0x0E3F7D);
constexpr Color kBlueLight = Hex(0x8CC4FF);
constexpr Color kGreen = Hex(0x2FBF55);
constexpr Color kGreenDark = Hex(0x1E8E3C);
constexpr Color kOrange = Hex(0xFF9F1A);
constexpr Color kOrangeDark = Hex(0xD9760A);
constexpr Color kRed = Hex(0xF0524F);
constexpr Color kRedDark = Hex(0xBF3034);
constexpr Color kPurple = Hex(0x8B5CF6);
constexpr Color kPurpleDark = Hex(0x6337CC);
constexpr Color kTeal = Hex(0x17B3A3);
constexpr Color kTealDark = Hex(0x0E8377);
constexpr Color kPink = Hex(0xF25C9A);
constexpr Color kGold = Hex(0xFFC933);
constexpr Color kGoldDark = Hex(0xDE9410);
constexpr Color kGoldLight = Hex(0xFFE9A0);
constexpr Color kSilver = Hex(0xD5DCE6);
constexpr Color kSilverDark = Hex(0x9AA6B8);
constexpr Color kBronze = Hex(0xE0965A);
constexpr Color kBronzeDark = Hex(0xA9602C);
constexpr Color kGreyButton = Hex(0xAEB7C6);
constexpr Color kGreyButtonDark = Hex(0x7F8A9D);

constexpr Color kInk = Hex(0x25324A);
constexpr Color kMuted = Hex(0x8B96A9);
constexpr Color kLine = Hex(0xDCE2EC);
constexpr Color kPanel = Hex(0xFFFFFF);
constexpr Color kPanelInset = Hex(0xEEF3FA);
constexpr Color kShadow = Hex(0x0B1B33, 0.32f);
constexpr Color kGlow = Hex(0xFFD84D);
constexpr Color kSkin = Hex(0xF7D2B0);
constexpr Color kSkinShade = Hex(0xE3AE88);

}  // namespace vantile::look::palette

namespace vantile::look {

// Colour families of buttons and icon tiles, by index (the sprite table's variants use them).
enum Hue : int {
    // Numbered on from 0, up to 9 for navy. The variants hold plain numbers, so a new hue belongs
    // at the end; one put in between would recolour entries that use the later ones.
    kHueBlue = 0,
    kHueGreen,
    kHueOrange,
    kHueRed,
    kHueGrey,
    kHuePurple,
    kHueTeal,
    kHueGold,
    kHuePink,
    kHueNavy
};

struct HuePair {
    // HueColors fills the pair by position, so base has to stay first.
    Color base;
    Color dark;
};

inline HuePair HueColors(int hue) {
    using namespace palette;
    switch (hue) {
        case kHueGreen:
            return {kGreen, kGreenDark};
        case kHueOrange:
            return {kOrange, kOrangeDark};
        case kHueRed:
            return {kRed, kRedDark};
        case kHueGrey:
            return {kGreyButton, kGreyButtonDark};
        case kHuePurple:
            return {kPurple, kPurpleDark};
        case kHueTeal:
            return {kTeal, kTealDark};
        case kHueGold:
            return {kGold, kGoldDark};
        case kHuePink:
            return {kPink, Hex(0xC23A74)};
        case kHueNavy:
            return {kBlueDark, kBlueDeep};
        // Blue has no case of its own and lands here, together with numbers outside the enum such
        // as -1 or 12.
        default:
            return {kBlue, kBlueDark};
    }
}

}  // namespace vantile::look

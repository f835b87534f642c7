/*
 * Draws the theme content from the built-in style table and writes it as the files a web host
 * serves. ThemeCatalogue turns the styles into catalogue entries, and BuildThemeContent takes its
 * file and picture names from those entries, so the catalogue and the files agree. Each theme gets
 * a face package and two backgrounds, while the thumbnails of all themes gather in one package.
 * WriteThemeSheets draws the same pictures onto one sheet per theme instead.
 */
#include "themes/ThemeContent.h"

#include <filesystem>

#include "engine/packages/PackageBuilder.h"
#include "engine/resources/ImageCodec.h"
#include "media/look/Canvas.h"
#include "media/look/SpriteCatalogue.h"
#include "media/look/Text.h"
#include "media/look/ThemeArt.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;
using look::kThemeStyles;
using look::ThemeStyle;

constexpr const char* kSuitNames[] = {"Spade", "Heart", "Club", "Diamond"};
// Faces at two pixels a unit, the resolution of the built-in faces; thumbnails likewise.
constexpr float kFaceScale = 2;
constexpr float kThumbW = 300, kThumbH = 200;

}  // namespace

// Id is the position in the style table, which is also the position in the list, and ThemeManager
// goes by that position. The file and sprite names derive from the style's key: a key "sea" gives
// BgIndex "sea", Thumb "thumb_sea" and ABName "sea_cards". Changing a key therefore renames the
// theme's files.
ThemeConfig ThemeCatalogue(int thumbVersion) {
    ThemeConfig config;
    config.ThemeBgVersion = thumbVersion;
    config.ThemeBgName = "2021/thumb";
    for (int i = 0; i < look::kThemeStyleCount; ++i) {
        const ThemeStyle& t = kThemeStyles[i];
        ThemeItem item;
        item.Id = i;
        item.NameEN = t.nameEN;
        item.NameCN = t.nameCN;
        item.BgIndex = t.key;
        item.Thumb = std::string("thumb_") + t.key;
        item.Price = t.price;
        item.ABName = std::string(t.key) + "_cards";
        config.ThemeItemList.push_back(item);
    }
    return config;
}

ThemeContentResult BuildThemeContent(const std::string& dirText, const ThemeContentOptions& options) {
    ThemeContentResult result;
    const fs::path dir(dirText);
    look::TextRenderer text(options.fontsDir);
    if (!text.Available()) {
        result.error = "no fonts in " + options.fontsDir;
        return result;
    }
    const ThemeConfig config = ThemeCatalogue(options.thumbVersion);
    // Lives outside the loop because it collects one picture from each theme; the face builder is
    // made afresh per theme, so a package holds only its own 52 faces and back.
    vt::PackageBuilder thumbs;
    for (int i = 0; i < look::kThemeStyleCount; ++i) {
        const ThemeStyle& t = kThemeStyles[i];
        // The same index fits both tables because ThemeCatalogue adds one item per style, in
        // order.
        const ThemeItem& item = config.ThemeItemList[static_cast<size_t>(i)];
        vt::PackageBuilder faces;
        for (int suit = 0; suit < 4; ++suit) {
            for (int n = 1; n <= 13; ++n) {
                const vt::Bitmap face =
                    DrawContent(look::kCardWidth, look::kCardHeight, kFaceScale, text,
                                [&](look::Canvas& c) { look::DrawThemeFace(c, t, suit, n); });
                faces.AddPicture(std::string(kSuitNames[suit]) + std::to_string(n) + ".png", face);
            }
        }
        faces.AddPicture("CardBack.png", DrawContent(look::kCardWidth, look::kCardHeight, kFaceScale, text,
                                                     [&](look::Canvas& c) { look::DrawThemeBack(c, t); }));
        // The first failed write ends the build; files written before it stay in the folder.
        if (!WriteContentFile(dir, "Android/ssf/2021/ab/" + item.ABName, faces.Finish(), result))
            return result;
        for (bool landscape : {false, true}) {
            const vt::Bitmap bg =
                DrawContent(landscape ? 1280 : 720, landscape ? 720 : 1280, 1, text,
                            [&](look::Canvas& c) { look::DrawThemeBackground(c, t, landscape); });
            const std::string name = landscape ? item.LandscapeFile() : item.PortraitFile();
            if (!WriteContentFile(dir, "Android/ssf/bg/" + name,
                                  vt::ImageCodec::EncodeJpeg(bg, options.jpegQuality), result))
                return result;
        }
        thumbs.AddPicture(item.Thumb + ".png",
                          DrawContent(kThumbW, kThumbH, kFaceScale, text,
                                      [&](look::Canvas& c) { look::DrawThemeThumb(c, t); }));
    }
    if (!WriteContentFile(dir, "Android/ssf/2021/thumb", thumbs.Finish(), result)) return result;
    // The catalogue goes last, so a new one is written only after the files it names.
    // ParseCatalogue in the theme manager applies ReverseText again to get the XML back.
    const std::string xml = config.ToXml();
    const std::string reversed = ReverseText(xml);
    if (!WriteContentFile(dir, "Android/ssf/themeconfig",
                          std::vector<uint8_t>(reversed.begin(), reversed.end()), result))
        return result;
    return result;
}

bool WriteThemeSheets(const std::string& prefix, const std::string& fontsDir) {
    look::TextRenderer text(fontsDir);
    constexpr int kFaceW = 192, kFaceH = 284, kGap = 8;
    for (const ThemeStyle& t : kThemeStyles) {
        // Thirteen columns of 192 pixels with gaps of 8 give 13 * 200 + 8 = 2608 across. Four rows
        // of faces take 4 * 292 + 8 = 1176 down, and the 720 high bottom row with its gap brings
        // the height to 1904.
        const int width = 13 * (kFaceW + kGap) + kGap;
        const int height = 4 * (kFaceH + kGap) + kGap + 720 + kGap;
        vt::Bitmap sheet(width, height);
        // Four bytes make a pixel; the last is alpha, so the grey ground is opaque.
        for (size_t i = 0; i < sheet.pixels.size(); i += 4) {
            sheet.pixels[i] = 90, sheet.pixels[i + 1] = 96, sheet.pixels[i + 2] = 108,
            sheet.pixels[i + 3] = 255;
        }
        auto place = [&](const vt::Bitmap& b, int x, int y, int w, int h) {
            look::DrawBitmap(sheet, b, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                             static_cast<float>(h));
        };
        for (int suit = 0; suit < 4; ++suit)
            for (int n = 1; n <= 13; ++n)
                place(DrawContent(look::kCardWidth, look::kCardHeight, kFaceScale, text,
                                  [&](look::Canvas& c) { look::DrawThemeFace(c, t, suit, n); }),
                      kGap + (n - 1) * (kFaceW + kGap), kGap + suit * (kFaceH + kGap), kFaceW, kFaceH);
        const int row = kGap + 4 * (kFaceH + kGap);
        place(DrawContent(look::kCardWidth, look::kCardHeight, kFaceScale, text,
                          [&](look::Canvas& c) { look::DrawThemeBack(c, t); }),
              kGap, row, kFaceW, kFaceH);
        place(DrawContent(kThumbW, kThumbH, kFaceScale, text,
                          [&](look::Canvas& c) { look::DrawThemeThumb(c, t); }),
              kGap * 2 + kFaceW, row, 600, 400);
        // The portrait is scaled to the row's height: 720 * 720 / 1280 = 405 wide, ending at 1225.
        // The landscape picture starts at 1240 and ends at 2520, inside the 2608. These fixed
        // positions must be reworked when the face size or the gap changes.
        place(
            DrawContent(720, 1280, 1, text, [&](look::Canvas& c) { look::DrawThemeBackground(c, t, false); }),
            820, row, 405, 720);
        place(
            DrawContent(1280, 720, 1, text, [&](look::Canvas& c) { look::DrawThemeBackground(c, t, true); }),
            1240, row, 1280, 720);
        if (!vt::ImageCodec::SavePng(sheet, prefix + t.key + ".png")) return false;
    }
    return true;
}

}  // namespace vantile

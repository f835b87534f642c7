/*
 * Draws pictures at run time and writes them as PNG sheets for viewing. The gallery and the card
 * columns each run a LookGenerator with keepBitmaps on and a filter on what is built. BuildAll has
 * to finish before they fetch the bitmaps by their "directory/name" key and paste them into one
 * large bitmap. The icon skips the generator and draws straight onto a canvas. Each renderer
 * returns what SavePng returns.
 */
#include "media/look/Gallery.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/ImageCodec.h"
#include "media/look/Canvas.h"
#include "media/look/Drawers.h"
#include "media/look/LookGenerator.h"
#include "media/look/Text.h"

namespace vantile::look {
namespace {

// Overwrites rows y0 to y1 - 1 with opaque 12-pixel squares, so it has to run before anything is
// drawn there. Pixel (0, 0) sums to 0 and is dark, (12, 0) sums to 1 and is light.
void Checker(vt::Bitmap& b, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < b.width; ++x) {
            uint8_t* p = b.At(x, y);
            const bool dark = ((x / 12) + (y / 12)) % 2 == 0;
            p[0] = dark ? 74 : 88;
            p[1] = dark ? 80 : 95;
            p[2] = dark ? 92 : 108;
            p[3] = 255;
        }
    }
}

}  // namespace

// An empty bitmap gives false before the codec is called.
bool SavePng(const vt::Bitmap& bitmap, const std::string& path) {
    return !bitmap.Empty() && vt::ImageCodec::SavePng(bitmap, path);
}

bool RenderGallery(const std::string& pngPath, const std::string& fontsDir, const std::string& only) {
    LookGenerator::Options o;
    o.fontsDir = fontsDir;
    o.registerSprites = false;
    o.keepBitmaps = true;
    // rfind with position 0 can match just at the start, which makes this a prefix test. The text
    // is captured by value, so the filter owns its copy.
    if (!only.empty()) o.filter = [only](const SpriteEntry& e) { return e.Key().rfind(only, 0) == 0; };
    LookGenerator gen(std::move(o));
    gen.BuildAll();

    // Grouped by directory, in the order the directories first appear in the table.
    std::vector<std::pair<std::string, std::vector<const SpriteEntry*>>> groups;
    // Entries the filter left out have no bitmap and are skipped here, so the at() lookup further
    // down finds each key. The groups store addresses, so the table's entries must outlive this
    // loop.
    for (const SpriteEntry& e : AllSprites()) {
        if (!gen.Bitmaps().count(e.Key())) continue;
        auto it =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == e.directory; });
        // Growing the vector can move its storage, so the iterator is taken again from insert
        // before it is used.
        if (it == groups.end()) it = groups.insert(groups.end(), {e.directory, {}});
        it->second.push_back(&e);
    }
    constexpr int kColumns = 13, kCellW = 200, kCellH = 232, kThumb = 180, kHeader = 56, kMargin = 20;
    // This sum must match how y advances in the drawing loop. Rows round up: 14 pictures give (14
    // + 12) / 13 = 2 rows, so that group takes 56 + 2 * 232 = 520 pixels.
    int height = kMargin;
    for (auto& g : groups)
        height += kHeader + ((static_cast<int>(g.second.size()) + kColumns - 1) / kColumns) * kCellH;
    height += kMargin;
    vt::Bitmap sheet(kColumns * kCellW + 2 * kMargin, height);
    Checker(sheet, 0, sheet.height);
    TextRenderer text(fontsDir);
    Canvas c(sheet, 1, &text);
    TextStyle title;
    title.capHeight = 22;
    title.align = Align::Start;
    TextStyle label;
    label.bold = false;
    label.capHeight = 9;
    label.maxWidth = kCellW - 8;
    int y = kMargin;
    for (auto& [dir, entries] : groups) {
        c.DrawText(dir, kMargin, static_cast<float>(y + 36), title, Color::White());
        y += kHeader;
        for (size_t i = 0; i < entries.size(); ++i) {
            const SpriteEntry& e = *entries[i];
            const vt::Bitmap& b = gen.Bitmaps().at(e.Key());
            const int cx = kMargin + static_cast<int>(i % kColumns) * kCellW;
            const int cy = y + static_cast<int>(i / kColumns) * kCellH;
            // The cap of 1 keeps small pictures at their own size. A 360 x 90 picture gets min(1,
            // 0.5, 2) = 0.5 and is drawn 180 x 45.
            const float k = std::min({1.f, static_cast<float>(kThumb) / static_cast<float>(b.width),
                                      static_cast<float>(kThumb) / static_cast<float>(b.height)});
            const float w = static_cast<float>(b.width) * k, h = static_cast<float>(b.height) * k;
            // Centred across the 200-wide cell but within the upper 180 of its height, which
            // leaves the rest for the two label lines.
            DrawBitmap(sheet, b, static_cast<float>(cx) + (kCellW - w) / 2,
                       static_cast<float>(cy) + (kThumb - h) / 2 + 6, w, h);
            char size[48];
            // The label shows the size from the table entry, not the bitmap's pixel size.
            std::snprintf(size, sizeof size, "%gx%g", e.width, e.height);
            c.DrawText(e.name, static_cast<float>(cx + kCellW / 2), static_cast<float>(cy + kThumb + 22),
                       label, Color::White());
            c.DrawText(size, static_cast<float>(cx + kCellW / 2), static_cast<float>(cy + kThumb + 38), label,
                       Hex(0xC9D1DD));
        }
        y += ((static_cast<int>(entries.size()) + kColumns - 1) / kColumns) * kCellH;
    }
    return SavePng(sheet, pngPath);
}

// Sizes outside 16 to 1024 are refused before a bitmap is made. The canvas scale is size / 100, so
// the icon is drawn in a 100-unit square: 512 pixels give a scale of 5.12.
bool RenderAppIcon(const std::string& pngPath, const std::string& fontsDir, int size) {
    if (size < 16 || size > 1024) return false;
    vt::Bitmap icon(size, size);
    TextRenderer text(fontsDir);
    Canvas c(icon, static_cast<float>(size) / 100.f, &text);
    DrawAppIcon(c, 0);
    return SavePng(icon, pngPath);
}

bool RenderCardColumns(const std::string& pngPath, const std::string& fontsDir, float pixelsPerUnit) {
    LookGenerator::Options o;
    o.fontsDir = fontsDir;
    o.registerSprites = false;
    o.keepBitmaps = true;
    // Each bitmap fetched with at() below has to pass this filter, so a new lookup needs its key
    // let through here too.
    o.filter = [](const SpriteEntry& e) {
        return e.drawer == DrawCardFace || e.name == "background_0" || e.name == "place_column";
    };
    LookGenerator gen(std::move(o));
    gen.BuildAll();
    const auto& bm = gen.Bitmaps();
    constexpr float kStripH = 460;
    const float u = pixelsPerUnit;
    vt::Bitmap out(static_cast<int>(720 * u), static_cast<int>(kStripH * kFaceSetCount * u));
    // The table's default look: background_0 tinted green.
    const vt::Bitmap& bg = bm.at(std::string(kBackgrounds) + "/background_0");
    // The background is stretched over the whole output and tinted before a card is drawn, so the
    // cards keep their own colours.
    DrawBitmap(out, bg, 0, 0, static_cast<float>(out.width), static_cast<float>(out.height));
    // Each step is one four-byte pixel, and the fourth byte is left alone. The products are
    // computed as int, so 255 * 193 does not overflow before the division.
    for (size_t i = 0; i < out.pixels.size(); i += 4) {
        out.pixels[i] = static_cast<uint8_t>(out.pixels[i] * 105 / 255);
        out.pixels[i + 1] = static_cast<uint8_t>(out.pixels[i + 1] * 193 / 255);
        out.pixels[i + 2] = static_cast<uint8_t>(out.pixels[i + 2] * 61 / 255);
    }
    // A fixed spread of cards: every column mixes suits and ranks.
    const int deal[8][6] = {{13, 25, 7, 44, 11, 3},  {1, 30, 51, 22, 9, 40},  {12, 36, 5, 48, 19, 27},
                            {26, 2, 39, 16, 33, 50}, {10, 21, 45, 0, 34, 18}, {38, 8, 29, 47, 14, 23},
                            {4, 42, 17, 31, 6, 49},  {35, 20, 46, 28, 41, 15}};
    for (int set = 0; set < kFaceSetCount; ++set) {
        const float top = kStripH * static_cast<float>(set) + 30;
        for (int col = 0; col < 8; ++col) {
            // Column 0 starts at 9 and column 7 at 632, ending at 712 of the 720 units.
            const float left = 360 + 89.f * static_cast<float>(col) - 311 - 40;
            DrawBitmap(out, bm.at(std::string(kGameScreen) + "/place_column"), left * u, top * u, 80 * u,
                       118 * u, 1, false, true);
            for (int row = 0; row < 6; ++row) {
                // Numbers 0 to 51 hold suit and rank together: 44 is suit 44 / 13 = 3 and rank 44
                // % 13 + 1 = 6. Rows are drawn downwards, so each card covers the one before
                // except for its top 40 units.
                const int card = deal[col][row];
                const std::string key = std::string(kFaceSets[set].directory) + "/" +
                                        CardSpriteName(set, card / 13, card % 13 + 1);
                DrawBitmap(out, bm.at(key), left * u, (top + 40.f * static_cast<float>(row)) * u, 80 * u,
                           118 * u, 1, false, true);
            }
        }
    }
    return SavePng(out, pngPath);
}

}  // namespace vantile::look

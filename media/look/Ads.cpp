// The simulated ad network's placeholders: an advertisement picture, a video frame, the banner's
// strip and the "Ad" badge. They must read at a glance as advertisements, never as game art.
#include "media/look/Canvas.h"
#include "media/look/Drawers.h"
#include "media/look/Palette.h"
#include "media/look/Shapes.h"

namespace vantile::look {
namespace {

using namespace palette;

// A few stacked parcels under a sun: a generic product shot.
void ProductArt(Canvas& c, float w, float h) {
    c.Fill(Disc(w * 0.78f, h * 0.28f, h * 0.16f), WithAlpha(kGoldLight, 0.9f));
    for (int i = 0; i < 3; ++i) {
        const float bw = w * (0.22f - i * 0.03f), bh = h * (0.26f - i * 0.04f);
        const float x = w * 0.5f - bw / 2 + (i - 1) * w * 0.02f;
        const float y = h * 0.86f - bh - i * h * 0.22f;
        const Color hue = i == 0 ? kOrange : i == 1 ? kTeal : kPink;
        const Path box = RR(x, y, bw, bh, 10);
        c.Shadow(box, kShadow, 6, 0, 4);
        c.Fill(box, c.VerticalGradient(y, y + bh, Lighten(hue, 0.2f), hue));
        c.Fill(Path().Rect(x + bw * 0.44f, y, bw * 0.12f, bh), WithAlpha(Color::White(), 0.7f));
    }
}

}  // namespace

void DrawAdPicture(Canvas& c, int variant) {
    const float w = c.Width(), h = c.Height();
    const Path body = RR(0, 0, w, h, 18);
    c.Fill(body, variant == 1 ? c.Linear({0, 0}, {w, h}, {{0, Hex(0x23304A)}, {1, Hex(0x0C1424)}})
                              : c.Linear({0, 0}, {w, h}, {{0, Hex(0x7FD3FF)}, {1, Hex(0x3A6FE0)}}));
    for (int i = 0; i < 12; ++i) {
        const float x = 20 + static_cast<float>((i * 113) % static_cast<int>(w - 40));
        const float y = 20 + static_cast<float>((i * 67) % static_cast<int>(h - 40));
        c.Fill(Disc(x, y, 5 + static_cast<float>(i % 3) * 5), WithAlpha(Color::White(), 0.08f));
    }
    if (variant == 1) {
        // The video frame: a play mark in a ring, a progress track along the bottom.
        const float r = h * 0.22f;
        c.Fill(Disc(w / 2, h * 0.45f, r), WithAlpha(Color::White(), 0.16f));
        c.Stroke(Disc(w / 2, h * 0.45f, r), 5, WithAlpha(Color::White(), 0.85f));
        c.Fill(Path().Polygon({{w / 2 - r * 0.35f, h * 0.45f - r * 0.5f},
                               {w / 2 - r * 0.35f, h * 0.45f + r * 0.5f},
                               {w / 2 + r * 0.55f, h * 0.45f}}),
               Color::White());
        c.Fill(RR(30, h - 34, w - 60, 10, 5), WithAlpha(Color::White(), 0.3f));
    } else {
        ProductArt(c, w, h);
    }
    c.Stroke(RR(2, 2, w - 4, h - 4, 16), 4, WithAlpha(Color::White(), 0.6f));
}

void DrawAdBadge(Canvas& c, int) {
    const float w = c.Width(), h = c.Height();
    c.Fill(RR(0, 0, w, h, 8), kGold);
    c.Stroke(RR(1.5f, 1.5f, w - 3, h - 3, 7), 2, kGoldDark);
    TextStyle style;
    style.capHeight = h * 0.42f;
    style.maxWidth = w - 10;
    c.DrawText("Ad", w / 2, h / 2 + style.capHeight / 2, style, Paint(kInk));
}

void DrawAdStrip(Canvas& c, int) {
    const float w = c.Width(), h = c.Height();
    c.Fill(Path().Rect(0, 0, w, h), c.VerticalGradient(0, h, Hex(0xFDFDFD), Hex(0xE6ECF5)));
    c.Fill(Path().Rect(0, 0, w, 3), kSilverDark);
}

}  // namespace vantile::look

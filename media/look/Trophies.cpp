// Cups, crowns and gems of the daily challenge, the results panels' art, and the pictures of the
// promoted games and the quit dialog.
#include <cmath>

#include "media/look/Canvas.h"
#include "media/look/Drawers.h"
#include "media/look/Palette.h"
#include "media/look/Shapes.h"

namespace vantile::look {
namespace {

using namespace palette;

struct Metal {
    Color light, base, dark;
};

// Levels 1 to 3 are bronze, silver and gold; any other level gets the grey set instead of failing.
Metal MetalOf(int level) {
    switch (level) {
        case 1:
            return {Hex(0xF6C79A), kBronze, kBronzeDark};
        case 2:
            return {Hex(0xFFFFFF), kSilver, kSilverDark};
        case 3:
            return {kGoldLight, kGold, kGoldDark};
        default:
            return {Hex(0xE4E8EE), Hex(0xC3CAD5), Hex(0x98A2B3)};
    }
}

Paint MetalPaint(const Canvas& c, const Metal& m, float x0, float x1) {
    return c.Linear({x0, 0}, {x1, 0}, {{0, m.base}, {0.3f, m.light}, {0.55f, m.base}, {1, m.dark}});
}

// A cup in a 150 x 170 box.
void CupShape(Canvas& c, const Metal& m, bool star) {
    Path bowl;
    bowl.MoveTo(30, 22)
        .LineTo(120, 22)
        .CubicTo(120, 80, 104, 104, 75, 108)
        .CubicTo(46, 104, 30, 80, 30, 22)
        .Close();
    // The handles are centred on the bowl's upper corners, x = 30 and x = 120, and their angles
    // mirror each other: 180 - 80 = 100 and 180 + 80 = 260. They are filled before the bowl, which
    // then covers their inner ends.
    Path handles;
    handles.ArcBand(30, 50, 20, 9, 100, 260, false);
    handles.ArcBand(120, 50, 20, 9, -80, 80, false);
    c.Shadow(bowl, Hex(0x0B1B33, 0.25f), 4, 0, 4);
    c.Fill(handles, m.dark);
    c.Fill(bowl, MetalPaint(c, m, 30, 120));
    // The rim is as wide as the bowl's top, 75 - 45 = 30 to 120. The darker ellipse over it is 5
    // units narrower on each side, which leaves a lip around the opening.
    c.Fill(Path().Ellipse(75, 22, 45, 8), m.dark);
    c.Fill(Path().Ellipse(75, 22, 40, 5.5f), Darken(m.dark, 0.2f));
    c.Fill(Path().RoundRect(66, 104, 18, 22, 3), MetalPaint(c, m, 66, 84));
    c.Fill(Path().Ellipse(75, 128, 24, 7), m.dark);
    c.Fill(Path().RoundRect(40, 132, 70, 26, 6), MetalPaint(c, m, 40, 110));
    c.Fill(Path().RoundRect(52, 138, 46, 12, 3), WithAlpha(m.dark, 0.5f));
    c.Fill(Path().MoveTo(42, 30).CubicTo(42, 62, 50, 84, 60, 94).CubicTo(48, 80, 46, 60, 48, 30).Close(),
           WithAlpha(Color::White(), 0.45f));
    if (star) {
        Path s;
        s.Star(75, 58, 20, 9, 5);
        c.Fill(s, WithAlpha(m.dark, 0.8f));
        // Read from the right: the star's centre goes to the origin, is shrunk there, and returns
        // one unit higher. The outer radius falls from 20 to 15.6, so the darker star below shows
        // as a rim, thicker at the bottom.
        c.Fill(s.Transformed(Affine::Translate({75, 57}) * Affine::Scale({0.78f, 0.78f}) *
                             Affine::Translate({-75, -58})),
               m.light);
    }
}

// The band of a ribbon, arched upwards, without its tails. With h = 100 the ends run from y = 18
// to 78 at x = 44 and w - 44; the control point at 5 lifts the middle of the top edge to 11.5. The
// lower edge has the same curve 60 units down, so the thickness stays even.
Path Ribbon(float w, float h) {
    Path p;
    const float fold = h * 0.3f;
    p.MoveTo(fold + 14, h * 0.18f)
        .QuadTo(w / 2, h * 0.05f, w - fold - 14, h * 0.18f)
        .LineTo(w - fold - 14, h * 0.78f)
        .QuadTo(w / 2, h * 0.65f, fold + 14, h * 0.78f)
        .Close();
    return p;
}

}  // namespace

void DrawCup(Canvas& c, int level) {
    const Metal m = MetalOf(level);
    if (level == 0) {
        // Not won yet: a faint silhouette waiting to be filled.
        vt::Bitmap& t = c.Target();
        // The cup goes to a bitmap of its own first, so that its overlapping parts become one
        // shape before the 0.6 opacity is applied. Drawn straight onto the target at that opacity,
        // the handles would show through the bowl. Equal sizes let one byte index address the same
        // pixel in both bitmaps.
        vt::Bitmap shape(t.width, t.height);
        Canvas sc(shape, c.PixelScale());
        CupShape(sc, Metal{Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0xFFFFFF)}, true);
        for (size_t i = 0; i < shape.pixels.size(); i += 4) {
            const float a = shape.pixels[i + 3] / 255.f;
            if (a <= 0) continue;
            // The first channel alone serves as brightness, as the cup is drawn in white and its
            // shades. Full white becomes (0.82, 0.87, 0.95) and black (0.62, 0.67, 0.75), so the
            // relief survives as a narrow range of blue-grey.
            const float l = shape.pixels[i] / 255.f;
            BlendPixel(t.pixels.data() + i, 0.62f + 0.2f * l, 0.67f + 0.2f * l, 0.75f + 0.2f * l, a * 0.6f);
        }
        return;
    }
    if (level == 3) {
        // The glow must come before the cup to stay behind it. Its gradient reaches zero opacity
        // at 70, the disc's own radius, so no edge shows.
        c.Fill(Disc(75, 60, 70),
               c.Radial({75, 60}, 70, {{0, WithAlpha(kGoldLight, 0.7f)}, {1, WithAlpha(kGold, 0)}}));
    }
    CupShape(c, m, true);
    if (level == 3) {
        // The stones sit on the cup's base, which spans y = 132 to 158, and so have to follow
        // CupShape. They are 23 units apart around the axis x = 75.
        c.Fill(Disc(52, 145, 4), kCardRed);
        c.Fill(Disc(75, 145, 4), Hex(0x2F6FDB));
        c.Fill(Disc(98, 145, 4), kCardRed);
    }
}

// Every measure comes from the width, so the canvas should be square. With w = 100 the plate has
// radius 44 and the pale ring inside it radius 36.
void DrawCupPlate(Canvas& c, int red) {
    const float w = c.Width();
    const HuePair hue = red ? HuePair{kRed, kRedDark} : HuePair{Hex(0xC9D1DD), Hex(0x9AA6B8)};
    c.Shadow(Disc(w / 2, w / 2, w / 2 - 6), Hex(0x0B1B33, 0.25f), 3, 0, 3);
    c.Fill(Disc(w / 2, w / 2, w / 2 - 6), c.VerticalGradient(0, w, Lighten(hue.base, 0.15f), hue.dark));
    c.Stroke(Disc(w / 2, w / 2, w / 2 - 14), 3, WithAlpha(Color::White(), 0.45f));
    c.Fill(Path().Ellipse(w / 2, w * 0.32f, w * 0.3f, w * 0.14f), WithAlpha(Color::White(), 0.14f));
}

void DrawMonthTile(Canvas& c, int green) {
    const float w = c.Width(), h = c.Height();
    const HuePair hue = green ? HuePair{kGreen, kGreenDark} : HuePair{kBlue, kBlueDark};
    // The body ends at 4 + (h - 10) = h - 6, which is also where the gradient below stops. The
    // deeper bottom margin leaves space for the shadow, shifted 3 units down.
    const Path body = RR(4, 4, w - 8, h - 10, 24);
    c.Shadow(body, Hex(0x0B1B33, 0.22f), 3, 0, 3);
    c.Fill(body, c.VerticalGradient(4, h - 6, Lighten(hue.base, 0.12f), hue.dark));
    c.Stroke(RR(6, 6, w - 12, h - 14, 22), 2, WithAlpha(Color::White(), 0.3f));
}

void DrawCrown(Canvas& c, int) {
    const float w = c.Width(), h = c.Height();
    c.Save();
    c.Translate(10, 4);
    // Maps the crown's 100 x 80 box to the canvas with 10 units free at the sides, 4 above and 8
    // below. A 220 x 172 canvas gives a scale of 2 both ways; other proportions stretch the crown.
    c.Scale((w - 20) / 100.f, (h - 12) / 80.f);
    const Path crown = CrownPath();
    c.Shadow(crown, Hex(0x0B1B33, 0.3f), 1.6f, 0, 1.5f);
    c.Fill(crown, c.VerticalGradient(6, 80, kGoldLight, kGoldDark));
    c.Fill(Path().MoveTo(8, 62).LineTo(92, 62).LineTo(92, 70).LineTo(8, 70).Close(),
           WithAlpha(kGoldDark, 0.5f));
    c.Fill(Path().RoundRect(8, 66, 84, 14, 4), c.VerticalGradient(66, 80, kGold, kGoldDark));
    c.Fill(Path().MoveTo(14, 58).LineTo(10, 30).LineTo(26, 46).Close(), WithAlpha(Color::White(), 0.35f));
    c.Fill(Path().MoveTo(50, 12).LineTo(42, 40).LineTo(50, 34).Close(), WithAlpha(Color::White(), 0.4f));
    // The outer balls reach past the 100-unit box, to x = 2 - 4.5 = -2.5 on the left, and use up
    // some of the side margin.
    for (const Vec2& tip : {Vec2{2, 22}, Vec2{50, 6}, Vec2{98, 22}})
        c.Fill(Disc(tip.x, tip.y, 4.5f), kGoldLight);
    c.Fill(Path().Polygon({{50, 64}, {56, 73}, {50, 82}, {44, 73}}).Transformed(Affine::Translate({0, -1})),
           kCardRed);
    c.Fill(Disc(28, 73, 4.5f), Hex(0x2F6FDB));
    c.Fill(Disc(72, 73, 4.5f), Hex(0x2F6FDB));
    c.Fill(Disc(49, 71, 1.6f), WithAlpha(Color::White(), 0.8f));
    c.Restore();
}

void DrawRuby(Canvas& c, int) {
    const float w = c.Width();
    c.Save();
    // One scale for both directions keeps the gem's proportions. Its lowest point is at y = 94, so
    // the canvas height must be at least 0.94 of the width.
    c.Scale(w / 100.f);
    const Path outline = GemOutline();
    c.Shadow(outline, Hex(0x0B1B33, 0.3f), 2.5f, 0, 2);
    c.Fill(outline, Hex(0xB3122E));
    // The facets share corners, so they meet without gaps, and the outline filled beneath them
    // keeps the seams red. Moving a corner means changing each facet that uses it: (36, 38)
    // belongs to four of them. Lighter tones on the left and darker on the right suggest the
    // light's side.
    c.Fill(Path().Polygon({{28, 12}, {72, 12}, {64, 38}, {36, 38}}), Hex(0xF2546C));
    c.Fill(Path().Polygon({{4, 38}, {36, 38}, {50, 94}}), Hex(0xD62440));
    c.Fill(Path().Polygon({{96, 38}, {64, 38}, {50, 94}}), Hex(0x8E0C22));
    c.Fill(Path().Polygon({{36, 38}, {64, 38}, {50, 94}}), Hex(0xE8324E));
    c.Fill(Path().Polygon({{28, 12}, {36, 38}, {4, 38}}), Hex(0xE5405A));
    c.Fill(Path().Polygon({{72, 12}, {96, 38}, {64, 38}}), Hex(0xC41A36));
    c.Fill(Path().Polygon({{34, 16}, {48, 16}, {40, 30}}), WithAlpha(Color::White(), 0.6f));
    c.Restore();
}

void DrawDayCell(Canvas& c, int) {
    const float w = c.Width(), h = c.Height();
    c.Fill(RR(2, 2, w - 4, h - 4, 16), Color::White());
}

void DrawDayMark(Canvas& c, int late) {
    const float w = c.Width(), h = c.Height();
    if (!late) {
        c.Save();
        c.Translate(2, 2);
        c.Scale((w - 4) / 100.f, (h - 4) / 80.f);
        const Path crown = CrownPath();
        c.Fill(crown, c.VerticalGradient(6, 80, kGoldLight, kGoldDark));
        c.Fill(Path().Polygon({{50, 64}, {56, 73}, {50, 82}, {44, 73}}), kCardRed);
        c.Restore();
        return;
    }
    c.Fill(Disc(w / 2, h / 2, w / 2 - 2), c.VerticalGradient(0, h, kSilver, kSilverDark));
    c.Stroke(Disc(w / 2, h / 2, w / 2 - 5), 2, WithAlpha(Color::White(), 0.7f));
    DrawGlyph(c, Glyph::Check, w * 0.22f, h * 0.22f, w * 0.56f, Color::White());
}

void DrawDaySelect(Canvas& c, int) {
    const float w = c.Width(), h = c.Height();
    Path ring;
    ring.RoundRect(3, 3, w - 6, h - 6, 18);
    // The inner outline lies 5 units inside the outer one, and its corner radius is also 5
    // smaller, 18 - 13, so the frame keeps its thickness around the corners.
    ring.RoundRect(8, 8, w - 16, h - 16, 13, true);
    c.Shadow(ring, WithAlpha(kGoldLight, 0.9f), 2);
    c.Fill(ring, kGold);
}

void DrawRays(Canvas& c, int variant) {
    const float w = c.Width();
    const Color tint = variant == 0 ? Color::White() : kGoldLight;
    Path rays;
    const int n = 18;
    for (int i = 0; i < n; ++i) {
        // Each ray takes the first half of a 20 degree step: ray 1 runs from 20 to 30 degrees,
        // followed by a gap of 10.
        const float a0 = static_cast<float>(i) * 360.f / n, a1 = a0 + 360.f / n * 0.5f;
        rays.MoveTo(w / 2, w / 2)
            .LineTo(w / 2 + std::cos(a0 * kRad) * w, w / 2 + std::sin(a0 * kRad) * w)
            .LineTo(w / 2 + std::cos(a1 * kRad) * w, w / 2 + std::sin(a1 * kRad) * w)
            .Close();
    }
    // The rays extend to a distance of w, but the gradient is fully transparent from w / 2 on, so
    // their straight outer ends don't show.
    c.Fill(rays,
           c.Radial({w / 2, w / 2}, w / 2,
                    {{0, WithAlpha(tint, 0.7f)}, {0.6f, WithAlpha(tint, 0.25f)}, {1, WithAlpha(tint, 0)}}));
    c.Fill(Disc(w / 2, w / 2, w * 0.3f),
           c.Radial({w / 2, w / 2}, w * 0.3f, {{0, WithAlpha(tint, 0.6f)}, {1, WithAlpha(tint, 0)}}));
}

void DrawRibbon(Canvas& c, int variant) {
    const float w = c.Width(), h = c.Height();
    const HuePair hue = variant == 0 ? HuePair{kRed, kRedDark} : HuePair{kBlue, kBlueDark};
    // Must equal the fold in Ribbon: the dark triangles below start at the band's lower corners,
    // (fold + 14, h * 0.78) and its mirror image, and would come apart from the band otherwise.
    const float fold = h * 0.3f;
    Path left, right;
    // The last point cuts the notch into the tail's outer end. With h = 100 the edge is at x = 4
    // and the notch reaches in to x = 21, near half the tail's height.
    left.MoveTo(4, h * 0.34f)
        .LineTo(fold + 24, h * 0.34f)
        .LineTo(fold + 24, h * 0.95f)
        .LineTo(4, h * 0.95f)
        .LineTo(fold * 0.7f, h * 0.64f)
        .Close();
    right.MoveTo(w - 4, h * 0.34f)
        .LineTo(w - fold - 24, h * 0.34f)
        .LineTo(w - fold - 24, h * 0.95f)
        .LineTo(w - 4, h * 0.95f)
        .LineTo(w - fold * 0.7f, h * 0.64f)
        .Close();
    // The band's shadow goes down before the tails, so they cover it where they overlap instead of
    // being darkened by it.
    c.Shadow(Ribbon(w, h), Hex(0x0B1B33, 0.3f), 3, 0, 3);
    c.Fill(left, hue.dark);
    c.Fill(right, hue.dark);
    c.Fill(Path().Polygon({{fold + 14, h * 0.78f}, {fold + 24, h * 0.95f}, {fold + 24, h * 0.76f}}),
           Darken(hue.dark, 0.3f));
    c.Fill(
        Path().Polygon({{w - fold - 14, h * 0.78f}, {w - fold - 24, h * 0.95f}, {w - fold - 24, h * 0.76f}}),
        Darken(hue.dark, 0.3f));
    const Path band = Ribbon(w, h);
    c.Fill(band, c.VerticalGradient(h * 0.1f, h * 0.8f, Lighten(hue.base, 0.12f), hue.base));
    // This highlight follows the band's top edge h * 0.08 lower: 0.18 becomes 0.26 and the control
    // point's 0.05 becomes 0.13.
    c.Stroke(Path().MoveTo(fold + 20, h * 0.26f).QuadTo(w / 2, h * 0.13f, w - fold - 20, h * 0.26f), 2,
             WithAlpha(Color::White(), 0.4f), false);
}

void DrawWinStars(Canvas& c, int) {
    const float w = c.Width(), h = c.Height();
    struct S {
        float x, y, r, rot;
    };
    // The large star is last so that it lies on top wherever it reaches its neighbours. The
    // centres scale with the canvas but the radii don't: below a width of 320 the circles around
    // the stars overlap.
    const S stars[] = {
        {w * 0.2f, h * 0.62f, 40, -12}, {w * 0.8f, h * 0.62f, 40, 12}, {w * 0.5f, h * 0.44f, 56, 0}};
    for (const S& s : stars) {
        Path st;
        st.Star(s.x, s.y, s.r, s.r * 0.48f, 5, s.rot);
        c.Shadow(st, Hex(0x0B1B33, 0.3f), 3, 0, 3);
        c.Fill(st, kGoldDark);
        c.Fill(st.Transformed(Affine::Translate({s.x, s.y - 2}) * Affine::Scale({0.84f, 0.84f}) *
                              Affine::Translate({-s.x, -s.y})),
               c.VerticalGradient(s.y - s.r, s.y + s.r, kGoldLight, kGold));
    }
}

void DrawTrophy(Canvas& c, int) {
    const float w = c.Width();
    c.Fill(Disc(w / 2, w * 0.42f, w * 0.45f),
           c.Radial({w / 2, w * 0.42f}, w * 0.45f,
                    {{0, WithAlpha(kGoldLight, 0.8f)}, {1, WithAlpha(kGold, 0)}}));
    c.Save();
    // Centres the cup's 150-unit box after scaling. With w = 190 the scale is 1 and the box runs
    // from x = 20 to 170. Translate comes first, so the offset itself is not scaled.
    c.Translate((w - 150 * w / 190.f) / 2, w * 0.04f);
    c.Scale(w / 190.f);
    CupShape(c, MetalOf(3), true);
    c.Restore();
}

void DrawGameOverBadge(Canvas& c, int) {
    const float w = c.Width(), h = c.Height();
    const float cx = w / 2, cy = h / 2;
    c.Fill(Disc(cx, cy, h / 2 - 6), c.VerticalGradient(0, h, Hex(0xE9F1FB), Hex(0xCFDDEE)));
    for (int i = 0; i < 2; ++i) {
        c.Save();
        // At scale 0.6 a card is 57.6 x 85.2. The first covers cx - 47 to cx + 10.6, the second cx
        // - 13 to cx + 44.6 and 6 units higher, so the pair overlaps and stays roughly centred.
        c.Translate(cx + (i == 0 ? -47.f : -13.f), cy - 46 + (i == 0 ? 6.f : 0.f));
        c.Scale(0.6f);
        c.Shadow(RR(0, 0, 96, 142, 8), kShadow, 4, 0, 3);
        DrawCardBack(c, 0);
        c.Restore();
    }
    const float bx = cx + 34, by = cy + 38;
    // The white disc is 4 units larger than the red one and separates the badge from the card
    // corner it covers.
    c.Fill(Disc(bx, by, 24), Color::White());
    c.Fill(Disc(bx, by, 20), kRed);
    DrawGlyph(c, Glyph::Close, bx - 12, by - 12, 24, Color::White());
}

void DrawRing(Canvas& c, int) {
    const float w = c.Width();
    Path ring;
    ring.Circle(w / 2, w / 2, w / 2 - 2);
    ring.Circle(w / 2, w / 2, w / 2 - 14, true);
    c.Fill(ring, Color::White());
}

void DrawStatIcon(Canvas& c, int variant) {
    static const int hues[] = {kHueGold, kHueBlue, kHueGreen};
    static const Glyph glyphs[] = {Glyph::Star, Glyph::Clock, Glyph::Moves};
    // Keeps the index inside both tables: a variant of 5 becomes 2, the moves glyph on green.
    const int k = std::clamp(variant, 0, 2);
    // Glyph and hue travel in one number, the hue in the hundreds, which stays unambiguous only
    // while glyph values are below 100.
    DrawRowIcon(c, static_cast<int>(glyphs[k]) + 100 * hues[k]);
}

namespace {
// A game icon in a 120 x 120 box.
void GameIcon(Canvas& c, int game) {
    const float w = 120;
    const Path tile = RR(4, 4, w - 8, w - 8, 28);
    if (game == 0) {
        c.Fill(tile, c.Linear({0, 0}, {w, w}, {{0, Hex(0x43D17A)}, {1, Hex(0x138A5E)}}));
        const Color tints[] = {kGold, kPink, Hex(0x6FB4FF), Color::White()};
        for (int i = 0; i < 4; ++i) {
            // The remainder picks the column and the quotient the row, so i = 2 is the lower left
            // tile at (22, 62). Two 36-unit tiles with a gap of 4 span 22 to 98, centred in the
            // 120 box.
            const float x = 22 + 40.f * static_cast<float>(i % 2), y = 22 + 40.f * static_cast<float>(i / 2);
            c.Fill(RR(x, y + 4, 36, 36, 8), Hex(0x0B3D2A, 0.35f));
            c.Fill(RR(x, y, 36, 36, 8), Hex(0xFFF8E8));
            Path s;
            if (i == 0) s.Circle(x + 18, y + 18, 10);
            if (i == 1) s.Star(x + 18, y + 19, 12, 5, 5);
            if (i == 2) s.Polygon({{x + 18, y + 6}, {x + 30, y + 18}, {x + 18, y + 30}, {x + 6, y + 18}});
            if (i == 3)
                s.Append(SuitPath(SuitShape::Heart),
                         Affine::Translate({x + 18, y + 18}) * Affine::Scale({20, 20}));
            c.Fill(s, i == 3 ? kCardRed : tints[i]);
        }
    } else {
        c.Fill(tile, c.Linear({0, 0}, {w, w}, {{0, Hex(0xB07CFF)}, {1, Hex(0x5B2DC2)}}));
        const char* letters[] = {"W", "O", "R", "D"};
        for (int i = 0; i < 4; ++i) {
            const float x = 20 + 42.f * static_cast<float>(i % 2), y = 20 + 42.f * static_cast<float>(i / 2);
            c.Fill(RR(x, y + 4, 38, 38, 8), Hex(0x2A1060, 0.4f));
            c.Fill(RR(x, y, 38, 38, 8), i == 3 ? kGold : Hex(0xFFF8E8));
            TextStyle st;
            st.capHeight = 20;
            // A capital 20 units high on a baseline at y + 29 leaves 9 units above and below it in
            // the 38-unit tile.
            c.DrawText(letters[i], x + 19, y + 29, st, Hex(0x3A1E80));
        }
    }
    c.Fill(RR(12, 8, w - 24, 30, 15), WithAlpha(Color::White(), 0.12f));
}

}  // namespace

void DrawGameIcon(Canvas& c, int game) {
    c.Save();
    c.Scale(c.Width() / 120.f);
    GameIcon(c, game);
    c.Restore();
}

void DrawGamePicture(Canvas& c, int game) {
    const float w = c.Width(), h = c.Height();
    c.Fill(RR(0, 0, w, h, 26), game == 0
                                   ? c.Linear({0, 0}, {w, h}, {{0, Hex(0x5BE39A)}, {1, Hex(0x0F7A55)}})
                                   : c.Linear({0, 0}, {w, h}, {{0, Hex(0xC49BFF)}, {1, Hex(0x4A22A8)}}));
    for (int i = 0; i < 14; ++i) {
        // Multiplying and taking remainders scatters the dots without a random source, so the
        // picture is the same each time. For i = 6 the dot is at (52, 106) with radius 14. These
        // ranges, like the sparkle positions below, are fixed units and don't follow the canvas
        // size.
        const float x = 30 + static_cast<float>((i * 97) % 560), y = 30 + static_cast<float>((i * 61) % 290);
        c.Fill(Disc(x, y, 6 + static_cast<float>(i % 4) * 4), WithAlpha(Color::White(), 0.08f));
    }
    c.Save();
    // The 120-unit icon is doubled to 240, so half of that, 120, is taken off the centre.
    c.Translate(w / 2 - 120, h / 2 - 120);
    c.Scale(2.f);
    c.Shadow(RR(4, 4, 112, 112, 28), kShadow, 5, 0, 4);
    GameIcon(c, game);
    c.Restore();
    for (const Vec2& p : {Vec2{90, 80}, Vec2{510, 70}, Vec2{520, 260}, Vec2{80, 270}}) {
        Path s;
        s.Star(p.x, p.y, 22, 6, 4);
        c.Fill(s, WithAlpha(Color::White(), 0.9f));
    }
}

void DrawNewBadge(Canvas& c, int variant) {
    const float w = c.Width();
    const HuePair hue = variant == 0 ? HuePair{kRed, kRedDark} : HuePair{kGold, kGoldDark};
    Path burst;
    burst.Star(w / 2, w / 2, w / 2 - 2, w * 0.4f, 12);
    c.Fill(burst, hue.dark);
    // Shrinks the burst around its own centre so that the dark one remains visible as an edge.
    // With w = 100 the points go from radius 48 to 42.24.
    c.Fill(burst.Transformed(Affine::Translate({w / 2, w / 2}) * Affine::Scale({0.88f, 0.88f}) *
                             Affine::Translate({-w / 2, -w / 2})),
           c.VerticalGradient(0, w, Lighten(hue.base, 0.15f), hue.base));
    DrawGlyph(c, Glyph::Star, w * 0.27f, w * 0.25f, w * 0.46f, Color::White());
}

void DrawPrizeFrame(Canvas& c, int) {
    const float w = c.Width(), h = c.Height();
    const Path body = RR(10, 8, w - 20, h - 22, 30);
    c.Shadow(body, kShadow, 6, 0, 4);
    c.Fill(body, Color::White());
    // The gold line runs 4 units inside the body, with a radius 4 smaller to match. Being 4 wide,
    // it leaves 2 units of white outside it.
    c.Stroke(RR(14, 12, w - 28, h - 30, 26), 4, kGold);
}

void DrawQuitIcon(Canvas& c, int) {
    const float w = c.Width();
    const float cx = w / 2, cy = w / 2 - 3, r = w / 2 - 6;
    // The darker disc, 4 units lower, shows only as a crescent below the red one and makes the
    // button look raised.
    c.Fill(Disc(cx, cy + 4, r), kRedDark);
    c.Fill(Disc(cx, cy, r), c.VerticalGradient(cy - r, cy + r, Lighten(kRed, 0.12f), kRed));
    DrawGlyph(c, Glyph::Exit, cx - r * 0.6f, cy - r * 0.6f, r * 1.2f, Color::White());
}

}  // namespace vantile::look

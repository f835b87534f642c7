// The interface kit: panels, buttons, switches, icons and small widgets in one flat style.
// Buttons stand on a darker lip so they read as pressable; white pieces are meant to be tinted.
#include <cmath>

#include "media/look/Canvas.h"
#include "media/look/Drawers.h"
#include "media/look/Palette.h"
#include "media/look/Shapes.h"
#include "media/look/SpriteCatalogue.h"

namespace vantile::look {
namespace {

using namespace palette;

// A body on a darker lip with a soft highlight: the shape of every pressable thing.
void RaisedShape(Canvas& c, const Path& body, float lip, Color base, Color dark, float top, float bottom,
                 bool shadow = true) {
    // The shadow is cast by the lip, the lowest part, and not by the body. Order matters: the body
    // goes on last and hides the lip except for the strip of height lip that sticks out below.
    if (shadow) c.Shadow(body.Transformed(Affine::Translate({0, lip})), Hex(0x0B1B33, 0.22f), 2.5f, 0, 1.5f);
    c.Fill(body.Transformed(Affine::Translate({0, lip})), dark);
    // top and bottom should be the body's own upper and lower edges, so that the full blend from
    // the lighter colour to base falls on it.
    c.Fill(body, c.VerticalGradient(top, bottom, Lighten(base, 0.12f), base));
}

// Builds the glyph's mask once and fills it twice: first a shifted, blurred copy as the shadow,
// then the sharp glyph over it. Mask offsets are whole pixels, so the shift of 2 units is
// multiplied by the pixel scale and rounded; at a scale of 1.5 it is 3 pixels.
void GlyphWithShadow(Canvas& c, Glyph g, float x, float y, float size, Color color, float shadowAlpha) {
    const Mask m = GlyphMask(c, g, x, y, size);
    const float s = c.PixelScale();
    // The width and height grow by 80 because the origin moves back by 40, which leaves 40 extra
    // on each side of the clip.
    const IRect wide{c.Clip().x - 40, c.Clip().y - 40, c.Clip().w + 80, c.Clip().h + 80};
    c.FillMask(Blur(Offset(m, 0, static_cast<int>(std::lround(2 * s))), 2.2f * s, wide),
               Hex(0x000000, shadowAlpha));
    c.FillMask(m, color);
}

// Each measure is a share of r, so the coin looks alike at any size. The dark disc sits 0.09 r
// lower and shows as the coin's edge, so the drawing reaches 1.09 r below cy; with r = 30 that is
// 32.7.
void CoinAt(Canvas& c, float cx, float cy, float r) {
    c.Fill(Disc(cx, cy + r * 0.09f, r), kGoldDark);
    c.Fill(Disc(cx, cy, r), c.Radial({cx - r * 0.3f, cy - r * 0.35f}, r * 1.3f,
                                     {{0, kGoldLight}, {0.55f, kGold}, {1, Hex(0xF2AE1C)}}));
    c.Stroke(Disc(cx, cy, r * 0.74f), r * 0.09f, WithAlpha(kGoldDark, 0.7f));
    Path star;
    star.Star(cx, cy + r * 0.03f, r * 0.42f, r * 0.19f, 5);
    // The dark copy, 0.05 r lower, shows under the gold star and makes it look embossed.
    c.Fill(star.Transformed(Affine::Translate({0, r * 0.05f})), WithAlpha(kGoldDark, 0.6f));
    c.Fill(star, kGoldLight);
    // With y pointing down, 200 to 250 degrees is the upper left, the same side as the bright
    // centre of the gradient.
    c.Stroke(Path().ArcTo(cx, cy, r * 0.86f, 200, 250), r * 0.08f, WithAlpha(Color::White(), 0.8f));
}

// A coin lying flat, seen from above at a slant. The lower ellipse and the rectangle make the dark
// side, and the bright upper ellipse then covers their top. For rx = 32 the face is 11.52 high to
// each side of cy and the side 7.04 thick.
void CoinSlab(Canvas& c, float cx, float cy, float rx) {
    const float ry = rx * 0.36f, t = rx * 0.22f;
    Path side;
    side.MoveTo(cx - rx, cy).LineTo(cx - rx, cy + t).ArcTo(cx, cy + t, rx, 180, 0);
    side.Close();
    c.Fill(Path().Ellipse(cx, cy + t, rx, ry), kGoldDark);
    c.Fill(Path().Rect(cx - rx, cy, rx * 2, t), kGoldDark);
    c.Fill(Path().Ellipse(cx, cy, rx, ry),
           c.Linear({cx - rx, cy}, {cx + rx, cy}, {{0, kGold}, {0.4f, kGoldLight}, {1, kGold}}));
    c.Stroke(Path().Ellipse(cx, cy, rx * 0.72f, ry * 0.72f), rx * 0.06f, WithAlpha(kGoldDark, 0.6f));
}

}  // namespace

// The variant picks a fixed look, and a number without its own case, such as 9, gets the plain
// panel at the end. Looks with a shadow inset their body to make room for it; most others fill the
// picture to its edges.
void DrawPanel(Canvas& c, int variant) {
    const float w = c.Width(), h = c.Height();
    switch (variant) {
        case 0: {
            // The body leaves 8 units above and 16 below, because the shadow is moved down by 4
            // and needs more room there.
            const Path body = RR(12, 8, w - 24, h - 24, 28);
            c.Shadow(body, kShadow, 6, 0, 4);
            c.Fill(body, kPanel);
            break;
        }
        case 1: {
            // The win panels' card: rounded at all four corners, like every other card.
            const Path body = Path().RoundRect4(0, 0, w, h, 28, 28, 28, 28);
            c.Fill(body, c.VerticalGradient(0, h, Lighten(kBlue, 0.1f), kBlueDark));
            // The highlight repeats the body's upper radius of 28 so it stays inside those
            // corners, and its square lower corners end it in a straight line.
            c.Fill(Path().RoundRect4(0, 0, w, h * 0.45f, 28, 28, 0, 0), WithAlpha(Color::White(), 0.08f));
            break;
        }
        case 2:
            c.Fill(RR(0, 0, w, h, 20), kPanelInset);
            break;
        case 3:
        case 4: {
            // Both variants share this shape and shadow and differ in the fill alone.
            const Path body = RR(6, 4, w - 12, h - 12, 18);
            c.Shadow(body, Hex(0x0B1B33, 0.14f), 2.5f, 0, 2);
            c.Fill(body, variant == 3 ? kPanel : Hex(0xE6F1FF));
            break;
        }
        case 5:
            c.Fill(Path().Rect(0, 0, w, h), Color::White());
            break;
        case 6:
            c.Fill(RR(0, 0, w, h, 22), kPanelInset);
            break;
        case 7:
            c.Fill(RR(0, 0, w, h, 22), Color::White());
            break;
        case 8: {
            // The body runs to the bottom edge with square corners there. The shadow is therefore
            // moved up, into the 14 units left free above.
            const Path body = Path().RoundRect4(8, 14, w - 16, h - 14, 34, 34, 0, 0);
            c.Shadow(body, kShadow, 6, 0, -2);
            c.Fill(body, kPanel);
            break;
        }
        case 10: {
            const Path body = Path().RoundRect4(0, 0, w, h, 30, 30, 0, 0);
            c.Fill(body, c.VerticalGradient(0, h, Hex(0x0B1B33, 0.5f), Hex(0x0B1B33, 0.72f)));
            // The light line stops 24 units from each side because the rounded corners curve away
            // from the top edge there.
            c.Stroke(Path().MoveTo(24, 1.5f).LineTo(w - 24, 1.5f), 1.5f, WithAlpha(Color::White(), 0.25f),
                     false);
            break;
        }
        default:
            c.Fill(RR(0, 0, w, h, 16), kPanel);
            break;
    }
}

// Draws a capsule on a lip. Variant 100 is the white one, meant for tinting, and is sorted out
// before HueColors, which gets any other variant as its hue number.
void DrawButton(Canvas& c, int variant) {
    const float w = c.Width(), h = c.Height();
    const bool white = variant == 100;
    const HuePair hue = white ? HuePair{Color::White(), Hex(0xC7D0DE)} : HueColors(variant);
    // The 14 units are 3 above and 11 below, and the lip takes 6 of those. At h = 100 the body
    // spans 3 to 89 and the lip ends at 95, leaving 5 for the shadow.
    const float bodyH = h - 14;
    const Path body = RR(4, 3, w - 8, bodyH, bodyH / 2);
    RaisedShape(c, body, 6, hue.base, hue.dark, 3, 3 + bodyH, true);
    c.Fill(RR(12, 7, w - 24, bodyH * 0.42f, bodyH * 0.21f), WithAlpha(Color::White(), white ? 0.5f : 0.16f));
}

// Sizes come from the width alone, so the picture is expected to be about square. The centre is 2
// units high to leave room for the lip: at w = 100 the body spans 2 to 94 and the lip, 5 deep,
// ends at 99.
void DrawRoundButton(Canvas& c, int variant) {
    const float w = c.Width();
    const float r = w / 2 - 4;
    const float cx = w / 2, cy = w / 2 - 2;
    struct Look {
        int hue;
        Glyph glyph;
        bool white;
    };
    // The position in this table is the variant number, so new looks belong at the end. The white
    // row's hue and glyph are placeholders, as both are skipped when white is set.
    static const Look looks[] = {{kHueRed, Glyph::Close, false},
                                 {kHueBlue, Glyph::Back, false},
                                 {0, Glyph::Star, true},
                                 {kHueOrange, Glyph::Question, false},
                                 {kHueBlue, Glyph::ArrowLeft, false},
                                 {kHueBlue, Glyph::ArrowRight, false},
                                 {kHueGreen, Glyph::Plus, false}};
    // Clamping keeps the index inside the table: a negative variant gives the first look and one
    // above 6 gives the last. The limit has to grow with the table.
    const Look& k = looks[std::clamp(variant, 0, 6)];
    const HuePair hue = k.white ? HuePair{Color::White(), Hex(0xC7D0DE)} : HueColors(k.hue);
    RaisedShape(c, Disc(cx, cy, r), w * 0.05f, hue.base, hue.dark, cy - r, cy + r, true);
    // On the white button the ring has alpha 0 and so does not show.
    c.Stroke(Disc(cx, cy, r - w * 0.035f), w * 0.03f, WithAlpha(Color::White(), k.white ? 0.0f : 0.25f));
    if (!k.white) {
        const float gs = r * 1.15f;
        DrawGlyph(c, k.glyph, cx - gs / 2, cy - gs / 2, gs, Color::White());
    }
}

// The number is cast to Glyph unchecked, so callers must pass a value of that enum. The glyph
// starts at 0.07 w and is 0.8 w high, which leaves 0.13 w below it for the shadow.
void DrawBarIcon(Canvas& c, int glyph) {
    const float w = c.Width();
    GlyphWithShadow(c, static_cast<Glyph>(glyph), w * 0.1f, w * 0.07f, w * 0.8f, Color::White(), 0.35f);
}

// The same cast as in DrawBarIcon, but without a shadow, so the margin is an even 0.06 w on each
// side and the glyph can be larger.
void DrawPlainIcon(Canvas& c, int glyph) {
    const float w = c.Width();
    DrawGlyph(c, static_cast<Glyph>(glyph), w * 0.06f, w * 0.06f, w * 0.88f, Color::White());
}

void DrawOutlineStar(Canvas& c, int) {
    const float w = c.Width();
    Path star;
    // The centre is a little below the middle because a five-pointed star reaches a full radius up
    // but about 0.81 of it down.
    star.Star(w / 2, w * 0.53f, w * 0.44f, w * 0.2f, 5);
    c.Stroke(star, w * 0.07f, Color::White());
}

// One number carries two choices: hundreds are the hue, the rest is the glyph. Variant 307 is hue
// 3 with glyph 7, so a glyph number of 100 or more would spill into the hue.
void DrawRowIcon(Canvas& c, int variant) {
    const float w = c.Width();
    const HuePair hue = HueColors(variant / 100);
    const Path tile = RR(w * 0.05f, w * 0.05f, w * 0.9f, w * 0.9f, w * 0.24f);
    c.Fill(tile, c.VerticalGradient(0, w, Lighten(hue.base, 0.15f), hue.dark));
    DrawGlyph(c, static_cast<Glyph>(variant % 100), w * 0.22f, w * 0.22f, w * 0.56f, Color::White());
}

void DrawToggle(Canvas& c, int on) {
    const float w = c.Width(), h = c.Height();
    const Path track = RR(4, 6, w - 8, h - 12, (h - 12) / 2);
    c.Fill(track, on ? kGreen : Hex(0xC9D1DD));
    c.Fill(RR(4, 6, w - 8, (h - 12) * 0.5f, (h - 12) * 0.25f), WithAlpha(Color::White(), 0.12f));
    // The knob keeps a gap of 4 to the track at its top, bottom and outer end. With w = 100 and h
    // = 60 its radius is 20 and its centre is at 72 when on and 28 when off, mirrored about the
    // middle.
    const float r = (h - 12) / 2 - 4;
    const float cx = on ? w - 4 - 4 - r : 4 + 4 + r;
    const Path knob = Disc(cx, h / 2, r);
    c.Shadow(knob, Hex(0x0B1B33, 0.3f), 2, 0, 1.5f);
    c.Fill(knob, Color::White());
}

// The variant is the position times two, plus one when selected: 0 is the left piece unselected, 5
// the right piece selected.
void DrawSegment(Canvas& c, int variant) {
    const float w = c.Width(), h = c.Height();
    const int pos = variant / 2;
    const bool selected = variant % 2 == 1;
    const float r = (h - 8) / 2;
    // Just the outer ends are rounded; inner sides stay square so that neighbouring pieces meet
    // flush. RoundRect4 takes its radii clockwise from the top left.
    const float l = pos == 0 ? r : 0, rr = pos == 2 ? r : 0;
    const Path body = Path().RoundRect4(1.5f, 4, w - 3, h - 8, l, rr, rr, l);
    c.Fill(body,
           selected ? c.VerticalGradient(4, h - 4, Lighten(kBlue, 0.1f), kBlueDark) : Paint(Color::White()));
    // Half of the 2.5 stroke lies outside the body, and the 1.5 inset at the sides keeps that 1.25
    // within the picture.
    c.Stroke(body, 2.5f, kBlue);
}

void DrawCoin(Canvas& c, int) {
    const float w = c.Width();
    // The centre is raised by 0.04 w because the coin's edge reaches about 0.038 w below the face.
    CoinAt(c, w / 2, w / 2 - w * 0.04f, w * 0.42f);
}

// Three sizes of purchase: variant 0 is three loose coins, 1 is two stacks with a coin, and any
// other number is the heap. Coins drawn later lie in front, so the order of the calls is the order
// of depth.
void DrawCoinPack(Canvas& c, int variant) {
    const float w = c.Width(), h = c.Height();
    if (variant == 0) {
        CoinAt(c, w * 0.38f, h * 0.58f, 30);
        CoinAt(c, w * 0.62f, h * 0.52f, 30);
        CoinAt(c, w * 0.5f, h * 0.36f, 30);
        return;
    }
    if (variant == 1) {
        // Stacks are built from the bottom up so that each coin covers the one under it. The step
        // of 11 exceeds the thickness of 7.04, which leaves about 4 units of each lower face in
        // sight at the front.
        for (int i = 0; i < 5; ++i) CoinSlab(c, w * 0.38f, h * 0.82f - 11.f * static_cast<float>(i), 32);
        for (int i = 0; i < 3; ++i) CoinSlab(c, w * 0.68f, h * 0.86f - 11.f * static_cast<float>(i), 28);
        CoinAt(c, w * 0.7f, h * 0.34f, 22);
        return;
    }
    // A heap with a rounded foot, every coin within the picture.
    Path pile;
    pile.MoveTo(12, h - 18)
        .CubicTo(20, 40, 50, 26, w / 2, 24)
        .CubicTo(w - 50, 26, w - 20, 40, w - 12, h - 18)
        .CubicTo(w - 30, h - 6, 30, h - 6, 12, h - 18)
        .Close();
    c.Fill(pile, c.VerticalGradient(24, h, kGold, kGoldDark));
    // These positions are fixed units and do not follow w and h. The coins reach x = 135 and y of
    // about 115.5, and the sparkle at the right reaches x = 144, so a smaller picture would cut
    // them off.
    const Vec2 spots[] = {{40, 88}, {75, 70}, {110, 90}, {58, 52}, {96, 50}, {76, 34}, {32, 96}, {118, 97}};
    for (const Vec2& p : spots) CoinAt(c, p.x, p.y, 17);
    for (const Vec2& p : {Vec2{18, 30}, Vec2{134, 22}}) {
        Path s;
        s.Star(p.x, p.y, 10, 3, 4);
        c.Fill(s, Color::White());
    }
}

// A raised purple disc inside a white ring, with the gloss, the wand glyph and a sparkle laid over
// it in that order.
void DrawMagicButton(Canvas& c, int) {
    const float w = c.Width();
    const float cx = w / 2, cy = w / 2 - 3, r = w / 2 - 6;
    // The white disc is 3 units larger and shows as a ring. At the bottom the lip drops by 4 and
    // covers it, so the ring is open there.
    c.Fill(Disc(cx, cy, r + 3), WithAlpha(Color::White(), 0.9f));
    RaisedShape(c, Disc(cx, cy, r), 4, kPurple, kPurpleDark, cy - r, cy + r, true);
    // The gloss ends in the base purple at alpha 0, so it fades into the body without a visible
    // edge.
    c.Fill(Disc(cx, cy, r), c.Radial({cx - r * 0.3f, cy - r * 0.4f}, r * 1.2f,
                                     {{0, WithAlpha(Hex(0xC9B0FF), 0.8f)}, {1, WithAlpha(kPurple, 0)}}));
    GlyphWithShadow(c, Glyph::Wand, cx - r * 0.62f, cy - r * 0.62f, r * 1.24f, Color::White(), 0.3f);
    Path s;
    s.Star(cx + r * 0.58f, cy + r * 0.5f, 7, 2.2f, 4);
    c.Fill(s, kGoldLight);
}

// The magic card's wand: a dark stick with a white tip held from the lower right, a glowing
// gold star on its tip (upper left) and two sparkles. The effect lands the star on the card.
void DrawMagicWand(Canvas& c, int) {
    const float w = c.Width(), h = c.Height();
    const Vec2 tip{w * 0.27f, h * 0.27f}, handle{w * 0.86f, h * 0.86f};
    // The stick covers 72% of the way from handle to tip, ending at 0.435 of the width and height.
    // In a square picture that is about 0.23 w from the star's centre: inside the glow of 0.25 w,
    // but short of the star's points at 0.17 w.
    const Vec2 along{(tip.x - handle.x) * 0.72f, (tip.y - handle.y) * 0.72f};
    const Vec2 end{handle.x + along.x, handle.y + along.y};
    Path stick;
    stick.MoveTo(handle.x, handle.y).LineTo(end.x, end.y);
    c.Fill(Disc(tip.x, tip.y, w * 0.25f), c.Radial(tip, w * 0.25f,
                                                   {{0, WithAlpha(kGlow, 0.85f)},
                                                    {0.5f, WithAlpha(kGoldLight, 0.35f)},
                                                    {1, WithAlpha(kGoldLight, 0)}}));
    c.Shadow(stick, kShadow, 3, 1.5f, 2);
    // The wider white stroke has to come first; the dark one over it leaves a light edge of 0.0125
    // w along each side.
    c.Stroke(stick, w * 0.075f, Color::White());
    c.Stroke(stick, w * 0.05f, kCardBlack);
    // The white band just below the star.
    Path band;
    // The band runs from 2% to 20% of the drawn stick, measured from its upper end. Having the
    // dark stroke's width, it recolours that stretch and leaves the outline unchanged.
    band.MoveTo(end.x + (handle.x - end.x) * 0.02f, end.y + (handle.y - end.y) * 0.02f)
        .LineTo(end.x + (handle.x - end.x) * 0.2f, end.y + (handle.y - end.y) * 0.2f);
    c.Stroke(band, w * 0.05f, Color::White(), false);
    Path star;
    star.Star(tip.x, tip.y, w * 0.17f, w * 0.075f, 5, 10);
    c.Shadow(star, WithAlpha(kGoldDark, 0.6f), 2.5f);
    c.Fill(star, c.VerticalGradient(tip.y - w * 0.17f, tip.y + w * 0.14f, kGoldLight, kGold));
    c.Stroke(star, 1.6f, kGoldDark);
    // The two white sparkles lie on either side of the wand's diagonal.
    for (const Vec2& p : {Vec2{w * 0.62f, h * 0.16f}, Vec2{w * 0.12f, h * 0.6f}}) {
        Path s;
        s.Star(p.x, p.y, w * 0.065f, w * 0.02f, 4);
        c.Fill(s, Color::White());
    }
    Path small;
    small.Star(w * 0.5f, h * 0.42f, w * 0.035f, w * 0.012f, 4);
    c.Fill(small, kGoldLight);
}

// The white disc is 3 units larger than the red one and forms the rim. The count itself is not
// drawn here.
void DrawCountBadge(Canvas& c, int) {
    const float w = c.Width();
    c.Fill(Disc(w / 2, w / 2, w / 2 - 1), Color::White());
    c.Fill(Disc(w / 2, w / 2, w / 2 - 4), c.VerticalGradient(0, w, Lighten(kRed, 0.1f), kRedDark));
}

// A smaller relative of the count badge: the same 3-unit rim, set closer to the picture's edge,
// with a flat fill.
void DrawRedPoint(Canvas& c, int) {
    const float w = c.Width();
    c.Fill(Disc(w / 2, w / 2, w / 2 - 0.5f), Color::White());
    c.Fill(Disc(w / 2, w / 2, w / 2 - 3.5f), kRed);
}

// Draws twelve dots 30 degrees apart, clockwise from the top. The alpha rises from 0.15 for dot 0
// to 1 for dot 11, so the brightest sits right beside the faintest and a clockwise turn shows a
// bright head with a fading tail.
void DrawLoading(Canvas& c, int) {
    const float w = c.Width();
    for (int i = 0; i < 12; ++i) {
        const float a = (static_cast<float>(i) * 30.f - 90.f) * kRad;
        const float r = w * 0.36f;
        const Vec2 p{w / 2 + std::cos(a) * r, w / 2 + std::sin(a) * r};
        c.Fill(Disc(p.x, p.y, w * 0.065f),
               WithAlpha(Color::White(), 0.15f + 0.85f * static_cast<float>(i) / 11.f));
    }
}

// Two outlines in one path make a band 6 units wide. The inner radius is the outer one less that
// width, 24 - 6 = 18, which keeps the band even round the corners. The 6 units outside are room
// for the glow.
void DrawSelectFrame(Canvas& c, int) {
    const float w = c.Width(), h = c.Height();
    Path ring;
    ring.RoundRect(6, 6, w - 12, h - 12, 24);
    ring.RoundRect(12, 12, w - 24, h - 24, 18, true);
    c.Shadow(ring, WithAlpha(kBlueLight, 0.9f), 3);
    c.Fill(ring, kBlue);
}

// Built like the count badge with a 3-unit white rim. The check is 0.56 w wide with 0.22 w on each
// side, so it is centred.
void DrawCheckBadge(Canvas& c, int) {
    const float w = c.Width();
    c.Fill(Disc(w / 2, w / 2, w / 2 - 1), Color::White());
    c.Fill(Disc(w / 2, w / 2, w / 2 - 4), kGreen);
    DrawGlyph(c, Glyph::Check, w * 0.22f, w * 0.22f, w * 0.56f, Color::White());
}

// Both states have the same size and differ in colour alone, so a row of dots does not shift when
// the selection moves.
void DrawDot(Canvas& c, int selected) {
    const float w = c.Width();
    c.Fill(Disc(w / 2, w / 2, w / 2 - 2), selected ? kBlue : Hex(0xC9D1DD));
}

void DrawField(Canvas& c, int) {
    const float w = c.Width(), h = c.Height();
    c.Fill(RR(2, 2, w - 4, h - 4, 18), kLine);
    // Covering the grey shape with a white one 2.5 units smaller on each side leaves an even
    // border; the radius shrinks by the same 2.5. The shade drawn next fades to nothing at 12.5,
    // which makes the field look sunken.
    c.Fill(RR(4.5f, 4.5f, w - 9, h - 9, 15.5f), Color::White());
    c.Fill(RR(4.5f, 4.5f, w - 9, 8, 4),
           c.VerticalGradient(4.5f, 12.5f, Hex(0x0B1B33, 0.06f), Hex(0x0B1B33, 0)));
}

// Fills the picture without a margin, and the square lower corners let the tab sit flush on what
// is below it.
void DrawTab(Canvas& c, int) {
    const float w = c.Width(), h = c.Height();
    c.Fill(Path().RoundRect4(0, 0, w, h, 22, 22, 0, 0),
           c.VerticalGradient(0, h, Color::White(), Hex(0xF1F4F9)));
}

// Variant 0 is the empty trough, 1 the green filling, and any other number the gold filling. The
// trough is shaded dark along its top to look hollow, while the fillings carry a light streak to
// look rounded.
void DrawBar(Canvas& c, int variant) {
    const float w = c.Width(), h = c.Height();
    const Path body = RR(0, 0, w, h, h / 2);
    if (variant == 0) {
        c.Fill(body, Hex(0xDCE3ED));
        c.Fill(RR(0, 0, w, h * 0.5f, h * 0.25f), Hex(0x0B1B33, 0.07f));
        return;
    }
    const HuePair hue = variant == 1 ? HuePair{kGreen, kGreenDark} : HuePair{kGold, kGoldDark};
    c.Fill(body, c.VerticalGradient(0, h, Lighten(hue.base, 0.2f), hue.dark));
    c.Fill(RR(h * 0.3f, h * 0.14f, w - h * 0.6f, h * 0.3f, h * 0.15f), WithAlpha(Color::White(), 0.35f));
}

void DrawCapsule(Canvas& c, int variant) {
    const float w = c.Width(), h = c.Height();
    switch (variant) {
        case 1:
            c.Fill(RR(0, 0, w, h, 30), Hex(0x0B1B33, 0.78f));
            break;
        case 2:
            c.Fill(RR(0, 0, w, h, h / 2), Hex(0x0B1B33, 0.4f));
            // The stroke's centre line is 1.5 units inside the capsule, with the radius reduced to
            // match, so the outline follows the ends without leaving the picture.
            c.Stroke(RR(1.5f, 1.5f, w - 3, h - 3, h / 2 - 1.5f), 1.5f, WithAlpha(Color::White(), 0.2f));
            break;
        case 3: {
            // The lip needs 4 units under the body. At h = 60 the body spans 2 to 54 and the lip
            // ends at 58. The shadow is turned off, as just 2 units remain.
            const Path body = RR(2, 2, w - 4, h - 8, (h - 8) / 2);
            RaisedShape(c, body, 4, kOrange, kOrangeDark, 2, h - 6, false);
            break;
        }
        default:
            c.Fill(RR(0, 0, w, h, h / 2), Hex(0x0B1B33, 0.36f));
            break;
    }
}

// Draws particle pictures: 0 is a four-pointed star on a glow, 1 a soft round spot, 2 an
// eight-pointed gold burst, and the rest a small chip. The glows reach alpha 0 exactly at the
// disc's edge, so no circle shows.
void DrawSpark(Canvas& c, int variant) {
    const float w = c.Width(), h = c.Height();
    switch (variant) {
        case 0: {
            c.Fill(Disc(w / 2, h / 2, w / 2),
                   c.Radial({w / 2, h / 2}, w / 2,
                            {{0, WithAlpha(Color::White(), 0.8f)}, {1, WithAlpha(kGlow, 0)}}));
            Path s;
            s.Star(w / 2, h / 2, w * 0.48f, w * 0.09f, 4);
            c.Fill(s, Color::White());
            break;
        }
        case 1:
            c.Fill(Disc(w / 2, h / 2, w / 2), c.Radial({w / 2, h / 2}, w / 2,
                                                       {{0, Color::White()},
                                                        {0.35f, WithAlpha(Color::White(), 0.7f)},
                                                        {1, WithAlpha(Color::White(), 0)}}));
            break;
        case 2: {
            Path s;
            s.Star(w / 2, h / 2, w * 0.48f, w * 0.2f, 8);
            c.Fill(Disc(w / 2, h / 2, w / 2),
                   c.Radial({w / 2, h / 2}, w / 2,
                            {{0, WithAlpha(kGoldLight, 0.9f)}, {1, WithAlpha(kGold, 0)}}));
            c.Fill(s, c.Radial({w / 2, h / 2}, w / 2, {{0, Color::White()}, {1, kGold}}));
            break;
        }
        default:
            c.Fill(RR(1, 1, w - 2, h - 2, 3), Color::White());
            break;
    }
}

// Paints from back to front: shadow, gold rim, coloured segments, white dividers, inner ring and
// bulbs. Sizes come from the width, with the rim a fixed 26 units wide.
void DrawSpinWheel(Canvas& c, int) {
    const float w = c.Width();
    const float cx = w / 2, cy = w / 2, r = w / 2 - 4;
    // The shadow stays solid up to r - 8 and fades over the last 12 units. At w = 400, r is 196
    // and the middle stop lies at 188 / 200 = 0.94.
    c.Fill(Disc(cx, cy + 4, r + 4),
           c.Radial({cx, cy + 4}, r + 4,
                    {{0, kShadow}, {(r - 8) / (r + 4), kShadow}, {1, WithAlpha(kShadow, 0)}}));
    c.Fill(Disc(cx, cy, r), c.Linear({0, 0}, {0, w}, {{0, kGoldLight}, {1, kGoldDark}}));
    const float inner = r - 26;
    static const int hues[] = {kHueBlue, kHueOrange, kHueGreen, kHuePurple,
                               kHueRed,  kHueTeal,   kHueGold,  kHuePink};
    for (int i = 0; i < 8; ++i) {
        // The shift of 22.5 degrees puts the middle of segment 0 at the top, spanning -112.5 to
        // -67.5. Segments follow clockwise, so segment 2 is centred on the right; whatever picks a
        // result by angle must use the same layout.
        const float a0 = -90.f - 22.5f + 45.f * static_cast<float>(i), a1 = a0 + 45.f;
        Path seg;
        seg.MoveTo(cx, cy).ArcTo(cx, cy, inner, a0, a1).Close();
        const HuePair hp = HueColors(hues[i]);
        c.Fill(seg, c.Radial({cx, cy}, inner, {{0, Lighten(hp.base, 0.35f)}, {1, hp.base}}));
    }
    // A second loop, because a divider drawn along with its segment would have half its width
    // covered by the next segment.
    for (int i = 0; i < 8; ++i) {
        const float a = (-90.f - 22.5f + 45.f * static_cast<float>(i)) * kRad;
        c.Stroke(Path().MoveTo(cx, cy).LineTo(cx + std::cos(a) * inner, cy + std::sin(a) * inner), 4,
                 Color::White(), false);
    }
    c.Stroke(Disc(cx, cy, inner), 5, Color::White());
    // The bulbs run along the middle of the rim, 13 of its 26 units in. Being 22.5 degrees apart
    // from the top, even ones are gold and sit over segment middles, odd ones are white and sit at
    // the dividers.
    for (int i = 0; i < 16; ++i) {
        const float a = (static_cast<float>(i) * 22.5f - 90.f) * kRad;
        const Vec2 p{cx + std::cos(a) * (r - 13), cy + std::sin(a) * (r - 13)};
        c.Fill(Disc(p.x, p.y, 6), i % 2 ? Color::White() : kGoldLight);
    }
}

void DrawSpinPointer(Canvas& c, int) {
    const float w = c.Width(), h = c.Height();
    Path p;
    // Starts at the lower point, goes up the left side, over the round head and down the right.
    // The arc begins at x = w / 2 - (w / 2 - 6) = 6, just where the first curve ends, so the
    // outline has no step.
    p.MoveTo(w / 2, h - 4)
        .CubicTo(w * 0.3f, h * 0.6f, 6, h * 0.45f, 6, w / 2 - 2)
        .ArcTo(w / 2, w / 2 - 2, w / 2 - 6, 180, 360)
        .CubicTo(w - 6, h * 0.45f, w * 0.7f, h * 0.6f, w / 2, h - 4)
        .Close();
    c.Shadow(p, kShadow, 3, 0, 2);
    c.Fill(p, Color::White());
    // The transforms apply from right to left: move the centre to the origin, shrink, move back.
    // This leaves the white shape showing as a border. At h = 100 the point at 96 lands on 42 + 54
    // * 0.8 = 85.2.
    c.Fill(p.Transformed(Affine::Translate({w / 2, h * 0.42f}) * Affine::Scale({0.78f, 0.8f}) *
                         Affine::Translate({-w / 2, -h * 0.42f})),
           c.VerticalGradient(0, h, Lighten(kRed, 0.1f), kRedDark));
    c.Fill(Disc(w / 2, w / 2 - 2, 8), Color::White());
}

// The gold disc is 10 units larger in radius than the red dome, which makes the ring. The dome's
// lip drops 4 into it, so the ring is 6 wide at the bottom. The whole hub sits 3 units high to
// leave room for its shadow.
void DrawSpinHub(Canvas& c, int) {
    const float w = c.Width();
    const float cx = w / 2, cy = w / 2 - 3, r = w / 2 - 8;
    c.Shadow(Disc(cx, cy, r + 4), kShadow, 4, 0, 3);
    c.Fill(Disc(cx, cy, r + 4), c.VerticalGradient(0, w, kGoldLight, kGoldDark));
    RaisedShape(c, Disc(cx, cy, r - 6), 4, kRed, kRedDark, cy - r, cy + r, false);
    c.Fill(RR(cx - r * 0.55f, cy - r * 0.72f, r * 1.1f, r * 0.5f, r * 0.25f),
           WithAlpha(Color::White(), 0.15f));
}

// The open and closed chests share body, bands and lock, but their lids go on at different times:
// the open lid before the body, which then covers its foot, and the closed lid after it.
void DrawChest(Canvas& c, int open) {
    const float w = c.Width(), h = c.Height();
    const Color wood = Hex(0xB86B2E), woodDark = Hex(0x7C4219), band = kGold, bandDark = kGoldDark;
    // The body spans 70 to h - 10, so the picture must be taller than 80 units.
    const float bx = 14, by = 70, bw = w - 28, bh = h - 80;
    c.Shadow(RR(bx, by, bw, bh, 10), kShadow, 4, 0, 4);
    if (open) {
        c.Fill(Path().Ellipse(w / 2, by + 6, bw / 2 + 10, 40),
               c.Radial({w / 2, by}, bw / 2 + 10, 40,
                        {{0, WithAlpha(kGoldLight, 0.95f)}, {1, WithAlpha(kGold, 0)}}));
        Path lid;
        lid.MoveTo(bx + 6, by - 8)
            .LineTo(bx + 18, 14)
            .QuadTo(w / 2, 2, bw + bx - 18, 14)
            .LineTo(bx + bw - 6, by - 8)
            .Close();
        c.Fill(lid, c.VerticalGradient(4, by, woodDark, wood));
        c.Stroke(lid, 4, bandDark);
        // The coins are drawn before the body and reach below its top edge at 70, so the front
        // hides their lower parts and they seem to lie inside.
        for (const Vec2& p : {Vec2{w * 0.36f, by - 4}, Vec2{w * 0.56f, by - 10}, Vec2{w * 0.7f, by - 2}})
            CoinAt(c, p.x, p.y, 14);
    }
    c.Fill(RR(bx, by, bw, bh, 10), c.VerticalGradient(by, by + bh, wood, woodDark));
    for (int i = 1; i < 4; ++i) {
        const float y = by + bh * static_cast<float>(i) / 4.f;
        c.Stroke(Path().MoveTo(bx + 6, y).LineTo(bx + bw - 6, y), 1.5f, WithAlpha(woodDark, 0.6f), false);
    }
    // The right band starts 28 from the edge because it is 12 wide, which leaves the same 16 units
    // outside it as on the left. The lid below repeats these positions so the bands line up.
    for (float x : {bx + 16, bx + bw - 28})
        c.Fill(Path().Rect(x, by, 12, bh), c.VerticalGradient(by, by + bh, band, bandDark));
    if (!open) {
        Path lid;
        lid.MoveTo(bx, by + 4).LineTo(bx, 44).QuadTo(w / 2, 8, bx + bw, 44).LineTo(bx + bw, by + 4).Close();
        c.Fill(lid, c.VerticalGradient(20, by, wood, woodDark));
        // These bands run from 26 to 26 + 48 = 74, which is the lower edge of the closed lid at by
        // + 4.
        for (float x : {bx + 16, bx + bw - 28})
            c.Fill(Path().Rect(x, 26, 12, by - 22), c.VerticalGradient(26, by, band, bandDark));
        // The crossbar hides the seam between lid and body, and the lock is drawn over it in turn.
        c.Fill(Path().Rect(bx, by - 4, bw, 10), c.VerticalGradient(by - 4, by + 6, band, bandDark));
    }
    c.Fill(RR(w / 2 - 14, by - 8, 28, 34, 6), c.VerticalGradient(by - 8, by + 26, kGoldLight, bandDark));
    c.Fill(Disc(w / 2, by + 4, 4.5f), woodDark);
    c.Fill(Path().Rect(w / 2 - 2, by + 4, 4, 11), woodDark);
}

// Paints a green table, then one scene assembled from the small helpers below. Positions are fixed
// units and do not follow w and h. Within a scene later calls lie on top, so cards have to be
// listed from the back to the front of a column.
void DrawGuideStep(Canvas& c, int step) {
    const float w = c.Width(), h = c.Height();
    c.Fill(RR(0, 0, w, h, 24),
           c.Radial({w / 2, h * 0.4f}, w * 0.7f, h * 0.9f, {{0, Hex(0x2A8A52)}, {1, Hex(0x13522F)}}));
    constexpr float s = 0.62f;
    const float cw = kCardWidth * s;
    // The rank n counts from 1, so suit 1 with n = 3 is face 1 * 13 + 3 - 1 = 15. An opacity below
    // 1 does not fade the face but draws a ghost: 0.5 gives a white fill of alpha 0.275 with a
    // gold outline.
    auto card = [&](int suit, int n, float x, float y, float opacity = 1) {
        c.Save();
        // Moving before scaling keeps x and y in the scene's own units, while the card is shrunk
        // to 0.62. Save and Restore stop this from adding up over calls.
        c.Translate(x, y);
        c.Scale(s);
        if (opacity >= 1) {
            c.Shadow(RR(0, 0, kCardWidth, kCardHeight, 8), Hex(0x000000, 0.3f), 3, 0, 2);
            DrawCardFace(c, suit * 13 + n - 1);
        } else {
            // A ghost of where the card goes.
            c.Fill(RR(0, 0, kCardWidth, kCardHeight, 8), WithAlpha(Color::White(), 0.35f * opacity + 0.1f));
            c.Stroke(RR(2, 2, kCardWidth - 4, kCardHeight - 4, 7), 4, WithAlpha(kGoldLight, 0.9f));
        }
        c.Restore();
    };
    auto place = [&](int kind, float x, float y) {
        c.Save();
        c.Translate(x, y);
        c.Scale(s);
        DrawPlace(c, kind);
        c.Restore();
    };
    auto arrow = [&](Vec2 from, Vec2 ctrl, Vec2 to) {
        Path p;
        p.MoveTo(from.x, from.y).QuadTo(ctrl.x, ctrl.y, to.x, to.y);
        // A quadratic curve arrives along the line from its control point to its end, so this is
        // the direction of the arrow head. The minimum length avoids a division by zero when both
        // points coincide.
        const Vec2 d = to - ctrl;
        const float len = std::max(d.Length(), 1e-3f);
        const Vec2 u = d / len, n{-u.y, u.x};
        Path head;
        // The tip goes 16 units past the end point and the base lies 8 behind it, 30 wide. In step
        // 1 the arrow ends at (170, 126), and its tip lands near (175, 111).
        head.Polygon({to + u * 16, to - u * 8 + n * 15, to - u * 8 - n * 15});
        // Both white parts come before both gold ones, so shaft and head share one outline with no
        // white line between them. The shaft keeps a border of (12 - 7) / 2 = 2.5 on each side.
        c.Stroke(p, 12, WithAlpha(Color::White(), 0.9f));
        c.Fill(head.Transformed(Affine::Translate(u * 2)), Color::White());
        c.Stroke(head, 4, Color::White());
        c.Stroke(p, 7, kGold);
        c.Fill(head, kGold);
    };
    // A raised round button with a glyph, as on the table's bar.
    auto button = [&](float cx, float cy, float r, int hue, Glyph glyph) {
        const HuePair colours = HueColors(hue);
        RaisedShape(c, Disc(cx, cy, r), 5, colours.base, colours.dark, cy - r, cy + r, true);
        c.Stroke(Disc(cx, cy, r - 3), 2.5f, WithAlpha(Color::White(), 0.25f));
        GlyphWithShadow(c, glyph, cx - r * 0.6f, cy - r * 0.6f, r * 1.2f, Color::White(), 0.3f);
    };
    auto sparkle = [&](float x, float y, float r) {
        Path st;
        st.Star(x, y, r, r * 0.4f, 4);
        c.Fill(st, kGoldLight);
    };
    // One picture a tip, in the tips' order.
    switch (step) {
        case 1:  // the foundations build up by suit from the ace
            for (int i = 0; i < 4; ++i) place(1, 146 + 70.f * static_cast<float>(i), 22);
            // Each card fully covers the one before it here, while the ghost sits 8 units lower so
            // that it shows below the pile.
            card(1, 1, 146, 22);
            card(1, 2, 146, 22);
            card(1, 3, 146, 30, 0.5f);
            card(0, 6, 40, 140);
            card(1, 3, 40, 166);
            arrow({104, 200}, {150, 190}, {170, 126});
            break;
        case 2:  // the columns build down in alternating colours
            card(0, 13, 90, 36);
            card(1, 12, 90, 62);
            card(0, 11, 90, 88, 0.5f);
            card(2, 8, 290, 36);
            card(3, 7, 290, 62);
            // This card is the same as the ghost at the left, and the arrow leads from here to
            // that place.
            card(0, 11, 290, 88);
            arrow({300, 150}, {230, 250}, {160, 170});
            break;
        case 3:  // a temp cell holds any one card
            for (int i = 0; i < 4; ++i) place(2, 24 + 70.f * static_cast<float>(i), 22);
            // The first cell is already taken, so the card from the column goes to the second one,
            // at 24 + 70 = 94.
            card(3, 9, 24, 22);
            card(1, 4, 94, 22, 0.5f);
            card(2, 13, 330, 110);
            card(1, 4, 330, 136);
            arrow({330, 160}, {200, 190}, {140, 118});
            break;
        case 4: {  // empty cells and columns let a whole run move, here into an empty column
            for (int i = 0; i < 4; ++i) place(2, 24 + 70.f * static_cast<float>(i), 14);
            card(0, 13, 40, 112);
            card(1, 12, 40, 136);
            card(2, 11, 40, 160);
            card(3, 10, 40, 184);
            // The run that moves as one.
            c.Stroke(RR(35, 131, cw + 10, 184 + kCardHeight * s - 136 + 10, 8), 4, kGoldLight);
            place(0, 330, 112);
            card(1, 12, 330, 112, 0.5f);
            arrow({110, 196}, {220, 270}, {320, 190});
            break;
        }
        // Shows two moves in one picture: the upper arrow takes the tapped card to another column,
        // the lower one sends a 2 onto its ace. The touch glyph follows the upper arrow and so
        // lies over it.
        case 5: {  // a tap sends a card to its best place; unneeded cards go home by themselves
            card(2, 9, 50, 30);
            card(1, 8, 50, 56);
            card(3, 6, 50, 82);
            card(0, 7, 320, 40);
            card(3, 6, 320, 66, 0.5f);
            arrow({120, 120}, {220, 40}, {314, 96});
            GlyphWithShadow(c, Glyph::Touch, 52, 118, 84, Color::White(), 0.45f);
            sparkle(250, 40, 12);
            sparkle(200, 24, 8);
            place(1, 330, 196);
            card(2, 1, 330, 196);
            card(2, 2, 196, 200);
            arrow({264, 244}, {292, 236}, {318, 244});
            sparkle(300, 206, 10);
            break;
        }
        case 6: {  // undo, hint and the magic card
            // The buttons are 128 apart with a radius of 54, which leaves a gap of 20 between
            // them.
            button(92, 150, 54, kHueBlue, Glyph::Undo);
            button(220, 150, 54, kHueOrange, Glyph::Bulb);
            button(348, 150, 54, kHuePurple, Glyph::Wand);
            sparkle(392, 96, 14);
            sparkle(310, 92, 9);
            sparkle(376, 212, 8);
            break;
        }
        // Any step other than 1 to 6 ends up here. The card of rank 13 is shown for each of the
        // four suits, 86 units apart, with the stars drawn afterwards above and below the row.
        default: {  // every suit home wins the game
            for (int i = 0; i < 4; ++i) card(i, 13, 56 + 86.f * static_cast<float>(i), 90);
            const Vec2 stars[] = {{44, 50},   {150, 34}, {290, 34}, {396, 50},
                                  {220, 250}, {70, 240}, {370, 240}};
            for (const Vec2& p : stars) {
                Path st;
                st.Star(p.x, p.y, 15, 6.5f, 5);
                c.Fill(st, kGoldLight);
            }
            break;
        }
    }
}

}  // namespace vantile::look

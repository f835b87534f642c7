// Card faces (five sets), the back, the shadow, the places of the table and the hint glows.
// Faces are laid out on the natural 96 x 142 card; everything that identifies a card sits in its
// top 20 units, which stay visible however tightly a column's cards overlap (the large index in
// its top kLargeIndexShown units).
#include <algorithm>
#include <cmath>

#include "media/look/Canvas.h"
#include "media/look/Drawers.h"
#include "media/look/Palette.h"
#include "media/look/Shapes.h"
#include "media/look/SpriteCatalogue.h"
#include "media/look/ThemeArt.h"

namespace vantile::look {
namespace {

using namespace palette;

constexpr float W = kCardWidth;
constexpr float H = kCardHeight;
// Outlines set inside or outside the card's edge mostly change this radius by their own distance,
// so nested corners stay concentric: the paper sits 1.1 in and takes 6.9, the hint ring sits 3 out
// and takes 11.
constexpr float kRadius = 8;

// Takes the 1-based card number, 1 for the ace to 13 for the king. A number outside that range is
// clamped, so 0 reads "A" and 20 reads "K" and the table is not overrun.
const char* RankText(int n) {
    static const char* const texts[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return texts[std::clamp(n, 1, 13) - 1];
}

// Suits are numbered 0 spades, 1 hearts, 2 clubs, 3 diamonds, so the odd ones are the red ones.
bool IsRed(int suit) { return suit == 1 || suit == 3; }
Color SuitColor(int suit) { return IsRed(suit) ? kCardRed : kCardBlack; }
// The four-colour deck: spades black, hearts red, clubs green, diamonds blue. Green and red
// differ in lightness as well as hue, and blue stays apart from both, so the suits stay apart
// with the red-green colour-vision types too.
Color FourColour(int suit) {
    static constexpr Color inks[] = {Hex(0x1B2130), Hex(0xD21F3C), Hex(0x0B7A3B), Hex(0x1D5FD0)};
    return inks[std::clamp(suit, 0, 3)];
}
// The cast is unchecked: suit must be 0 to 3, and the order of SuitShape has to match the suit
// numbers used here.
SuitShape Shape(int suit) { return static_cast<SuitShape>(suit); }

// Fills the whole card in the edge colour, then a slightly smaller sheet over it, which leaves a
// 1.1-unit rim showing. It works under any transform, so Paper uses it both to fill its cache and
// as the fallback.
void PaperShapes(Canvas& c) {
    Path edge;
    edge.RoundRect(0, 0, W, H, kRadius);
    c.Fill(edge, kCardEdge);
    Path paper;
    paper.RoundRect(1.1f, 1.1f, W - 2.2f, H - 2.2f, kRadius - 1.1f);
    c.Fill(paper, c.VerticalGradient(0, H, kCardPaper, kCardPaperShade));
}

// Every face starts from the same blank card: drawn once per resolution, then copied.
void Paper(Canvas& c) {
    const Affine& m = c.Matrix();
    const float s = m.a;
    vt::Bitmap& t = c.Target();
    // The cached pixels can stand in for drawing only when the canvas is a plain uniform scale
    // with no shift or turn and the bitmap is exactly one card in size. At a scale of 1.5 that
    // means 144 x 213 pixels. Cards placed inside a larger picture fail this test and are drawn as
    // shapes.
    const bool whole = m.b == 0 && m.c == 0 && m.d == s && m.tx == 0 && m.ty == 0 &&
                       t.width == static_cast<int>(W * s + 0.5f) &&
                       t.height == static_cast<int>(H * s + 0.5f);
    if (!whole) {
        PaperShapes(c);
        return;
    }
    // One blank is kept for the life of the program. A request at another resolution replaces it,
    // so switching back and forth between two scales redraws it at each switch.
    static vt::Bitmap cache;
    static float cacheScale = 0;
    // The scale is compared as well as the size, because nearby scales can round to the same pixel
    // size: 2 and 2.001 both give 192 x 284.
    if (cacheScale != s || cache.width != t.width || cache.height != t.height) {
        cache = vt::Bitmap(t.width, t.height);
        Canvas pc(cache, s);
        PaperShapes(pc);
        cacheScale = s;
    }
    // Copies row by row, four channel values to a pixel, and stays inside the clip so that a
    // partial redraw leaves the rest of the target alone. The same x and y serve both bitmaps
    // because the test above ruled out any offset. The copy replaces what was there instead of
    // blending, so the paper has to come before anything else on the face.
    const IRect clip = c.Clip();
    for (int y = clip.y; y < clip.y + clip.h; ++y) {
        std::copy_n(cache.At(clip.x, y), static_cast<size_t>(clip.w) * 4, t.At(clip.x, y));
    }
}

// ---- Court figures: a bust in a 100 x 100 box whose bottom edge is the figure's base ----

struct CourtColors {
    Color robe, robeDark, trim, hair;
};

// The robe depends only on whether the suit is red or black, so hearts share theirs with diamonds
// and spades with clubs; the suit symbol drawn last in CourtBust tells them apart. Hair depends on
// the rank: 12 is the queen, 13 the king, and any other rank gets the jack's.
CourtColors CourtPalette(int suit, int rank) {
    const bool red = IsRed(suit);
    CourtColors k;
    k.robe = red ? kCardRed : Hex(0x2B4380);
    k.robeDark = red ? Hex(0x9C1328) : Hex(0x1A2A55);
    k.trim = kGold;
    k.hair = rank == 12 ? Hex(0xE2A53C) : (rank == 13 ? Hex(0x8A5A33) : Hex(0x5B3A22));
    return k;
}

// Layers are painted from back to front, so the order of the blocks matters: hair behind, robe,
// collar, neck, head, headwear, then the held object. Moving a block changes what covers what.
// Ranks 13 and 12 are tested by number and everything else is drawn as a jack. The caller supplies
// the transform that fits the 100-unit box, as CourtInBox does.
void CourtBust(Canvas& c, int suit, int rank) {
    const CourtColors k = CourtPalette(suit, rank);
    // Queen's long hair falls behind the shoulders.
    if (rank == 12) {
        Path hair;
        hair.MoveTo(31, 40)
            .CubicTo(28, 60, 30, 70, 24, 80)
            .LineTo(76, 80)
            .CubicTo(70, 70, 72, 60, 69, 40)
            .CubicTo(68, 20, 32, 20, 31, 40)
            .Close();
        c.Fill(hair, k.hair);
    }
    // Robe with a gold band and collar.
    Path robe;
    robe.MoveTo(12, 100)
        .CubicTo(12, 80, 22, 67, 38, 64)
        .LineTo(62, 64)
        .CubicTo(78, 67, 88, 80, 88, 100)
        .Close();
    c.Fill(robe, c.Linear({0, 64}, {0, 100}, {{0, k.robe}, {1, k.robeDark}}));
    Path band;
    band.MoveTo(44, 68).LineTo(56, 68).LineTo(58, 100).LineTo(42, 100).Close();
    c.Fill(band, k.trim);
    for (int i = 0; i < 3; ++i) {
        Path gem;
        // The three gems are centred at 76, 84 and 92, each 6 units tall, so 2 units of the gold
        // band show between them.
        const float y = 76 + 8.f * static_cast<float>(i);
        gem.Polygon({{50, y - 3}, {53, y}, {50, y + 3}, {47, y}});
        c.Fill(gem, k.robeDark);
    }
    if (rank == 13) {
        Path sash;
        sash.MoveTo(20, 80).LineTo(26, 74).LineTo(84, 96).LineTo(80, 100).Close();
        c.Fill(sash, WithAlpha(kGoldLight, 0.9f));
    }
    Path collar;
    collar.MoveTo(32, 64).QuadTo(50, 86, 68, 64).LineTo(62, 62).QuadTo(50, 74, 38, 62).Close();
    c.Fill(collar, rank == 11 ? kGoldLight : Color::White());
    // Neck, head and face.
    c.Fill(Path().RoundRect(44, 50, 12, 16, 4), kSkinShade);
    c.Fill(Path().Ellipse(50, 41, 13, 15), kSkin);
    // The king's beard covers the lower face, so he gets a moustache where the others get a mouth.
    // This has to follow the head's ellipse, which would otherwise paint over it.
    if (rank == 13) {
        Path beard;
        beard.MoveTo(37, 42)
            .QuadTo(37, 64, 50, 66)
            .QuadTo(63, 64, 63, 42)
            .QuadTo(58, 53, 50, 52)
            .QuadTo(42, 53, 37, 42)
            .Close();
        c.Fill(beard, k.hair);
        Path moustache;
        moustache.MoveTo(42, 49).QuadTo(50, 44, 58, 49).QuadTo(50, 48, 42, 49).Close();
        c.Stroke(moustache, 2.2f, k.hair);
    } else {
        c.Stroke(Path().MoveTo(46, 50).QuadTo(50, 53, 54, 50), 1.6f, Hex(0xB5535A));
    }
    c.Fill(Path().Circle(45, 40, 1.7f), kCardBlack);
    c.Fill(Path().Circle(55, 40, 1.7f), kCardBlack);
    c.Fill(Path().Circle(42, 46, 2.6f), Hex(0xF08A8A, 0.45f));
    c.Fill(Path().Circle(58, 46, 2.6f), Hex(0xF08A8A, 0.45f));
    // Headwear.
    if (rank == 13) {
        Path crown;
        crown.Polygon({{34, 30}, {33, 13}, {41, 21}, {50, 7}, {59, 21}, {67, 13}, {66, 30}});
        c.Fill(crown, c.Linear({0, 7}, {0, 30}, {{0, kGoldLight}, {1, kGoldDark}}));
        c.Fill(Path().RoundRect(33, 25, 34, 6, 2), kGoldDark);
        c.Fill(Path().Circle(50, 28, 2.2f), kCardRed);
        c.Fill(Path().Circle(41, 28, 1.6f), Hex(0x2F6FDB));
        c.Fill(Path().Circle(59, 28, 1.6f), Hex(0x2F6FDB));
    } else if (rank == 12) {
        c.Fill(Path().RoundRect(36, 25, 28, 5, 2.5f), kGoldDark);
        for (float x : {40.f, 50.f, 60.f}) {
            // The middle point of the crown stands 4 units higher and carries the red jewel.
            // Comparing floats for equality works here because x comes straight from the literals
            // in the loop and 50 is represented exactly.
            const float y = x == 50 ? 15.f : 19.f;
            c.Fill(Path().MoveTo(x - 3, 26).LineTo(x, y).LineTo(x + 3, 26).Close(), kGold);
            c.Fill(Path().Circle(x, y, 2.6f), x == 50 ? kCardRed : kGoldLight);
        }
    } else {
        Path hair;
        hair.MoveTo(36, 40)
            .QuadTo(36, 25, 50, 25)
            .QuadTo(64, 25, 64, 40)
            .QuadTo(58, 31, 50, 31)
            .QuadTo(42, 31, 36, 40)
            .Close();
        c.Fill(hair, k.hair);
        c.Fill(Path().Ellipse(50, 24, 19, 7), k.robe);
        c.Fill(Path().RoundRect(34, 24, 32, 5, 2.5f), k.trim);
        Path feather;
        feather.MoveTo(60, 22).CubicTo(66, 8, 78, 4, 84, 6).CubicTo(80, 14, 70, 22, 60, 22).Close();
        c.Fill(feather, Color::White());
        c.Stroke(Path().MoveTo(61, 21).QuadTo(70, 12, 82, 7), 1, kGoldDark);
    }
    // What each one holds.
    if (rank == 13) {
        c.Stroke(Path().MoveTo(80, 100).LineTo(80, 50), 4, kGoldDark, false);
        c.Fill(Path().Circle(80, 45, 6), c.Radial({78, 43}, 7, {{0, kGoldLight}, {1, kGoldDark}}));
        c.Stroke(Path().MoveTo(80, 33).LineTo(80, 40).MoveTo(77, 36).LineTo(83, 36), 1.8f, kGoldDark);
    } else if (rank == 12) {
        c.Stroke(Path().MoveTo(20, 100).QuadTo(22, 80, 20, 62), 2.5f, kGreenDark, false);
        for (int i = 0; i < 5; ++i) {
            // Five petals, 72 degrees apart, ring the flower's centre at a distance of 5. Starting
            // from -90 degrees puts the first one straight up, at (20, 51), since y grows
            // downwards. The gold centre is filled afterwards to cover the place where they meet.
            const float a = (static_cast<float>(i) * 72.f - 90.f) * vt::kPi / 180.f;
            c.Fill(Path().Circle(20 + 5.f * std::cos(a), 56 + 5.f * std::sin(a), 4), kPink);
        }
        c.Fill(Path().Circle(20, 56, 3), kGold);
    } else {
        c.Stroke(Path().MoveTo(82, 100).LineTo(82, 34), 3, Hex(0x8A5A33), false);
        c.Fill(Path().Polygon({{82, 20}, {77, 34}, {87, 34}}), kSilver);
        c.Stroke(Path().Polygon({{82, 20}, {77, 34}, {87, 34}}), 1, kSilverDark);
    }
    DrawSuit(c, Shape(suit), 15, 14, 14, SuitColor(suit));
}

// The bust fitted into a box, standing on its bottom edge.
void CourtInBox(Canvas& c, int suit, int rank, float x, float y, float w, float h) {
    // The smaller side sets the scale, so the square figure fits without being stretched; spare
    // width is split evenly and spare height is left above. For a box 66 wide and 46 high the
    // scale is 0.46 and the figure stands 10 units in from the left.
    const float s = std::min(w, h) / 100.f;
    c.Save();
    c.Translate(x + (w - 100.f * s) / 2, y + h - 100.f * s);
    c.Scale(s);
    CourtBust(c, suit, rank);
    c.Restore();
}

// ---- Face sets ----

// The index ends this far from the card's top: a column squeezed to 22 units apart in landscape
// shows that much of each card above the next card's edge.
constexpr float kIndexBottom = 20;

// A rank whose ink reaches below the baseline (J, Q) is drawn a little smaller and a little
// flatter, half of each, so that it still ends above the index's bottom.
TextStyle FittedRank(Canvas& c, const char* text, TextStyle style, float top, float bottom = kIndexBottom) {
    // Measures the ink that the text really leaves, not its nominal height, because only the ink
    // shows whether a tail goes below the baseline. The mask is in pixels, so its height is
    // divided by the pixel scale before it is compared with design units.
    const IRect ink = InkBox(c.TextMask(text, 0, style.capHeight, style));
    // Without ink there is no height to fit, so the style goes back unchanged.
    if (ink.Empty()) return style;
    const float height = static_cast<float>(ink.h) / c.PixelScale();
    const float room = bottom - top;
    if (height > room) {
        // Ink 20 high in a room of 17.5 gives a factor of about 0.935, so a cap height of 16
        // becomes about 15. That alone would still leave ink about 18.7 high, and maxHeight takes
        // off the rest.
        style.capHeight *= std::sqrt(room / height);
        style.maxHeight = room;
    }
    return style;
}

// All values are in card units. The rank is placed from the left and top edges, the suit from the
// right edge. rankCap is the height before FittedRank has had its say.
struct Index {
    float rankCap, rankLeft, rankTop, rankMaxWidth;
    float suitHeight, suitRight;
};

// Modern faces: rank in the top-left corner, suit in the top-right, a big symbol below.
enum class IndexSize { Normal, Big, Large };

void ModernFace(Canvas& c, int suit, int n, IndexSize size, Color ink) {
    // True for both Big and Large. Below the early return for Large it therefore means Big.
    const bool large = size != IndexSize::Normal;
    // The large index stands half as tall again as the normal one and fills the wider strip
    // it asks of a column (kLargeIndexShown, less half a unit of margin).
    const Index ix = size == IndexSize::Large ? Index{25.5f, 3, 1.2f, 64, 25, 3}
                     : large                  ? Index{17.5f, 4, 2.5f, 56, 16, 4}
                                              : Index{16, 6, 2.5f, 50, 14, 6};
    TextStyle rank;
    rank.bold = true;
    rank.capHeight = ix.rankCap;
    rank.align = Align::Start;
    rank.maxWidth = ix.rankMaxWidth;
    rank = FittedRank(c, RankText(n), rank, ix.rankTop,
                      size == IndexSize::Large ? kLargeIndexShown - 0.5f : kIndexBottom);
    // The baseline is the top plus the fitted cap height, so a rank that was made smaller keeps
    // its top edge in line with the others. For the normal index an unfitted rank stands on 2.5 +
    // 16 = 18.5.
    c.DrawText(RankText(n), ix.rankLeft, ix.rankTop + rank.capHeight, rank, ink);
    const float sw = ix.suitHeight * SuitAspect(Shape(suit));
    // DrawSuit takes the centre of the symbol, hence the half width. The vertical centre uses the
    // unfitted ix.rankCap, so the suit sits at the same height on J and Q as on the other cards.
    DrawSuit(c, Shape(suit), W - ix.suitRight - sw / 2, ix.rankTop + ix.rankCap / 2, ix.suitHeight, ink);

    if (size == IndexSize::Large) {
        // The body repeats the card at a size read from afar, rank over suit, courts included,
        // below the strip a portrait column shows.
        TextStyle big;
        big.bold = true;
        big.capHeight = 40;
        big.maxWidth = W - 16;
        // The rank fills about 54 to 94 and the suit, 26 high around 118, fills 105 to 131, which
        // leaves a gap between them and a margin at the card's foot.
        c.DrawText(RankText(n), W / 2, 94, big, ink);
        DrawSuit(c, Shape(suit), W / 2, 118, 26, ink);
        return;
    }
    if (n >= 11) {
        // Below the strip that shows when cards overlap.
        const float top = 50;
        Path frame;
        frame.RoundRect(12, top, W - 24, H - top - 10, 8);
        c.Fill(frame, WithAlpha(ink, 0.07f));
        c.Stroke(frame, 1.4f, WithAlpha(ink, 0.35f));
        // The box is 68 x 78 and ends at 132, the same line as the frame's bottom, so the bust
        // stands on the frame. Width is the tighter side, giving a scale of 0.68.
        CourtInBox(c, suit, n, 14, top + 4, W - 28, H - top - 14);
    } else {
        // The symbol spans 59 to 131 on the Big faces and 63 to 121 on the normal ones, clear of
        // the index strip in both cases.
        const float h = large ? 72 : 58;
        const float cy = large ? 95 : 92;
        DrawSuit(c, Shape(suit), W / 2, cy, h, ink);
    }
}

// Classic pip positions: column (0 left, 1 centre, 2 right) and row share (0 top .. 1 bottom).
struct Pip {
    int col;
    float row;
};

// Gives positions for 2 to 10 and an empty list for anything else, so callers deal with aces and
// court cards first. Rows are shares of the height, which lets each face choose its own top and
// bottom lines.
std::vector<Pip> PipLayout(int n) {
    const float t = 1.f / 3.f;
    switch (n) {
        case 2:
            return {{1, 0}, {1, 1}};
        case 3:
            return {{1, 0}, {1, 0.5f}, {1, 1}};
        case 4:
            return {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
        case 5:
            return {{0, 0}, {2, 0}, {1, 0.5f}, {0, 1}, {2, 1}};
        case 6:
            return {{0, 0}, {2, 0}, {0, 0.5f}, {2, 0.5f}, {0, 1}, {2, 1}};
        case 7:
            // The odd pip sits at 0.25, halfway between the first and middle rows; the eight adds
            // its mirror image at 0.75.
            return {{0, 0}, {2, 0}, {1, 0.25f}, {0, 0.5f}, {2, 0.5f}, {0, 1}, {2, 1}};
        case 8:
            return {{0, 0}, {2, 0}, {1, 0.25f}, {0, 0.5f}, {2, 0.5f}, {1, 0.75f}, {0, 1}, {2, 1}};
        case 9:
            return {{0, 0}, {2, 0}, {0, t}, {2, t}, {1, 0.5f}, {0, 2 * t}, {2, 2 * t}, {0, 1}, {2, 1}};
        case 10:
            // The side columns have four rows a third apart. The two centre pips lie midway
            // between the outer pairs of rows, at 1/6 and 5/6.
            return {{0, 0},     {2, 0},     {1, t / 2},     {0, t}, {2, t},
                    {0, 2 * t}, {2, 2 * t}, {1, 1 - t / 2}, {0, 1}, {2, 1}};
        default:
            return {};
    }
}

// Rank and suit side by side in the top 20 units, as on the modern faces (a stacked index would
// not fit the strip a squeezed column shows); the pips and figures start below it.
void ClassicIndex(Canvas& c, int suit, int n) {
    const Color ink = SuitColor(suit);
    TextStyle rank;
    rank.bold = true;
    rank.capHeight = 15;
    rank.align = Align::Start;
    rank.maxWidth = 30;
    // The middle is worked out before FittedRank may lower capHeight, so the suit stays centred at
    // 2.5 + 7.5 = 10 beside every rank.
    const float left = 5, top = 2.5f, middle = top + rank.capHeight / 2;
    rank = FittedRank(c, RankText(n), rank, top);
    // DrawText returns the width it used, and the suit follows 2.5 units after it, so a wide "10"
    // pushes the suit along instead of running into it.
    const float width = c.DrawText(RankText(n), left, top + rank.capHeight, rank, ink);
    const float h = 13, sw = h * SuitAspect(Shape(suit));
    DrawSuit(c, Shape(suit), left + width + 2.5f + sw / 2, middle, h, ink);
}

void ClassicFace(Canvas& c, int suit, int n) {
    const Color ink = SuitColor(suit);
    ClassicIndex(c, suit, n);
    // The second index is the same drawing under a half turn about the card's centre, which puts
    // it upside down in the bottom-right corner.
    c.Save();
    c.RotateHalfAround(W / 2, H / 2);
    ClassicIndex(c, suit, n);
    c.Restore();

    if (n == 1) {
        // The ace of spades alone gets a larger symbol and a ring around it, after the custom of
        // printed decks.
        const float h = suit == 0 ? 66 : 54;
        if (suit == 0) {
            c.Stroke(Path().Circle(W / 2, H / 2 + 2, 36), 1.2f, WithAlpha(ink, 0.35f));
        }
        DrawSuit(c, Shape(suit), W / 2, H / 2, h, ink);
        return;
    }
    if (n >= 11) {
        const float x = 14, y = 24, w = W - 28, h = H - 48;
        Path frame;
        frame.Rect(x, y, w, h);
        c.Fill(frame, Hex(0xFFF6E2));
        // The box runs from 25 to 71, which is the card's middle line, so this bust and its
        // half-turned twin meet base to base there. The gold line drawn afterwards covers the
        // join, and the frame is stroked last so that its edge stays on top of the figures.
        CourtInBox(c, suit, n, x + 1, y + 1, w - 2, h / 2 - 1);
        c.Save();
        c.RotateHalfAround(W / 2, H / 2);
        CourtInBox(c, suit, n, x + 1, y + 1, w - 2, h / 2 - 1);
        c.Restore();
        c.Stroke(Path().MoveTo(x, H / 2).LineTo(x + w, H / 2), 1.2f, kGoldDark, false);
        c.Stroke(frame, 1.3f, ink);
        return;
    }
    const float cols[] = {31, W / 2, W - 31};
    const float top = 33, bottom = H - 33;
    const float pipH = n >= 9 ? 17.5f : 19;
    for (const Pip& p : PipLayout(n)) {
        const float y = top + (bottom - top) * p.row;
        // The last argument is true for pips below the middle. The threshold is 0.51 and not 0.5
        // so that a pip exactly on the middle row counts with the upper half.
        DrawSuit(c, Shape(suit), cols[p.col], y, pipH, ink, p.row > 0.51f);
    }
}

}  // namespace

void DrawCardFace(Canvas& c, int variant) {
    // Variant 128 is 2 * 52 + 24: set 2, suit 24 / 13 = 1 and number 24 % 13 + 1 = 12, the queen
    // of hearts. Taking variant % 13 directly gives the same number because 52 is a multiple of
    // 13. A set beyond the last one falls back to the last.
    const int set = std::clamp(variant / 52, 0, kFaceSetCount - 1);
    const int suit = (variant % 52) / 13;
    const int n = variant % 13 + 1;
    Paper(c);
    if (set == 2) {
        ClassicFace(c, suit, n);
    } else if (set == kFourColourFaces) {
        ModernFace(c, suit, n, IndexSize::Big, FourColour(suit));
    } else if (set == kLargeIndexFaces) {
        ModernFace(c, suit, n, IndexSize::Large, SuitColor(suit));
    } else {
        ModernFace(c, suit, n, set == 1 ? IndexSize::Big : IndexSize::Normal, SuitColor(suit));
    }
}

void DrawCardBack(Canvas& c, int) {
    Path edge;
    edge.RoundRect(0, 0, W, H, kRadius);
    c.Fill(edge, Color::White());
    Path inner;
    inner.RoundRect(5, 5, W - 10, H - 10, kRadius - 3);
    c.Fill(inner, c.Linear({0, 5}, {W, H - 5}, {{0, kBlue}, {1, kBlueDeep}}));
    // A lattice of thin diamonds, cut to the inner area.
    c.Save();
    const IRect clip = c.Clip();
    // Clips are in pixels, so the two opposite corners of the inner area are converted first.
    // Intersecting with the present clip keeps a narrower one set by the caller in force.
    const Vec2 a = c.ToPixels({6, 6}), b = c.ToPixels({W - 6, H - 6});
    c.SetClip(IRect{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                    static_cast<int>(b.y - a.y)}
                  .Intersect(clip));
    Path lattice;
    // Each line slopes at 45 degrees and moves H sideways on its way down, so starting at -H is
    // needed to cover the left side of the card too. Lines that run past the edges are cut by the
    // clip.
    for (float d = -H; d < W + H; d += 12) {
        lattice.MoveTo(d, 0).LineTo(d + H, H);
        lattice.MoveTo(d + H, 0).LineTo(d, H);
    }
    c.Stroke(lattice, 1.1f, WithAlpha(Color::White(), 0.16f), false);
    c.SetClip(clip);
    c.Restore();
    c.Stroke(Path().RoundRect(9, 9, W - 18, H - 18, 4), 1.2f, WithAlpha(Color::White(), 0.55f));
    c.Fill(Path().Circle(W / 2, H / 2, 22), c.Radial({W / 2, H / 2 - 6}, 26, {{0, kBlueLight}, {1, kBlue}}));
    c.Stroke(Path().Circle(W / 2, H / 2, 22), 2, Color::White());
    // Suits 0 to 3 go clockwise from the top, 9 units from the centre. At 10 units high they stay
    // well within the circle of radius 22.
    const Vec2 spots[] = {{0, -9}, {9, 0}, {0, 9}, {-9, 0}};
    for (int s = 0; s < 4; ++s) {
        DrawSuit(c, static_cast<SuitShape>(s), W / 2 + spots[s].x, H / 2 + spots[s].y, 10, Color::White());
    }
}

void DrawCardShadow(Canvas& c, int) {
    // The shadow follows the canvas size, not the card size. The 5-unit margin leaves room for its
    // soft edge.
    const float w = c.Width(), h = c.Height();
    Path p;
    p.RoundRect(5, 5, w - 10, h - 10, kRadius);
    c.Shadow(p, Hex(0x000000, 0.45f), 2.5f);
}

void DrawPlace(Canvas& c, int variant) {
    Path p;
    // The outline sits 1 unit in because the 2-unit stroke is centred on it; the stroke then ends
    // exactly at the card's edge.
    p.RoundRect(1, 1, W - 2, H - 2, kRadius);
    c.Fill(p, Hex(0x000000, variant == 2 ? 0.2f : 0.16f));
    c.Stroke(p, 2, WithAlpha(Color::White(), 0.5f));
    if (variant == 1) {
        TextStyle s;
        s.bold = true;
        s.capHeight = 42;
        // The baseline lies half the cap height below the middle, which centres the letter
        // vertically.
        c.DrawText("A", W / 2, H / 2 + 21, s, WithAlpha(Color::White(), 0.4f));
    } else if (variant == 2) {
        c.Stroke(Path().RoundRect(8, 8, W - 16, H - 16, 4), 1.2f, WithAlpha(Color::White(), 0.25f));
    }
}

void DrawHintGlow(Canvas& c, int variant) {
    const float w = c.Width(), h = c.Height();
    // The canvas is larger than the card so that the glow has room around it; x and y centre the
    // card's outline on it.
    const float x = (w - W) / 2, y = (h - H) / 2;
    Path halo;
    halo.RoundRect(x - 4, y - 4, W + 8, H + 8, kRadius + 4);
    if (variant == 0) {
        c.Shadow(halo, kGlow, 7);
        // Laying the same shadow down twice makes the glow denser without making it wider. Variant
        // 0 is the stronger glow and any other value the fainter one; both end up hollow.
        c.Shadow(halo, kGlow, 7);
        c.Shadow(halo, WithAlpha(Color::White(), 0.8f), 2);
    } else {
        c.Shadow(halo, kGlow, 5);
        c.Shadow(halo, WithAlpha(kGlow, 0.8f), 2.5f);
    }
    Path ring;
    ring.RoundRect(x - 3, y - 3, W + 6, H + 6, kRadius + 3);
    // This second outline is the hole in the ring. The band left between the two runs from 3 units
    // outside the card's edge to 1 unit inside it, 4 units in all.
    ring.RoundRect(x + 1, y + 1, W - 2, H - 2, kRadius - 1, true);
    c.Fill(ring, variant == 0 ? kGlow : WithAlpha(kGlow, 0.85f));
    // Hollow: the card under the glow stays untouched.
    c.Erase(Path().RoundRect(x + 1, y + 1, W - 2, H - 2, kRadius - 1));
}

void DrawCollectGlow(Canvas& c, int) {
    const float w = c.Width(), h = c.Height();
    // The colours fade to zero alpha exactly at the ellipse's edge, so no outline shows. Separate
    // horizontal and vertical radii let the glow fill a canvas that is not square.
    c.Fill(Path().Ellipse(w / 2, h / 2, w / 2, h / 2), c.Radial({w / 2, h / 2}, w / 2, h / 2,
                                                                {{0, WithAlpha(Color::White(), 0.95f)},
                                                                 {0.35f, WithAlpha(kGlow, 0.7f)},
                                                                 {1, WithAlpha(kGlow, 0)}}));
    Path rays;
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30.f * vt::kPi / 180.f;
        // Each ray is a thin triangle opening 0.16 radians, about 9 degrees, out of the 30 it has
        // to itself. Its fill fades to nothing at the tip, like the glow behind it.
        const float a1 = a + 0.08f, a2 = a - 0.08f;
        rays.Polygon({{w / 2, h / 2},
                      {w / 2 + std::cos(a1) * w * 0.5f, h / 2 + std::sin(a1) * h * 0.5f},
                      {w / 2 + std::cos(a2) * w * 0.5f, h / 2 + std::sin(a2) * h * 0.5f}});
    }
    c.Fill(rays, c.Radial({w / 2, h / 2}, w / 2, h / 2,
                          {{0, WithAlpha(Color::White(), 0.6f)}, {1, WithAlpha(kGlow, 0)}}));
}

void DrawCardFacePreview(Canvas& c, int faceSet) {
    struct Shown {
        int suit, n;
        float x, y;
    };
    // Ace of spades, king of hearts and ten of diamonds, the middle one raised by 14 units. They
    // are drawn in this order, so each later card overlaps the one before.
    const Shown cards[] = {{0, 1, 28, 24}, {1, 13, 79, 10}, {3, 10, 130, 24}};
    const float s = 0.66f;
    for (const Shown& k : cards) {
        c.Save();
        // Moving before scaling keeps x and y in the preview's own units, not multiplied by 0.66.
        c.Translate(k.x, k.y);
        c.Scale(s);
        c.Shadow(Path().RoundRect(0, 0, W, H, kRadius), kShadow, 4, 0, 3);
        // n counts from 1 here, while the packed variant counts from 0, hence the - 1.
        DrawCardFace(c, faceSet * 52 + k.suit * 13 + k.n - 1);
        c.Restore();
    }
}

// The application icon on a 100 x 100 square: two fanned aces over a table-green tile. Drawn
// in design units, so every size is as sharp as the cards are.
void DrawAppIcon(Canvas& c, int) {
    Path tile;
    tile.RoundRect(4, 4, 92, 92, 20);
    c.Shadow(tile, Hex(0x000000, 0.35f), 2.5f, 0, 1.5f);
    c.Fill(tile, c.Linear({4, 4}, {96, 96}, {{0, Hex(0x2E9E55)}, {1, Hex(0x166A3A)}}));
    c.Stroke(Path().RoundRect(6, 6, 88, 88, 18), 1.2f, WithAlpha(Color::White(), 0.25f));
    const float s = 0.46f;
    struct Fanned {
        int suit;
        float x, y, turn;
    };
    const Fanned cards[] = {{1, 22, 22, -12}, {0, 46, 20, 10}};
    for (const Fanned& k : cards) {
        c.Save();
        // The steps turn each card about its own centre: move to the centre, rotate, step back by
        // half the scaled size, then scale. Rotating first would swing the card around the tile's
        // corner instead.
        c.Translate(k.x + W * s / 2, k.y + H * s / 2);
        c.Rotate(k.turn);
        c.Translate(-W * s / 2, -H * s / 2);
        c.Scale(s);
        c.Shadow(Path().RoundRect(0, 0, W, H, kRadius), kShadow, 5, 0, 3);
        PaperShapes(c);
        TextStyle rank;
        rank.bold = true;
        rank.capHeight = 26;
        rank.align = Align::Start;
        const Color ink = SuitColor(k.suit);
        c.DrawText("A", 9, 8 + rank.capHeight, rank, ink);
        DrawSuit(c, Shape(k.suit), W / 2 + 6, H / 2 + 18, 64, ink);
        c.Restore();
    }
}

// ---- Theme faces ----------------------------------------------------------------------------

namespace {

Color ThemeInk(const ThemeStyle& t, int suit) { return IsRed(suit) ? t.red : t.black; }

// Has the same shape as the standard paper but is drawn afresh each time, since the colours differ
// between themes and the cached blank holds just the standard ones.
void ThemePaper(Canvas& c, const ThemeStyle& t) {
    c.Fill(Path().RoundRect(0, 0, W, H, kRadius), t.edge);
    c.Fill(Path().RoundRect(1.1f, 1.1f, W - 2.2f, H - 2.2f, kRadius - 1.1f),
           c.VerticalGradient(0, H, t.paper, t.paperShade));
}

// Rank then suit side by side at the top left; `right` mirrors a second suit to the top right.
void ThemeIndex(Canvas& c, const ThemeStyle& t, int suit, int n, float cap, bool suitRight) {
    const Color ink = ThemeInk(t, suit);
    TextStyle rank;
    rank.bold = true;
    rank.capHeight = cap;
    rank.align = Align::Start;
    rank.maxWidth = 40;
    const float left = 5, top = 2.5f;
    rank = FittedRank(c, RankText(n), rank, top);
    const float width = c.DrawText(RankText(n), left, top + rank.capHeight, rank, ink);
    const float h = cap - 2, sw = h * SuitAspect(Shape(suit));
    // One suit is drawn in either case: at the right edge with a 6-unit margin when suitRight is
    // set, otherwise 3 units after the rank.
    const float sx = suitRight ? W - 6 - sw / 2 : left + width + 3 + sw / 2;
    DrawSuit(c, Shape(suit), sx, top + cap / 2, h, ink);
}

// The index on a tab of the suit's colour, the rank in the paper's colour.
void BadgeIndex(Canvas& c, const ThemeStyle& t, int suit, int n) {
    const Color ink = ThemeInk(t, suit);
    TextStyle rank;
    rank.bold = true;
    rank.capHeight = 13;
    rank.align = Align::Center;
    rank.maxWidth = 24;
    // The ten has two characters and gets a wider tab. The suit beside it is placed from tabW, so
    // it moves along with the tab.
    const float tabW = n == 10 ? 30 : 24;
    c.Fill(Path().RoundRect(3, 2, tabW, 18, 4), ink);
    rank = FittedRank(c, RankText(n), rank, 4.5f);
    c.DrawText(RankText(n), 3 + tabW / 2, 4.5f + rank.capHeight, rank, t.paper);
    const float h = 14, sw = h * SuitAspect(Shape(suit));
    DrawSuit(c, Shape(suit), 3 + tabW + 4 + sw / 2, 11, h, ink);
    DrawSuit(c, Shape(suit), W - 6 - sw / 2, 11, h, ink);
}

// top and bottom are the centre lines of the first and last rows, not their edges, so pips reach
// up to 9 units beyond them. inset is the centre of the left column, mirrored for the right one.
void ThemePips(Canvas& c, const ThemeStyle& t, int suit, int n, float top, float bottom, float inset) {
    const Color ink = ThemeInk(t, suit);
    if (n == 1) {
        DrawSuit(c, Shape(suit), W / 2, (top + bottom) / 2, 50, ink);
        return;
    }
    const float cols[] = {inset, W / 2, W - inset};
    const float pipH = n >= 9 ? 16.f : 18.f;
    for (const Pip& p : PipLayout(n)) {
        const float y = top + (bottom - top) * p.row;
        DrawSuit(c, Shape(suit), cols[p.col], y, pipH, ink, p.row > 0.51f);
    }
}

void ThemeCourt(Canvas& c, const ThemeStyle& t, int suit, int n, float top) {
    const Color ink = ThemeInk(t, suit);
    Path frame;
    frame.RoundRect(11, top, W - 22, H - top - 9, 6);
    c.Fill(frame, t.accent);
    c.Stroke(frame, 1.4f, WithAlpha(ink, 0.6f));
    // For the tops used here (26 to 48) the 70-unit width is the tighter side, so the figure is
    // the same size on each theme and a higher frame just leaves more space above its head.
    CourtInBox(c, suit, n, 13, top + 3, W - 26, H - top - 13);
}

}  // namespace

// Paper goes down first, then the chosen layout draws its index and its body. n must be 1 to 13:
// 11 and up gets a figure, and lower numbers get pips or one large symbol, except that Minimal
// shows a big rank over a suit for every card.
void DrawThemeFace(Canvas& c, const ThemeStyle& t, int suit, int n) {
    ThemePaper(c, t);
    const Color ink = ThemeInk(t, suit);
    switch (t.face) {
        case ThemeFace::Classic:
            ThemeIndex(c, t, suit, n, 15, false);
            c.Save();
            c.RotateHalfAround(W / 2, H / 2);
            ThemeIndex(c, t, suit, n, 15, false);
            c.Restore();
            if (n >= 11)
                ThemeCourt(c, t, suit, n, 26);
            else
                ThemePips(c, t, suit, n, 34, H - 34, 28);
            break;
        case ThemeFace::Modern:
            ThemeIndex(c, t, suit, n, 17, true);
            if (n >= 11)
                ThemeCourt(c, t, suit, n, 48);
            else
                DrawSuit(c, Shape(suit), W / 2, 88, n == 1 ? 74 : 62, ink);
            break;
        case ThemeFace::Badge:
            BadgeIndex(c, t, suit, n);
            // Figures and pips start below the strip a landscape column shows of each card.
            if (n >= 11)
                ThemeCourt(c, t, suit, n, 44);
            else
                ThemePips(c, t, suit, n, 50, H - 16, 26);
            break;
        case ThemeFace::Minimal: {
            ThemeIndex(c, t, suit, n, 16, false);
            TextStyle big;
            big.bold = false;
            // Below the strip a portrait column shows of each card (about 48 units).
            big.capHeight = 40;
            big.maxWidth = 78;
            c.DrawText(RankText(n), W / 2, 100, big, ink);
            DrawSuit(c, Shape(suit), W / 2, 120, 20, ink);
            break;
        }
        case ThemeFace::Framed: {
            ThemeIndex(c, t, suit, n, 15, false);
            c.Stroke(Path().RoundRect(6, 23, W - 12, H - 29, 3), 1.6f, t.accent);
            // The court frame's bottom, at 133, falls on the bottom of this inner line. The lines
            // are drawn first, so the figure's panel lies over them.
            c.Stroke(Path().RoundRect(9, 26, W - 18, H - 35, 2), 0.8f, t.accent);
            if (n >= 11)
                ThemeCourt(c, t, suit, n, 44);
            else
                ThemePips(c, t, suit, n, 50, H - 18, 27);
            break;
        }
    }
}

void DrawThemeBack(Canvas& c, const ThemeStyle& t) {
    c.Fill(Path().RoundRect(0, 0, W, H, kRadius), t.edge);
    c.Fill(Path().RoundRect(1.1f, 1.1f, W - 2.2f, H - 2.2f, kRadius - 1.1f), t.paper);
    const float m = 5;
    Path inner;
    inner.RoundRect(m, m, W - 2 * m, H - 2 * m, kRadius - 3);
    c.Fill(inner, c.Linear({0, m}, {W, H - m}, {{0, t.backA}, {1, t.backB}}));
    c.Save();
    const IRect clip = c.Clip();
    // The pattern is cut one unit inside the coloured area. The clip is a plain rectangle and does
    // not follow the rounded corners.
    const Vec2 a = c.ToPixels({m + 1, m + 1}), b = c.ToPixels({W - m - 1, H - m - 1});
    c.SetClip(IRect{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                    static_cast<int>(b.y - a.y)}
                  .Intersect(clip));
    const Color line = WithAlpha(Color::White(), 0.22f);
    switch (t.back) {
        case ThemeBack::Lattice: {
            Path p;
            for (float d = -H; d < W + H; d += 10)
                p.MoveTo(d, 0).LineTo(d + H, H).MoveTo(d + H, 0).LineTo(d, H);
            c.Stroke(p, 1.2f, line, false);
            break;
        }
        case ThemeBack::Waves: {
            Path p;
            // Each pair of curves makes one full wave 12 units long, and eight of them span the
            // card. A control point 4 units off the line bends the curve by 2, so waves 9 units
            // apart do not touch.
            for (float y = 8; y < H; y += 9) {
                p.MoveTo(0, y);
                for (float x = 0; x < W; x += 12)
                    p.QuadTo(x + 3, y - 4, x + 6, y).QuadTo(x + 9, y + 4, x + 12, y);
            }
            c.Stroke(p, 1.3f, line, false);
            break;
        }
        case ThemeBack::Stripes: {
            Path p;
            // Each stripe is a slanted band 6 units wide, repeated every 14, which leaves gaps of
            // 8.
            for (float d = -H; d < W + H; d += 14)
                p.MoveTo(d, 0).LineTo(d + 6, 0).LineTo(d + 6 + H, H).LineTo(d + H, H).Close();
            c.Fill(p, WithAlpha(Color::White(), 0.14f));
            break;
        }
        case ThemeBack::Stars: {
            Path p;
            for (int i = 0; i < 40; ++i) {
                // Multiplying and taking the remainder scatters the stars without a random source,
                // so every back looks the same at every draw. Star 1 lands at (41, 57). Since 37
                // and 88 have no common factor, no two of the 40 stars share an x. Every fifth one
                // is larger.
                const float x = static_cast<float>((i * 37) % 88) + 4,
                            y = static_cast<float>((i * 53) % 134) + 4;
                const float r = i % 5 == 0 ? 1.8f : 0.9f;
                p.Circle(x, y, r);
            }
            c.Fill(p, WithAlpha(Color::White(), 0.8f));
            break;
        }
        case ThemeBack::Petals: {
            Path p;
            for (float y = 10; y < H; y += 20)
                for (float x = (static_cast<int>(y / 20) % 2) ? 20.f : 10.f; x < W; x += 20)
                    p.Circle(x, y, 3.2f);
            c.Fill(p, WithAlpha(Color::White(), 0.45f));
            break;
        }
        case ThemeBack::Fan: {
            Path p;
            // Seventeen spokes, 11.25 degrees apart, sweep the half circle from left to right
            // around the bottom centre of the inner area. The rings are full circles, and the clip
            // removes what falls below or beside it.
            for (int i = 0; i <= 16; ++i) {
                const float ang = vt::kPi * static_cast<float>(i) / 16.f;
                p.MoveTo(W / 2, H - m).LineTo(W / 2 - std::cos(ang) * 140, H - m - std::sin(ang) * 140);
            }
            for (float r = 30; r < 150; r += 28) p.Circle(W / 2, H - m, r);
            c.Stroke(p, 1.2f, WithAlpha(t.backA, 0.9f), false);
            break;
        }
    }
    // The earlier clip is put back by hand so that the border and emblem are not cut to the
    // pattern's area.
    c.SetClip(clip);
    c.Restore();
    c.Stroke(Path().RoundRect(9, 9, W - 18, H - 18, 4), 1.2f, WithAlpha(Color::White(), 0.6f));
    const Color emblem = t.back == ThemeBack::Fan ? t.backB : t.paper;
    c.Fill(Path().Circle(W / 2, H / 2, 18), emblem);
    c.Stroke(Path().Circle(W / 2, H / 2, 18), 2, t.back == ThemeBack::Fan ? t.backA : Color::White());
    // The emblem's suit follows the pattern's number; the remainder keeps it within the four suits
    // if more patterns are added.
    DrawSuit(c, static_cast<SuitShape>(static_cast<int>(t.back) % 4), W / 2, H / 2, 18,
             t.back == ThemeBack::Fan ? t.backA : t.backB);
}

void DrawThemeThumb(Canvas& c, const ThemeStyle& t) {
    // The scene behind, then a fan of three faces and the back.
    vt::Bitmap scene(static_cast<int>(c.Width() * c.PixelScale()),
                     static_cast<int>(c.Height() * c.PixelScale()));
    {
        Canvas sc(scene, c.PixelScale() * 0.3f, c.Text());
        DrawThemeBackground(sc, t, true);
    }
    c.DrawImage(scene, 0, 0, c.Width(), c.Height());
    struct Shown {
        int suit, n;
        float x, y, deg;
    };
    // A suit of -1 stands for the card back and must be caught before DrawThemeFace, which expects
    // 0 to 3. Cards are about 91 units wide but 50 apart, so each covers nearly half of the one
    // before.
    const Shown cards[] = {
        {-1, 0, 26, 40, -10}, {0, 1, 76, 30, -4}, {1, 13, 126, 28, 3}, {3, 10, 176, 38, 10}};
    const float s = 0.95f;
    for (const Shown& k : cards) {
        c.Save();
        c.Translate(k.x + W * s / 2, k.y + H * s / 2);
        c.Rotate(k.deg);
        c.Translate(-W * s / 2, -H * s / 2);
        c.Scale(s);
        c.Shadow(Path().RoundRect(0, 0, W, H, kRadius), kShadow, 4, 0, 3);
        if (k.suit < 0)
            DrawThemeBack(c, t);
        else
            DrawThemeFace(c, t, k.suit, k.n);
        c.Restore();
    }
}

}  // namespace vantile::look

/*
 * Builds the suit, crown and gem outlines and renders the small one-colour glyphs as coverage
 * masks. GlyphMask sets up a Layer over the glyph's pixel area, scales the canvas to a 100 x 100
 * grid with y running down, and calls the drawer found by the glyph's index. The drawer adds and
 * cuts shapes in turn; order matters, because a cut takes away only what is there already.
 * DrawGlyph then paints the finished mask in one go. Stored pictures do not notice an edit here
 * until kLookVersion is raised.
 */
#include "media/look/Shapes.h"

#include <array>
#include <cmath>

namespace vantile::look {
namespace {

// Builds a glyph's coverage from shapes added and cut, so cut-outs stay transparent whatever the
// glyph is drawn on.
class Layer {
public:
    // Works out which pixels the glyph may touch. x, y and size are in the caller's units, so the
    // Layer has to be created before GlyphMask changes the canvas transform.
    Layer(Canvas& c, float x, float y, float size) : c_(c) {
        const Vec2 a = c.ToPixels({x, y}), b = c.ToPixels({x + size, y + size});
        // Two spare pixels on each side leave room for soft edges: corners at 10.3 and 42.6 give 8
        // to 45. Anything drawn further out is lost. min and max keep the box upright on a
        // mirrored canvas.
        const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))) - 2;
        const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y))) - 2;
        const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x))) + 2;
        const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y))) + 2;
        // Inside a band's clip just the band's rows are rasterised; with no overlap the mask ends
        // up empty.
        box_ = IRect{x0, y0, x1 - x0, y1 - y0}.Intersect(c.Clip());
        m_.x = box_.x;
        m_.y = box_.y;
        m_.w = box_.w;
        m_.h = box_.h;
        m_.a.assign(static_cast<size_t>(std::max(0, m_.w)) * std::max(0, m_.h), 0.f);
    }

    void Add(const Path& p) { Merge(Rasterize(p, c_.Matrix(), box_), false); }
    void Cut(const Path& p) { Merge(Rasterize(p, c_.Matrix(), box_), true); }
    void AddStroke(const Path& p, float w, bool caps = true) { Merge(StrokeMask(p, w, caps), false); }
    void CutStroke(const Path& p, float w, bool caps = true) { Merge(StrokeMask(p, w, caps), true); }
    const Mask& Result() const { return m_; }

private:
    // Flatten already yields pixels, so the width is scaled to match and the outline is rasterised
    // without the matrix; applying it again would transform the stroke twice.
    Mask StrokeMask(const Path& p, float w, bool caps) {
        return Rasterize(StrokeOutline(Flatten(p, c_.Matrix()), w * c_.PixelScale(), caps), box_);
    }
    void Merge(const Mask& src, bool cut) {
        for (int y = 0; y < src.h; ++y) {
            const int ty = src.y + y - m_.y;
            if (ty < 0 || ty >= m_.h) continue;
            for (int x = 0; x < src.w; ++x) {
                const int tx = src.x + x - m_.x;
                if (tx < 0 || tx >= m_.w) continue;
                float& d = m_.a[static_cast<size_t>(ty) * m_.w + tx];
                const float s = src.a[static_cast<size_t>(y) * src.w + x];
                // Adding takes the larger coverage, so overlapping shapes do not build up: 0.6 and
                // 0.3 stay 0.6. Cutting scales down: 0.8 cut by 0.25 leaves 0.6, which keeps the
                // edges of holes smooth.
                d = cut ? d * (1 - s) : std::max(d, s);
            }
        }
    }
    Canvas& c_;
    IRect box_;
    Mask m_;
};

// Foot of the spade and the club, in suit units: it starts 2 x halfTop wide at top and flares in
// two curves to 0.42 wide at y = 0.5, the suit's bottom edge.
Path Stem(float top, float halfTop) {
    Path p;
    p.MoveTo(-halfTop, top)
        .QuadTo(-halfTop * 0.6f, 0.42f, -0.21f, 0.5f)
        .LineTo(0.21f, 0.5f)
        .QuadTo(halfTop * 0.6f, 0.42f, halfTop, top)
        .Close();
    return p;
}

Path Line(std::initializer_list<Vec2> pts) {
    Path p;
    bool first = true;
    for (const Vec2& v : pts) {
        if (first) {
            p.MoveTo(v.x, v.y);
        } else {
            p.LineTo(v.x, v.y);
        }
        first = false;
    }
    return p;
}

Path RoundedBox(float x, float y, float w, float h, float r) {
    Path p;
    p.RoundRect(x, y, w, h, r);
    return p;
}

Path CircleShape(float cx, float cy, float r) {
    Path p;
    p.Circle(cx, cy, r);
    return p;
}

// Angles are in degrees, 0 to the right and 90 down, since y runs down.
Path Arc(float cx, float cy, float r, float a0, float a1) {
    Path p;
    p.ArcTo(cx, cy, r, a0, a1);
    return p;
}

Path Triangle(Vec2 a, Vec2 b, Vec2 c) {
    Path p;
    p.Polygon({a, b, c});
    return p;
}

// An arc stroked from a0 to a1 (degrees, clockwise on screen) ending in an arrowhead that points
// on along the arc.
void ArrowArc(Layer& g, float cx, float cy, float r, float a0, float a1, float width, float head) {
    const float dir = a1 > a0 ? 1.f : -1.f;
    // Shortens the shaft by 0.55 heads, turned from a length into degrees, so its round cap stays
    // hidden under the head. With r 36 and head 18 that is 9.9 / 36 rad, about 15.8 degrees, so an
    // arc to 330 stops near 314.2.
    const float back = head * 0.55f / r * 180.f / vt::kPi * dir;
    g.AddStroke(Arc(cx, cy, r, a0, a1 - back), width, true);
    const float t = a1 * kRad;
    const Vec2 tip{cx + r * std::cos(t), cy + r * std::sin(t)};
    const Vec2 tangent = Vec2{-std::sin(t), std::cos(t)} * dir;
    const Vec2 normal{std::cos(t), std::sin(t)};
    const Vec2 base = tip - tangent * head;
    // The point goes 0.15 heads past the end of the arc and the base is 1.5 heads wide: 27 units
    // for a head of 18.
    g.Add(Triangle(tip + tangent * (head * 0.15f), base + normal * (head * 0.75f),
                   base - normal * (head * 0.75f)));
}

// Keeps to the left half, x 12 to 50, so DrawSoundOn and DrawSoundOff have the right half free for
// waves or a cross. The rounded box overlaps the polygon to soften its rear corners.
void Speaker(Layer& g) {
    Path p;
    p.Polygon({{14, 38}, {30, 38}, {50, 20}, {50, 80}, {30, 62}, {14, 62}});
    g.Add(p);
    g.Add(RoundedBox(12, 37, 22, 26, 4));
}

}  // namespace

// Outlines are centred on the origin and about 1 high, from y = -0.5 to 0.5, so scaling by h gives
// a suit about h high. A value outside the enum gives an empty path.
Path SuitPath(SuitShape suit) {
    Path p;
    switch (suit) {
        case SuitShape::Heart:
            p.MoveTo(0, 0.5f)
                .CubicTo(-0.14f, 0.34f, -0.52f, 0.12f, -0.52f, -0.17f)
                .CubicTo(-0.52f, -0.38f, -0.37f, -0.5f, -0.25f, -0.5f)
                .CubicTo(-0.12f, -0.5f, -0.03f, -0.42f, 0, -0.3f)
                .CubicTo(0.03f, -0.42f, 0.12f, -0.5f, 0.25f, -0.5f)
                .CubicTo(0.37f, -0.5f, 0.52f, -0.38f, 0.52f, -0.17f)
                .CubicTo(0.52f, 0.12f, 0.14f, 0.34f, 0, 0.5f)
                .Close();
            break;
        case SuitShape::Diamond:
            p.MoveTo(0, -0.5f)
                .QuadTo(0.17f, -0.21f, 0.39f, 0)
                .QuadTo(0.17f, 0.21f, 0, 0.5f)
                .QuadTo(-0.17f, 0.21f, -0.39f, 0)
                .QuadTo(-0.17f, -0.21f, 0, -0.5f)
                .Close();
            break;
        case SuitShape::Spade:
            p.MoveTo(0, -0.5f)
                .CubicTo(0.12f, -0.33f, 0.5f, -0.15f, 0.5f, 0.1f)
                .CubicTo(0.5f, 0.29f, 0.37f, 0.38f, 0.25f, 0.38f)
                .CubicTo(0.13f, 0.38f, 0.04f, 0.31f, 0, 0.21f)
                .CubicTo(-0.04f, 0.31f, -0.13f, 0.38f, -0.25f, 0.38f)
                .CubicTo(-0.37f, 0.38f, -0.5f, 0.29f, -0.5f, 0.1f)
                .CubicTo(-0.5f, -0.15f, -0.12f, -0.33f, 0, -0.5f)
                .Close();
            p.Append(Stem(0.2f, 0.035f));
            break;
        case SuitShape::Club:
            p.Circle(0, -0.265f, 0.215f);
            p.Circle(-0.255f, 0.075f, 0.215f);
            p.Circle(0.255f, 0.075f, 0.215f);
            // Fills the gap that the three leaves leave around the centre; without it a hole would
            // show there.
            p.Circle(0, 0.02f, 0.13f);
            p.Append(Stem(0.05f, 0.045f));
            break;
    }
    return p;
}

// Width over height, read off SuitPath's widest points: the heart reaches 0.52 to each side, hence
// 1.04, and the club 0.255 + 0.215 = 0.47, hence 0.94. Change the two functions together.
float SuitAspect(SuitShape suit) {
    switch (suit) {
        case SuitShape::Heart:
            return 1.04f;
        case SuitShape::Diamond:
            return 0.78f;
        case SuitShape::Spade:
            return 1.0f;
        case SuitShape::Club:
            return 0.94f;
    }
    return 1.f;
}

void DrawSuit(Canvas& c, SuitShape suit, float cx, float cy, float h, const Paint& paint, bool upsideDown) {
    Affine m = Affine::Translate({cx, cy}) * Affine::Scale({h, h});
    // Applied to the path before the scale and shift, this turns the suit half round about its own
    // centre, so cx and cy still mark the middle.
    if (upsideDown) m = m * Affine::Scale({-1, -1});
    c.Fill(SuitPath(suit).Transformed(m), paint);
}

Path CrownPath() {
    Path p;
    p.MoveTo(8, 70)
        .LineTo(2, 22)
        .LineTo(28, 44)
        .LineTo(50, 6)
        .LineTo(72, 44)
        .LineTo(98, 22)
        .LineTo(92, 70)
        .Close();
    // Overlaps the spiked part from y 66 to 70, so the two join without a seam.
    p.RoundRect(8, 66, 84, 14, 4);
    return p;
}

Path GemOutline() {
    Path p;
    p.Polygon({{28, 12}, {72, 12}, {96, 38}, {50, 94}, {4, 38}});
    return p;
}

void DrawGlyph(Canvas& c, Glyph glyph, float x, float y, float size, const Paint& paint) {
    c.FillMask(GlyphMask(c, glyph, x, y, size), paint);
}

// Each glyph draws itself in a 100 x 100 box onto the layer.
namespace {

void DrawGear(Canvas&, Layer& g) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 8; ++i) {
        const float t = static_cast<float>(i) * 45.f;
        auto at = [&](float r, float a) {
            return Vec2{50 + r * std::cos(a * kRad), 50 + r * std::sin(a * kRad)};
        };
        // Each of the 8 teeth spans 34 of its 45 degrees: out from radius 33 at -17 to 45 at -10,
        // then back at +10 and +17.
        pts.push_back(at(33, t - 17));
        pts.push_back(at(45, t - 10));
        pts.push_back(at(45, t + 10));
        pts.push_back(at(33, t + 17));
        // Three points follow the root circle over the remaining 11 degrees, at 19.75, 22.5 and
        // 25.25 for the first tooth; a single straight edge would flatten the curve between teeth.
        for (int k = 1; k < 4; ++k) pts.push_back(at(33, t + 17 + 11.f * static_cast<float>(k) / 4.f));
    }
    Path p;
    p.Polygon(pts);
    g.Add(p);
    g.Cut(CircleShape(50, 50, 14));
}

void DrawPalette(Canvas&, Layer& g) {
    Path blob;
    blob.MoveTo(50, 10)
        .CubicTo(76, 10, 92, 28, 92, 50)
        .CubicTo(92, 66, 80, 72, 70, 70)
        .CubicTo(60, 68, 56, 74, 60, 82)
        .CubicTo(64, 90, 58, 92, 50, 92)
        .CubicTo(26, 92, 8, 74, 8, 50)
        .CubicTo(8, 28, 26, 10, 50, 10)
        .Close();
    g.Add(blob);
    for (Vec2 d : {Vec2{30, 40}, Vec2{48, 27}, Vec2{68, 34}, Vec2{28, 62}})
        g.Cut(CircleShape(d.x, d.y, 7.5f));
}

void DrawCalendar(Canvas&, Layer& g) {
    g.Add(RoundedBox(12, 18, 76, 70, 11));
    g.Cut(RoundedBox(20, 38, 60, 42, 5));
    Path star;
    star.Star(50, 60, 17, 7.5f, 5);
    // Added after the window is cut, which would otherwise erase it.
    g.Add(star);
    g.Add(RoundedBox(27, 8, 10, 20, 5));
    g.Add(RoundedBox(63, 8, 10, 20, 5));
    g.Cut(RoundedBox(29.5f, 26, 5, 6, 2));
    g.Cut(RoundedBox(65.5f, 26, 5, 6, 2));
}

void DrawNewGame(Canvas& c, Layer& g) {
    Path back;
    // Drawn round the origin so that it turns about its own middle before moving to (40, 50).
    back.RoundRect(-20, -30, 40, 58, 7);
    c.Save();
    g.AddStroke(back.Transformed(Affine::Translate({40, 50}) * Affine::RotateDeg(-14)), 6);
    c.Restore();
    // Clears an area 4 units wider than the front card on each side, so the two cards stay apart
    // in a single colour.
    g.Cut(RoundedBox(38, 18, 46, 66, 9));
    g.Add(RoundedBox(42, 22, 38, 58, 6));
    g.CutStroke(Line({{61, 38}, {61, 64}}), 8);
    g.CutStroke(Line({{48, 51}, {74, 51}}), 8);
}

void DrawBulb(Canvas&, Layer& g) {
    Path bulb;
    bulb.MoveTo(36, 66)
        .CubicTo(36, 58, 20, 52, 20, 38)
        .CubicTo(20, 20, 34, 8, 50, 8)
        .CubicTo(66, 8, 80, 20, 80, 38)
        .CubicTo(80, 52, 64, 58, 64, 66)
        .Close();
    g.Add(bulb);
    g.Add(RoundedBox(36, 70, 28, 8, 4));
    g.Add(RoundedBox(40, 82, 20, 9, 4.5f));
    g.CutStroke(Arc(50, 38, 18, 200, 250), 5);
}

void DrawUndo(Canvas&, Layer& g) {
    Path shaft;
    shaft.MoveTo(36, 34).LineTo(58, 34).ArcTo(58, 57, 23, -90, 90).LineTo(32, 80);
    g.AddStroke(shaft, 12);
    g.Add(Triangle({12, 34}, {40, 12}, {40, 56}));
}

void DrawGrid(Canvas&, Layer& g) {
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row: tiles start at 14 and 54, 32 wide, with 8
        // between them.
        g.Add(RoundedBox(14 + 40.f * static_cast<float>(i % 2), 14 + 40.f * static_cast<float>(i / 2), 32, 32,
                         9));
    }
}

void DrawClose(Canvas&, Layer& g) {
    g.AddStroke(Line({{26, 26}, {74, 74}}), 13);
    g.AddStroke(Line({{74, 26}, {26, 74}}), 13);
}

void DrawBack(Canvas&, Layer& g) { g.AddStroke(Line({{62, 18}, {32, 50}, {62, 82}}), 13); }

void DrawArrowLeft(Canvas&, Layer& g) {
    Path p;
    p.MoveTo(26, 50).LineTo(68, 18).QuadTo(76, 14, 76, 24).LineTo(76, 76).QuadTo(76, 86, 68, 82).Close();
    g.Add(p);
}

void DrawArrowRight(Canvas&, Layer& g) {
    Path p;
    // DrawArrowLeft mirrored, each x replaced by 100 - x; edit the pair together.
    p.MoveTo(74, 50).LineTo(32, 18).QuadTo(24, 14, 24, 24).LineTo(24, 76).QuadTo(24, 86, 32, 82).Close();
    g.Add(p);
}

void DrawLock(Canvas&, Layer& g) {
    g.Add(RoundedBox(20, 44, 60, 46, 9));
    Path shackle;
    shackle.MoveTo(33, 46).LineTo(33, 34).ArcTo(50, 34, 17, 180, 360).LineTo(67, 46);
    // The flat ends stop at y = 46, hidden in the body that starts at 44.
    g.AddStroke(shackle, 10, false);
    g.Cut(CircleShape(50, 62, 7));
    g.Cut(RoundedBox(46.5f, 62, 7, 16, 3));
}

void DrawCheck(Canvas&, Layer& g) { g.AddStroke(Line({{20, 52}, {41, 73}, {80, 30}}), 14); }

void DrawStar(Canvas&, Layer& g) {
    Path p;
    p.Star(50, 53, 47, 21, 5);
    g.Add(p);
}

void DrawSoundOn(Canvas&, Layer& g) {
    Speaker(g);
    g.AddStroke(Arc(50, 50, 16, -45, 45), 7.5f);
    g.AddStroke(Arc(50, 50, 31, -48, 48), 7.5f);
}

void DrawSoundOff(Canvas&, Layer& g) {
    Speaker(g);
    g.AddStroke(Line({{62, 38}, {86, 62}}), 8);
    g.AddStroke(Line({{86, 38}, {62, 62}}), 8);
}

void DrawPlay(Canvas&, Layer& g) {
    Path p;
    p.MoveTo(34, 22)
        .QuadTo(30, 20, 30, 26)
        .LineTo(30, 74)
        .QuadTo(30, 80, 34, 78)
        .LineTo(78, 54)
        .QuadTo(82, 50, 78, 46)
        .Close();
    g.Add(p);
}

void DrawTrophy(Canvas&, Layer& g) {
    Path cup;
    cup.MoveTo(26, 14)
        .LineTo(74, 14)
        .LineTo(72, 40)
        .CubicTo(70, 58, 60, 64, 50, 64)
        .CubicTo(40, 64, 30, 58, 28, 40)
        .Close();
    g.Add(cup);
    // 90 to 270 passes through 180, the left half; -90 to 90 is the right half.
    g.AddStroke(Arc(26, 32, 12, 90, 270), 6, false);
    g.AddStroke(Arc(74, 32, 12, -90, 90), 6, false);
    g.Add(RoundedBox(45, 60, 10, 18, 2));
    g.Add(RoundedBox(30, 76, 40, 12, 4));
}

void DrawClock(Canvas&, Layer& g) {
    g.Add(CircleShape(50, 50, 42));
    g.Cut(CircleShape(50, 50, 33));
    // The hands come after the ring's inside has been cut, or the cut would remove them.
    g.AddStroke(Line({{50, 50}, {50, 28}}), 8);
    g.AddStroke(Line({{50, 50}, {66, 60}}), 8);
}

void DrawMoves(Canvas&, Layer& g) {
    g.AddStroke(Line({{18, 34}, {74, 34}}), 9);
    g.Add(Triangle({88, 34}, {66, 18}, {66, 50}));
    g.AddStroke(Line({{82, 68}, {26, 68}}), 9);
    g.Add(Triangle({12, 68}, {34, 52}, {34, 84}));
}

void DrawTouch(Canvas&, Layer& g) {
    g.Add(CircleShape(50, 50, 13));
    g.AddStroke(CircleShape(50, 50, 27), 6);
    g.AddStroke(Arc(50, 50, 41, 200, 340), 5);
    g.AddStroke(Arc(50, 50, 41, 20, 160), 5);
}

void DrawLeftHand(Canvas&, Layer& g) {
    g.Add(RoundedBox(26, 46, 46, 44, 16));
    g.Add(RoundedBox(26, 20, 10, 40, 5));
    g.Add(RoundedBox(38, 12, 10, 46, 5));
    g.Add(RoundedBox(50, 14, 10, 44, 5));
    g.Add(RoundedBox(62, 22, 10, 36, 5));
    g.AddStroke(Line({{66, 72}, {84, 50}}), 11);
}

void DrawLightning(Canvas&, Layer& g) {
    Path p;
    p.Polygon({{58, 6}, {20, 56}, {46, 56}, {38, 94}, {80, 40}, {54, 40}, {64, 6}});
    g.Add(p);
}

void DrawSparkles(Canvas&, Layer& g) {
    Path a, b, d;
    a.Star(42, 56, 36, 9, 4);
    b.Star(76, 24, 18, 5, 4);
    d.Star(80, 76, 11, 3.5f, 4);
    g.Add(a);
    g.Add(b);
    g.Add(d);
}

void DrawPortrait(Canvas&, Layer& g) {
    g.AddStroke(RoundedBox(30, 10, 40, 80, 9), 7);
    g.Add(RoundedBox(43, 77, 14, 5, 2.5f));
}

void DrawLandscape(Canvas&, Layer& g) {
    // DrawPortrait with x and y exchanged.
    g.AddStroke(RoundedBox(10, 30, 80, 40, 9), 7);
    g.Add(RoundedBox(77, 43, 5, 14, 2.5f));
}

void DrawRotate(Canvas&, Layer& g) {
    // The two arrows are the same arc half a turn apart, 200 to 330 and 20 to 150.
    ArrowArc(g, 50, 50, 36, 200, 330, 8, 18);
    ArrowArc(g, 50, 50, 36, 20, 150, 8, 18);
    g.AddStroke(RoundedBox(38, 33, 24, 34, 5), 6);
}

void DrawGlobe(Canvas&, Layer& g) {
    g.AddStroke(CircleShape(50, 50, 38), 7);
    g.AddStroke(Path().Ellipse(50, 50, 15, 38), 6);
    g.AddStroke(Line({{13, 50}, {87, 50}}), 6, false);
    g.AddStroke(Line({{22, 30}, {78, 30}}), 5, false);
    g.AddStroke(Line({{22, 70}, {78, 70}}), 5, false);
    // Cuts what lies outside a circle of 41.5, the ring's outer edge (38 plus half of 7), so no
    // line end sticks out of the globe.
    g.Cut(Path().Rect(0, 0, 100, 100).Append(CircleShape(50, 50, 41.5f)).Hole());
}

void DrawBook(Canvas&, Layer& g) {
    Path l, r;
    l.MoveTo(46, 30).CubicTo(36, 22, 22, 20, 10, 22).LineTo(10, 78).CubicTo(22, 76, 36, 78, 46, 86).Close();
    r.MoveTo(54, 30).CubicTo(64, 22, 78, 20, 90, 22).LineTo(90, 78).CubicTo(78, 76, 64, 78, 54, 86).Close();
    g.Add(l);
    g.Add(r);
}

void DrawHeart(Canvas&, Layer& g) {
    g.Add(SuitPath(SuitShape::Heart).Transformed(Affine::Translate({50, 52}) * Affine::Scale({84, 84})));
}

void DrawShield(Canvas&, Layer& g) {
    Path p;
    p.MoveTo(50, 8)
        .LineTo(84, 20)
        .LineTo(84, 46)
        .CubicTo(84, 70, 68, 86, 50, 94)
        .CubicTo(32, 86, 16, 70, 16, 46)
        .LineTo(16, 20)
        .Close();
    g.Add(p);
    g.CutStroke(Line({{34, 50}, {46, 62}, {68, 38}}), 9);
}

void DrawChart(Canvas&, Layer& g) {
    // The three bars share a baseline at y = 86: 52 + 34, 30 + 56 and 12 + 74.
    g.Add(RoundedBox(14, 52, 18, 34, 4));
    g.Add(RoundedBox(41, 30, 18, 56, 4));
    g.Add(RoundedBox(68, 12, 18, 74, 4));
}

void DrawMail(Canvas&, Layer& g) {
    g.Add(RoundedBox(10, 22, 80, 58, 9));
    g.CutStroke(Line({{18, 32}, {50, 56}, {82, 32}}), 7);
}

void DrawInfo(Canvas&, Layer& g) {
    g.Add(CircleShape(50, 50, 44));
    g.Cut(CircleShape(50, 28, 7));
    g.Cut(RoundedBox(43.5f, 41, 13, 36, 5));
}

void DrawPlus(Canvas&, Layer& g) {
    g.AddStroke(Line({{50, 18}, {50, 82}}), 16);
    g.AddStroke(Line({{18, 50}, {82, 50}}), 16);
}

void DrawWand(Canvas&, Layer& g) {
    g.AddStroke(Line({{16, 84}, {56, 44}}), 12);
    Path s1, s2, s3;
    s1.Star(68, 32, 26, 10, 5, 10);
    s2.Star(30, 22, 10, 3, 4);
    s3.Star(84, 72, 9, 3, 4);
    g.Add(s1);
    g.Add(s2);
    g.Add(s3);
}

void DrawExit(Canvas&, Layer& g) {
    g.AddStroke(Line({{52, 26}, {52, 16}, {16, 16}, {16, 84}, {52, 84}, {52, 74}}), 9, false);
    g.AddStroke(Line({{36, 50}, {74, 50}}), 10);
    g.Add(Triangle({92, 50}, {68, 30}, {68, 70}));
}

void DrawReplay(Canvas&, Layer& g) {
    ArrowArc(g, 50, 52, 36, -40, 235, 10, 22);
    // The triangle's centre of gravity, not the middle of its box, sits on the arc's centre: (42 +
    // 66 + 42) / 3 = 50.
    g.Add(Triangle({42, 38}, {66, 52}, {42, 66}));
}

void DrawQuestion(Canvas&, Layer& g) {
    Path hook;
    // ArcTo opens the path at (32, 34) and carries it over the top to (68, 34), where the curve
    // down to (50, 62) takes on.
    hook.ArcTo(50, 34, 18, 180, 360).CubicTo(68, 46, 50, 50, 50, 62);
    g.AddStroke(hook, 12);
    g.Add(CircleShape(50, 82, 7.5f));
}

void DrawCards(Canvas&, Layer& g) {
    Path back;
    back.RoundRect(-20, -29, 40, 58, 7);
    g.Add(back.Transformed(Affine::Translate({38, 52}) * Affine::RotateDeg(-16)));
    // Read from the right: move the card's centre (62, 51) to the origin, turn 12 degrees, move
    // back. The card added next uses the same turn, so the cleared margin stays an even 4 units.
    g.Cut(RoundedBox(38, 16, 48, 70, 10)
              .Transformed(Affine::Translate({62, 51}) * Affine::RotateDeg(12) *
                           Affine::Translate({-62, -51})));
    g.Add(RoundedBox(42, 20, 40, 62, 7)
              .Transformed(Affine::Translate({62, 51}) * Affine::RotateDeg(12) *
                           Affine::Translate({-62, -51})));
    g.Cut(SuitPath(SuitShape::Heart)
              .Transformed(Affine::Translate({62, 51}) * Affine::RotateDeg(12) * Affine::Scale({20, 20})));
}

void DrawPicture(Canvas&, Layer& g) {
    g.Add(RoundedBox(10, 18, 80, 64, 9));
    g.Cut(RoundedBox(17, 25, 66, 50, 4));
    Path hills;
    // Fits the cut window exactly: x 17 to 83, standing on its lower edge at 75.
    hills.MoveTo(17, 75).LineTo(40, 46).LineTo(56, 64).LineTo(66, 54).LineTo(83, 75).Close();
    g.Add(hills);
    g.Add(CircleShape(68, 38, 7));
}

void DrawVideo(Canvas&, Layer& g) {
    g.Add(RoundedBox(8, 26, 58, 48, 10));
    g.Add(Path().MoveTo(62, 44).LineTo(92, 28).LineTo(92, 72).LineTo(62, 56).Close());
    g.Cut(Triangle({28, 38}, {28, 62}, {47, 50}));
}

void DrawGift(Canvas&, Layer& g) {
    g.Add(RoundedBox(14, 44, 72, 46, 6));
    g.Add(RoundedBox(8, 30, 84, 18, 6));
    g.Cut(Path().Rect(45, 30, 10, 60));
    // Box and lid overlap between 44 and 48; this slit parts them again.
    g.Cut(Path().Rect(8, 47, 84, 4));
    // Each loop turns about its own centre, x 38 or 62, by opposite angles, so the bow is
    // symmetrical about x = 50.
    g.AddStroke(
        Path()
            .Ellipse(38, 20, 12, 8)
            .Transformed(Affine::Translate({38, 20}) * Affine::RotateDeg(20) * Affine::Translate({-38, -20})),
        6);
    g.AddStroke(Path()
                    .Ellipse(62, 20, 12, 8)
                    .Transformed(Affine::Translate({62, 20}) * Affine::RotateDeg(-20) *
                                 Affine::Translate({-62, -20})),
                6);
}

void DrawCrown(Canvas&, Layer& g) { g.Add(CrownPath().Transformed(Affine::Translate({0, 10}))); }

void DrawHash(Canvas&, Layer& g) {
    g.AddStroke(Line({{38, 14}, {30, 86}}), 9);
    g.AddStroke(Line({{70, 14}, {62, 86}}), 9);
    g.AddStroke(Line({{16, 36}, {86, 36}}), 9);
    g.AddStroke(Line({{14, 64}, {84, 64}}), 9);
}

void DrawTrash(Canvas&, Layer& g) {
    g.Add(RoundedBox(12, 20, 76, 10, 4));
    g.Add(RoundedBox(38, 10, 24, 12, 4));
    g.Add(Path()
              .MoveTo(20, 34)
              .LineTo(80, 34)
              .LineTo(74, 88)
              .QuadTo(73, 92, 68, 92)
              .LineTo(32, 92)
              .QuadTo(27, 92, 26, 88)
              .Close());
    g.CutStroke(Line({{40, 46}, {41, 80}}), 6);
    g.CutStroke(Line({{60, 46}, {59, 80}}), 6);
}

void DrawHome(Canvas&, Layer& g) {
    g.Add(Path().Polygon({{50, 10}, {92, 48}, {80, 48}, {80, 88}, {20, 88}, {20, 48}, {8, 48}}));
    g.Cut(RoundedBox(42, 60, 16, 28, 3));
}

using GlyphDrawer = void (*)(Canvas&, Layer&);

// One drawer a glyph, in the order of the Glyph enumeration.
constexpr std::array<GlyphDrawer, 47> kGlyphDrawers{
    DrawGear,     DrawPalette,   DrawCalendar,  DrawNewGame,    DrawBulb,      DrawUndo,    DrawGrid,
    DrawClose,    DrawBack,      DrawArrowLeft, DrawArrowRight, DrawLock,      DrawCheck,   DrawStar,
    DrawSoundOn,  DrawSoundOff,  DrawPlay,      DrawTrophy,     DrawClock,     DrawMoves,   DrawTouch,
    DrawLeftHand, DrawLightning, DrawSparkles,  DrawPortrait,   DrawLandscape, DrawRotate,  DrawGlobe,
    DrawBook,     DrawHeart,     DrawShield,    DrawChart,      DrawMail,      DrawInfo,    DrawPlus,
    DrawWand,     DrawExit,      DrawReplay,    DrawQuestion,   DrawCards,     DrawPicture, DrawVideo,
    DrawGift,     DrawCrown,     DrawHash,      DrawTrash,      DrawHome,
};
// Catches a missing or surplus drawer as long as Home is the last glyph: 47 entries need Home to
// be 46. The order is not checked, and two swapped entries would still compile.
static_assert(kGlyphDrawers.size() == static_cast<size_t>(Glyph::Home) + 1);

}  // namespace

Mask GlyphMask(Canvas& c, Glyph glyph, float x, float y, float size) {
    Layer g(c, x, y, size);
    // Save and Restore give the caller its transform back. Between them one unit is size / 100, so
    // with size 32 the point 50 lands 16 from x.
    c.Save();
    c.Translate(x, y);
    c.Scale(size / 100.f);
    kGlyphDrawers[static_cast<size_t>(glyph)](c, g);
    c.Restore();
    // The returned copy keeps its pixel origin in x and y, so DrawGlyph can fill it without giving
    // a position again.
    return g.Result();
}

}  // namespace vantile::look

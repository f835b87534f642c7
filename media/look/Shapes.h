#pragma once
// Vector shapes shared by the pictures: the four suit symbols and a set of interface glyphs,
// all drawn from our own outlines.
#include "engine/core/Math.h"
#include "media/look/Canvas.h"

namespace vantile::look {

// Degrees to radians, and the two outlines every picture builds from.
inline constexpr float kRad = vt::kPi / 180.f;
inline Path RR(float x, float y, float w, float h, float r) { return Path().RoundRect(x, y, w, h, r); }
inline Path Disc(float cx, float cy, float r) { return Path().Circle(cx, cy, r); }

// Suit values as the cards use them: 0 spade, 1 heart, 2 club, 3 diamond.
enum class SuitShape : int { Spade = 0, Heart = 1, Club = 2, Diamond = 3 };

// A suit symbol one unit high, centred on the origin (y down).
Path SuitPath(SuitShape suit);
// Width of the symbol for a height of one.
float SuitAspect(SuitShape suit);
// A suit symbol of height h centred at (cx, cy); upsideDown turns it half a turn.
void DrawSuit(Canvas& c, SuitShape suit, float cx, float cy, float h, const Paint& paint,
              bool upsideDown = false);

enum class Glyph : int {
    Gear,
    Palette,
    Calendar,
    NewGame,
    Bulb,
    Undo,
    Grid,
    Close,
    Back,
    ArrowLeft,
    ArrowRight,
    Lock,
    Check,
    Star,
    SoundOn,
    SoundOff,
    Play,
    Trophy,
    Clock,
    Moves,
    Touch,
    LeftHand,
    Lightning,
    Sparkles,
    Portrait,
    Landscape,
    Rotate,
    Globe,
    Book,
    Heart,
    Shield,
    Chart,
    Mail,
    Info,
    Plus,
    Wand,
    Exit,
    Replay,
    Question,
    Cards,
    Picture,
    Video,
    Gift,
    Crown,
    Hash,
    Trash,
    Home,
};

// A glyph drawn into the square (x, y, size) with a paint; glyphs are solid shapes meant to be
// tinted, so most icons are drawn white.
void DrawGlyph(Canvas& c, Glyph glyph, float x, float y, float size, const Paint& paint);
// The glyph's coverage (for shadows and glows).
Mask GlyphMask(Canvas& c, Glyph glyph, float x, float y, float size);

// A crown outline in a 100 x 80 box (for the daily challenge and the kings).
Path CrownPath();
// A faceted gem in a 100 x 100 box, as separate facets for shading: the outline and the table.
Path GemOutline();

}  // namespace vantile::look

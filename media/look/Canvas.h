#pragma once
// Drawing in design units onto a bitmap: a transform stack over the rasteriser, with fills,
// strokes, shadows, glows and text. Every operation honours the clip (a band of rows when a
// large picture is drawn in several small steps).
#include <string>
#include <vector>

#include "media/look/Raster.h"

namespace vantile::look {

class TextRenderer;

enum class Align : uint8_t { Start, Center, End };

struct TextStyle {
    bool bold = true;
    float capHeight = 10;  // design units: the height of a capital letter
    Align align = Align::Center;
    float maxWidth = 0;   // design units; wider ink is narrowed to fit (0: no limit)
    float maxHeight = 0;  // design units; taller ink is flattened to fit, its top kept (0: no limit)
};

class Canvas {
public:
    // unitsToPixels: pixels per design unit (the sprite's pixels-per-unit).
    Canvas(vt::Bitmap& target, float unitsToPixels, TextRenderer* text = nullptr);

    vt::Bitmap& Target() { return target_; }
    TextRenderer* Text() const { return text_; }
    float Width() const;   // design units
    float Height() const;  // design units
    // Pixels per design unit under the current transform.
    float PixelScale() const;
    const Affine& Matrix() const { return m_; }
    Vec2 ToPixels(Vec2 p) const { return m_.Apply(p); }

    void Save();
    void Restore();
    void Translate(float x, float y);
    void Scale(float sx, float sy);
    void Scale(float s) { Scale(s, s); }
    void Rotate(float degrees);
    // Mirrors through a point (half a turn).
    void RotateHalfAround(float x, float y);

    void SetClip(const IRect& pixels) { clip_ = pixels.Intersect(Full()); }
    IRect Clip() const { return clip_; }
    IRect Full() const { return {0, 0, target_.width, target_.height}; }

    // Paints from design-unit geometry under the current transform.
    Paint Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) const;
    Paint Radial(Vec2 centre, float r, std::vector<GradientStop> stops) const;
    Paint Radial(Vec2 centre, float rx, float ry, std::vector<GradientStop> stops) const;
    // Vertical gradient from top colour to bottom colour.
    Paint VerticalGradient(float y0, float y1, Color top, Color bottom) const;

    Mask Coverage(const Path& path) const;
    void Fill(const Path& path, const Paint& paint, float opacity = 1);
    void Stroke(const Path& path, float width, const Paint& paint, bool roundCaps = true, float opacity = 1);
    // The path's blurred silhouette, offset; draw it before the shape it belongs to.
    void Shadow(const Path& path, Color color, float blur, float dx = 0, float dy = 0);
    void Erase(const Path& path, float amount = 1);
    void FillMask(const Mask& mask, const Paint& paint, float opacity = 1);

    // A line of text whose ink is placed by `style.align` around x and whose baseline sits at y.
    // Returns the ink width in design units (0 without fonts).
    float DrawText(const std::string& utf8, float x, float baseline, const TextStyle& style,
                   const Paint& paint);
    // The text's coverage as DrawText would place it (for shadows, glows and mirrored copies).
    Mask TextMask(const std::string& utf8, float x, float baseline, const TextStyle& style) const;

    // Another bitmap drawn into a rectangle in design units (filtered).
    void DrawImage(const vt::Bitmap& image, float x, float y, float w, float h, float opacity = 1,
                   bool rotate180 = false);

private:
    vt::Bitmap& target_;
    float unit_;
    TextRenderer* text_;
    Affine m_;
    std::vector<Affine> stack_;
    IRect clip_;
};

}  // namespace vantile::look

#pragma once
// A UTF-8 text drawn in the node's rect. The rasterised picture is cached and made again only
// when the text, font, size, wrapping width or canvas scale changes; colour and alpha are applied
// when drawing.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LineBreak.h"

namespace vt {

class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    Text();
    ~Text() override;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // Font by the names of the font library ("Regular", "Bold"); CJK text falls back by itself.
    const std::string& Font() const { return font_; }
    void SetFont(std::string font);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    // Wrap at the rect's width (false: one line per paragraph, may overflow).
    bool Wrap() const { return wrap_; }
    void SetWrap(bool on);
    // Shrink the font (down to minSize) until the text fits the rect.
    void SetBestFit(bool on, int minSize = 10);
    // Optional outline/shadow for texts over pictures.
    void SetShadow(bool on, Color color = Color(0, 0, 0, 0.5f), Vec2 offset = {2, -2});

    // Size in design units of the laid-out text (at the current font size, wrapped if wrapping).
    float PreferredWidth() const;
    float PreferredHeight() const;

    void Draw(RenderContext& ctx) override;
    // Number of times the text was rasterised (for tests and benchmarks).
    int RasterCount() const { return rasterCount_; }
    // What the last Draw showed: its font size and its box in the node's local units.
    int DrawnFontSize() const { return drawnFontSize_; }
    Rect DrawnRect() const { return drawnRect_; }
    // The lines the last Draw showed, and whether one of its words had to be cut because it fits
    // no line even alone (wrapping labels only; best fit shrinks the font before that happens).
    const std::vector<std::string>& DrawnLines() const;
    bool DrawnBrokeWord() const;
    // The text in lines as Draw lays it out, at a pixel size and a width in pixels (0: no wrap).
    static WrappedText LayOut(const std::string& font, int pixelSize, const std::string& text,
                              int wrapPixels);

private:
    struct Cache;
    void Invalidate();
    bool Rasterize(float scale, float wrapWidth, int fontSize);
    int FitFontSize(float scale) const;

    std::string text_;
    std::string font_ = "Regular";
    int fontSize_ = 28;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    bool bestFit_ = false;
    int minFontSize_ = 10;
    bool shadow_ = false;
    Color shadowColor_{0, 0, 0, 0.5f};
    Vec2 shadowOffset_{2, -2};
    std::unique_ptr<Cache> cache_;
    int rasterCount_ = 0;
    int drawnFontSize_ = 0;
    Rect drawnRect_{};
};

}  // namespace vt

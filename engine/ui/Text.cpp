/*
 * Draws a string by rasterizing it with SDL_ttf into a texture and placing that texture in the
 * node's rect, with a second quad beneath it for the shadow. Draw picks a font size, through
 * FitFontSize when best fit is on, and Rasterize then makes a new texture only if an input of the
 * picture changed or the old texture is gone. Measuring, fitting and rasterizing all go through
 * LayOutPixels, so they break lines by the same rules. Their results are kept in Cache, which the
 * const measuring methods also write to.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Dirty.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Fonts.h"
#include "engine/ui/LineBreak.h"
#include "engine/ui/RenderContext.h"

namespace vt {

// Holds three separate results, the picture, the best fit size and the preferred size, each stored
// beside the inputs it is checked against.
struct Text::Cache {
    // What the current picture was made from.
    std::string text;
    std::string font;
    int pixelSize = 0;
    int wrapPixels = 0;
    int align = 0;
    std::shared_ptr<Texture> texture;
    std::vector<std::string> lines;
    bool brokeWord = false;
    // Best fit result for (text, rect, scale).
    std::string fitText;
    Vec2 fitRect{};
    float fitScale = 0;
    // 0 means no fit has been computed yet.
    int fitSize = 0;
    // Preferred size at design scale.
    std::string measuredText;
    int measuredSize = 0;
    // Starts at -1 because 0 already stands for no wrapping.
    float measuredWrap = -1;
    Vec2 measured{};
};

namespace {

// Anchors are numbered in rows of three, left to right and from the top down: value 5 gives column
// 2 (right) and row 1 (middle).
int HorizontalIndex(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalIndex(TextAnchor a) { return static_cast<int>(a) / 3; }

int LineWidth(TTF_Font* f, std::string_view line) {
    if (line.empty()) return 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    const std::string s(line);
    int w = 0, h = 0;
    return TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 ? w : 0;
}

// The text in lines of at most wrapPixels (0: paragraphs only), with its size in pixels. The
// font is the one chosen for the whole text, so measuring and drawing agree.
struct Layout {
    TTF_Font* font = nullptr;
    WrappedText wrapped;
    int w = 0, h = 0;
};

bool LayOutPixels(const std::string& font, int px, const std::string& text, int wrapPixels, Layout& out) {
    // Fails only when no font is found; the layout then has no lines and a size of 0.
    out.font = Fonts::ForText(font, px, text);
    if (!out.font) return false;
    TTF_Font* f = out.font;
    out.wrapped = WrapText(text, wrapPixels, [f](std::string_view s) { return LineWidth(f, s); });
    out.w = 0;
    for (const std::string& line : out.wrapped.lines) out.w = std::max(out.w, LineWidth(f, line));
    // As the font library stacks wrapped lines: one line box, then a line skip for each further.
    const int lines = static_cast<int>(std::max<size_t>(1, out.wrapped.lines.size()));
    // With a font height of 20 and a line skip of 24, three lines take 24 + 24 * 2 = 72 pixels.
    out.h = std::max(TTF_FontHeight(f), TTF_FontLineSkip(f)) + TTF_FontLineSkip(f) * (lines - 1);
    return true;
}

// The caller must free the returned surface. Null means there was nothing visible to render or the
// rendering failed.
SDL_Surface* RenderSurface(const Layout& l, int align) {
    TTF_Font* f = l.font;
    // The alignment is a setting of the font object, not of the call, so it is set again before
    // each rendering.
    TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                            : TTF_WRAPPED_ALIGN_RIGHT);
    // Rendered in white because Draw supplies the colour, so a colour change needs no new raster.
    const SDL_Color white{255, 255, 255, 255};
    std::string joined;
    for (size_t i = 0; i < l.wrapped.lines.size(); ++i) {
        if (i) joined += '\n';
        joined += l.wrapped.lines[i];
    }
    if (joined.find_first_not_of(" \n") == std::string::npos) return nullptr;
    // The breaks are ours: the font library only stacks the lines.
    if (l.wrapped.lines.size() > 1) return TTF_RenderUTF8_Blended_Wrapped(f, joined.c_str(), white, 0);
    return TTF_RenderUTF8_Blended(f, joined.c_str(), white);
}

}  // namespace

Text::Text() : cache_(std::make_unique<Cache>()) {}
Text::~Text() = default;

void Text::SetText(std::string text) {
    MarkDirty();
    text_ = std::move(text);
}
void Text::SetFont(std::string font) {
    MarkDirty();
    font_ = std::move(font);
}
void Text::SetFontSize(int size) {
    MarkDirty();
    fontSize_ = size;
}
void Text::SetWrap(bool on) {
    MarkDirty();
    wrap_ = on;
}
void Text::SetBestFit(bool on, int minSize) {
    bestFit_ = on;
    minFontSize_ = minSize;
}
void Text::SetShadow(bool on, Color color, Vec2 offset) {
    shadow_ = on;
    shadowColor_ = color;
    shadowOffset_ = offset;
}
// Without a texture the next Rasterize cannot reuse the picture, even if its inputs are the same.
void Text::Invalidate() { cache_->texture.reset(); }

WrappedText Text::LayOut(const std::string& font, int pixelSize, const std::string& text, int wrapPixels) {
    Layout l;
    if (!LayOutPixels(font, pixelSize, text, wrapPixels, l)) return {};
    return l.wrapped;
}

const std::vector<std::string>& Text::DrawnLines() const { return cache_->lines; }
bool Text::DrawnBrokeWord() const { return cache_->brokeWord; }

float Text::PreferredWidth() const {
    auto& c = *cache_;
    const float wrap = wrap_ ? GetNode()->Size().x : 0.f;
    if (c.measuredText != text_ || c.measuredSize != fontSize_ || c.measuredWrap != wrap) {
        Layout l;
        // Empty text or a missing font measures as 0 by 0, and that result is cached too.
        if (text_.empty() || !LayOutPixels(font_, fontSize_, text_, static_cast<int>(wrap), l)) l.w = l.h = 0;
        c.measuredText = text_;
        c.measuredSize = fontSize_;
        c.measuredWrap = wrap;
        c.measured = {static_cast<float>(l.w), static_cast<float>(l.h)};
    }
    return c.measured.x;
}

float Text::PreferredHeight() const {
    // Called to bring the cached measurement up to date; the width it returns is not needed here.
    PreferredWidth();
    return cache_->measured.y;
}

int Text::FitFontSize(float scale) const {
    auto& c = *cache_;
    const Vec2 rect = GetNode()->Size();
    if (c.fitText == text_ && c.fitRect == rect && c.fitScale == scale && c.fitSize > 0) return c.fitSize;
    const int maxW = static_cast<int>(rect.x * scale), maxH = static_cast<int>(rect.y * scale);
    auto fits = [&](int size) {
        const int px = static_cast<int>(std::lround(size * scale));
        Layout l;
        // Without a font nothing can be measured, so the full size is accepted and no search is
        // made.
        if (!LayOutPixels(font_, px, text_, wrap_ ? maxW : 0, l)) return true;
        // A wrapped line may break between words, never inside one.
        if (l.wrapped.brokeWord) return false;
        // The limits were truncated to whole pixels, so one pixel of slack is allowed: 50.5 units
        // at scale 1.5 are 75.75 pixels, cut to 75, and a width of 76 still passes.
        return l.w <= maxW + 1 && l.h <= maxH + 1;
    };
    // Also the answer when no size fits, so the text may then overflow the rect.
    int best = minFontSize_;
    if (fits(fontSize_)) {
        best = fontSize_;
    } else {
        // Halving relies on smaller sizes fitting whenever a larger one does. With sizes 10 to 39
        // left and 22 the largest that fits, it tries 24, 16, 20, 22 and 23, and keeps 22.
        int lo = minFontSize_, hi = fontSize_ - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    c.fitText = text_;
    c.fitRect = rect;
    c.fitScale = scale;
    c.fitSize = best;
    return best;
}

bool Text::Rasterize(float scale, float wrapWidth, int fontSize) {
    auto& c = *cache_;
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // At least 1 when wrapping, since 0 would turn wrapping off for a very narrow rect.
    const int wrapPx = wrap_ ? std::max(1, static_cast<int>(wrapWidth * scale)) : 0;
    const int align = HorizontalIndex(alignment_);
    // The key holds every input of the picture. The colour is missing on purpose, as it is applied
    // when drawing.
    if (c.texture && c.texture->Alive() && c.text == text_ && c.font == font_ && c.pixelSize == px &&
        c.wrapPixels == wrapPx && c.align == align)
        return true;
    Renderer* r = Renderer::Current();
    Layout l;
    if (!r || !LayOutPixels(font_, px, text_, wrapPx, l)) return false;
    c.lines = l.wrapped.lines;
    c.brokeWord = l.wrapped.brokeWord;
    SDL_Surface* s = RenderSurface(l, align);
    if (!s) return false;
    c.texture = r->CreateTexture(s);
    // The pixels are in the texture by now, and the surface is still owned here.
    SDL_FreeSurface(s);
    c.text = text_;
    c.font = font_;
    c.pixelSize = px;
    c.wrapPixels = wrapPx;
    c.align = align;
    ++rasterCount_;
    ++r->Stats().textRasters;
    // If the texture could not be made, the stored key does no harm: the null texture fails the
    // check above and the next call tries again.
    return c.texture != nullptr;
}

void Text::Draw(RenderContext& ctx) {
    if (text_.empty()) {
        cache_->lines.clear();
        return;
    }
    // Glyphs are rasterized at screen resolution, so the scale is part of the pixel size and a
    // change of it leads to a new raster.
    const float scale = ctx.pixelsPerUnit;
    const Rect rect = GetNode()->LocalRect();
    const int size = bestFit_ ? FitFontSize(scale) : fontSize_;
    if (!Rasterize(scale, rect.w, size)) return;
    const Texture& t = *cache_->texture;
    // Back from pixels to design units: a texture 300 pixels wide at 1.5 pixels per unit covers
    // 200 units.
    const float w = t.Width() / scale, h = t.Height() / scale;
    const int hi = HorizontalIndex(alignment_), vi = VerticalIndex(alignment_);
    const float x = hi == 0 ? rect.x : hi == 1 ? rect.x + (rect.w - w) / 2 : rect.x + rect.w - w;
    // Local y points up, so top alignment starts from rect.y + rect.h and bottom alignment from
    // rect.y.
    const float y = vi == 0 ? rect.y + rect.h - h : vi == 1 ? rect.y + (rect.h - h) / 2 : rect.y;
    // Snap to whole pixels so glyphs stay sharp.
    auto snap = [&](float v) { return std::round(v * scale) / scale; };
    // At 2 pixels per unit, 10.3 is 20.6 pixels, which rounds to 21 and gives 10.5 units.
    const Vec2 mn{snap(x), snap(y)};
    drawnFontSize_ = size;
    drawnRect_ = {mn.x, mn.y, w, h};
    if (shadow_) {
        // Drawn first so the text covers it, and its alpha is multiplied by the text's so both
        // fade together.
        ctx.Begin(&t, Color(shadowColor_.r, shadowColor_.g, shadowColor_.b, shadowColor_.a * color_.a));
        ctx.AddQuad(mn + shadowOffset_, mn + shadowOffset_ + Vec2{w, h}, {0, 0}, {1, 1});
        ctx.End();
    }
    ctx.Begin(&t, color_);
    ctx.AddQuad(mn, mn + Vec2{w, h}, {0, 0}, {1, 1});
    ctx.End();
}

}  // namespace vt

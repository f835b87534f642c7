/*
 * Turns a string into a white texture through SDL_ttf and draws it as one tinted quad, with an
 * optional shadow quad beneath. Draw picks the font size, by search when best fit is on, then has
 * Rasterize supply a picture, which is reused while its inputs stay the same, and places it in the
 * node's rect. The cache holds three separate results, each beside the inputs it is checked
 * against: the picture, the fitted size and the preferred size. Rasterising and fitting work in
 * output pixels, while preferred sizes are measured at one pixel per design unit.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/core/Dirty.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Fonts.h"
#include "engine/ui/RenderContext.h"

namespace vt {

// The const measuring methods can fill this in, because the constness of Text does not reach
// through the unique_ptr.
struct Text::Cache {
    // What the current picture was made from.
    std::string text;
    std::string font;
    int pixelSize = 0;
    int wrapPixels = 0;
    int align = 0;
    std::shared_ptr<Texture> texture;
    // Best fit result for (text, rect, scale).
    std::string fitText;
    Vec2 fitRect{};
    float fitScale = 0;
    int fitSize = 0;
    // Preferred size at design scale.
    std::string measuredText;
    int measuredSize = 0;
    // Differs from the 0 that stands for no wrapping, so the first request measures.
    float measuredWrap = -1;
    Vec2 measured{};
};

namespace {

// The anchors are declared in three rows of three, so their order matters here: LowerCenter is 7,
// giving column 7 % 3 = 1 and row 7 / 3 = 2.
int HorizontalIndex(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalIndex(TextAnchor a) { return static_cast<int>(a) / 3; }

// The caller owns the returned surface and must free it; null means that rendering failed.
SDL_Surface* RenderSurface(TTF_Font* f, const std::string& text, int wrapPixels, int align) {
    // The alignment is state of the font handle and outlasts this call, so it is set before each
    // render.
    TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                            : TTF_WRAPPED_ALIGN_RIGHT);
    const SDL_Color white{255, 255, 255, 255};
    // The plain render call does not break lines, so a text with a newline takes the wrapped path
    // even when wrapping is off. A wrap length of 0 then breaks at newlines only.
    if (wrapPixels > 0 || text.find('\n') != std::string::npos)
        return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white,
                                              static_cast<Uint32>(std::max(0, wrapPixels)));
    return TTF_RenderUTF8_Blended(f, text.c_str(), white);
}

// Laid-out size in pixels.
bool MeasurePixels(const std::string& font, int px, const std::string& text, int wrapPixels, int& w, int& h) {
    TTF_Font* f = Fonts::ForText(font, px, text);
    if (!f) return false;
    if (wrapPixels <= 0 && text.find('\n') == std::string::npos) {
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return false;
        return true;
    }
    // SDL_ttf's plain size call covers a single line, so a wrapped text is measured by rendering
    // it and reading the surface's size. This costs a full render for each call.
    SDL_Surface* s = RenderSurface(f, text, wrapPixels, 0);
    if (!s) return false;
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return true;
}

// Widest word of the text in pixels; words of CJK script are left out, since lines may break
// between any two of their characters.
int WidestWordPixels(const std::string& font, int px, const std::string& text) {
    int widest = 0;
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = text.find_first_not_of(" \t\n", i);
        if (start == std::string::npos) break;
        size_t end = text.find_first_of(" \t\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        i = end;
        bool cjk = false;
        // In UTF-8 the bytes E3 to EF start the three-byte characters from U+3000 to U+FFFF.
        // Continuation bytes stop at BF, so they cannot match by accident.
        for (unsigned char ch : word) cjk = cjk || (ch >= 0xE3 && ch <= 0xEF);
        if (cjk) continue;
        TTF_Font* f = Fonts::ForText(font, px, word);
        int w = 0, h = 0;
        if (f && TTF_SizeUTF8(f, word.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    return widest;
}

}  // namespace

Text::Text() : cache_(std::make_unique<Cache>()) {}
// Defined here because the unique_ptr needs the complete Cache type to destroy it.
Text::~Text() = default;

// The old picture is not dropped here: the next Draw makes a new one because Rasterize compares
// the text with the one it last used.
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
void Text::Invalidate() { cache_->texture.reset(); }

float Text::PreferredWidth() const {
    auto& c = *cache_;
    const float wrap = wrap_ ? GetNode()->Size().x : 0.f;
    if (c.measuredText != text_ || c.measuredSize != fontSize_ || c.measuredWrap != wrap) {
        int w = 0, h = 0;
        if (text_.empty() || !MeasurePixels(font_, fontSize_, text_, static_cast<int>(wrap), w, h)) w = h = 0;
        c.measuredText = text_;
        c.measuredSize = fontSize_;
        c.measuredWrap = wrap;
        c.measured = {static_cast<float>(w), static_cast<float>(h)};
    }
    return c.measured.x;
}

float Text::PreferredHeight() const {
    // Called for its side effect: it brings the cached width and height up to date together.
    PreferredWidth();
    return cache_->measured.y;
}

// Finds the largest size that fits by binary search, relying on a smaller size fitting wherever a
// larger one does. With sizes 10 to 28 and 20 the largest that fits, it tries 28, 18 (fits), 23,
// 20 (fits) and 21, and returns 20. When nothing fits the result is the minimum size, and the text
// overflows.
int Text::FitFontSize(float scale) const {
    auto& c = *cache_;
    const Vec2 rect = GetNode()->Size();
    if (c.fitText == text_ && c.fitRect == rect && c.fitScale == scale && c.fitSize > 0) return c.fitSize;
    const int maxW = static_cast<int>(rect.x * scale), maxH = static_cast<int>(rect.y * scale);
    auto fits = [&](int size) {
        const int px = static_cast<int>(std::lround(size * scale));
        int w = 0, h = 0;
        // A text that cannot be measured counts as fitting, so a missing font does not shrink it;
        // Rasterize deals with the missing font itself.
        if (!MeasurePixels(font_, px, text_, wrap_ ? maxW : 0, w, h)) return true;
        // A wrapped line may break between words, never inside one.
        if (wrap_ && WidestWordPixels(font_, px, text_) > maxW + 1) return false;
        // One pixel of slack makes up for the cut-off fractions in maxW and maxH.
        return w <= maxW + 1 && h <= maxH + 1;
    };
    int best = minFontSize_;
    if (fits(fontSize_)) {
        best = fontSize_;
    } else {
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
    // At least 1, since 0 would tell RenderSurface not to wrap.
    const int wrapPx = wrap_ ? std::max(1, static_cast<int>(wrapWidth * scale)) : 0;
    const int align = HorizontalIndex(alignment_);
    // Colour is not compared, because the picture is white and tinted when drawn. A texture that
    // is no longer alive is made again even if its inputs match.
    if (c.texture && c.texture->Alive() && c.text == text_ && c.font == font_ && c.pixelSize == px &&
        c.wrapPixels == wrapPx && c.align == align)
        return true;
    Renderer* r = Renderer::Current();
    TTF_Font* f = Fonts::ForText(font_, px, text_);
    if (!r || !f) return false;
    SDL_Surface* s = RenderSurface(f, text_, wrapPx, align);
    if (!s) return false;
    c.texture = r->CreateTexture(s);
    SDL_FreeSurface(s);
    c.text = text_;
    c.font = font_;
    c.pixelSize = px;
    c.wrapPixels = wrapPx;
    c.align = align;
    ++rasterCount_;
    ++r->Stats().textRasters;
    // After a failed creation the texture is null, so the next call misses the cache and tries
    // again.
    return c.texture != nullptr;
}

void Text::Draw(RenderContext& ctx) {
    if (text_.empty()) return;
    const float scale = ctx.pixelsPerUnit;
    const Rect rect = GetNode()->LocalRect();
    const int size = bestFit_ ? FitFontSize(scale) : fontSize_;
    if (!Rasterize(scale, rect.w, size)) return;
    const Texture& t = *cache_->texture;
    const float w = t.Width() / scale, h = t.Height() / scale;
    const int hi = HorizontalIndex(alignment_), vi = VerticalIndex(alignment_);
    const float x = hi == 0 ? rect.x : hi == 1 ? rect.x + (rect.w - w) / 2 : rect.x + rect.w - w;
    // Local y points up, so the upper row is placed at the rect's top edge minus the text's
    // height.
    const float y = vi == 0 ? rect.y + rect.h - h : vi == 1 ? rect.y + (rect.h - h) / 2 : rect.y;
    // Snap to whole pixels so glyphs stay sharp.
    auto snap = [&](float v) { return std::round(v * scale) / scale; };
    // At scale 2 an x of 10.3 becomes 20.6 pixels, rounds to 21 and comes back as 10.5 units.
    const Vec2 mn{snap(x), snap(y)};
    drawnFontSize_ = size;
    drawnRect_ = {mn.x, mn.y, w, h};
    if (shadow_) {
        // The shadow's alpha is multiplied by the text's, so both fade together: 0.5 under a
        // half-transparent text gives 0.25.
        ctx.Begin(&t, Color(shadowColor_.r, shadowColor_.g, shadowColor_.b, shadowColor_.a * color_.a));
        ctx.AddQuad(mn + shadowOffset_, mn + shadowOffset_ + Vec2{w, h}, {0, 0}, {1, 1});
        ctx.End();
    }
    ctx.Begin(&t, color_);
    ctx.AddQuad(mn, mn + Vec2{w, h}, {0, 0}, {1, 1});
    ctx.End();
}

}  // namespace vt

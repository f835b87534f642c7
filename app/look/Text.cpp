/*
 * Turns strings into coverage masks with SDL_ttf and keeps each result for reuse. Render looks in
 * the cache first; on a miss it asks Font for an open font, and Font goes through Available, which
 * starts the library on first use. A failure to start or to open a font sets failed_, and from
 * then on text that is not yet cached comes back as the shared empty line.
 */
#include "app/look/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace vantile::look {

TextRenderer::TextRenderer(std::string fontsDir) : dir_(std::move(fontsDir)) {}

TextRenderer::~TextRenderer() {
    Close();
}

void TextRenderer::Close() {
    // After the font library shut down its fonts are gone with it.
    if (TTF_WasInit())
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    // The pointers are dangling by now, whoever closed the fonts. References handed out by Render
    // end with the cache below.
    fonts_.clear();
    cache_.clear();
    // The font library stays started: the engine's own fonts share it and shut it down at exit.
    ttfStarted_ = false;
    triedInit_ = false;
}

bool TextRenderer::Available() {
    if (!triedInit_) {
        triedInit_ = true;
        if (!TTF_WasInit() && TTF_Init() != 0) {
            if (!failed_)
                vt::Log::Error(std::string("look: cannot start the font library: ") +
                               TTF_GetError());
            failed_ = true;
            return false;
        }
        ttfStarted_ = true;
        // Both files are checked before any text is drawn; failed_ also silences the log after the
        // first one missing.
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            if (!std::filesystem::exists(std::filesystem::path(dir_) / file)) {
                if (!failed_) {
                    vt::Log::Error("look: font file missing: " +
                                   (std::filesystem::path(dir_) / file).string() +
                                   "; pictures are drawn without text");
                }
                failed_ = true;
            }
        }
    }
    return ttfStarted_ && !failed_;
}

TTF_Font* TextRenderer::Font(bool bold, int pixelSize) {
    if (!Available()) return nullptr;
    auto it = fonts_.find({bold, pixelSize});
    if (it != fonts_.end()) return it->second;
    const std::string path =
        (std::filesystem::path(dir_) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).string();
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        vt::Log::Error("look: cannot open font " + path + ": " + TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[{bold, pixelSize}] = f;
    return f;
}

const TextRenderer::Line& TextRenderer::Render(const std::string& utf8, bool bold, int pixelSize) {
    // Clamped before the key is built, so sizes 2 and 4 share one cache entry.
    pixelSize = std::clamp(pixelSize, 4, 1000);
    const auto key = std::make_tuple(utf8, bold, pixelSize);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    // Empty text never touches the fonts, so it cannot trigger the start of the library.
    TTF_Font* font = utf8.empty() ? nullptr : Font(bold, pixelSize);
    if (!font) return empty_;
    Line line;
    line.ascent = TTF_FontAscent(font);
    if (SDL_Surface* s =
            TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
        // The reading below relies on 32-bit pixels with alpha in the top byte; other formats are
        // converted first.
        SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? s
                                : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            SDL_LockSurface(argb);
            line.mask.w = argb->w;
            line.mask.h = argb->h;
            line.mask.a.resize(static_cast<size_t>(argb->w) * argb->h);
            for (int y = 0; y < argb->h; ++y) {
                const auto* row =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                      static_cast<ptrdiff_t>(y) * argb->pitch);
                for (int x = 0; x < argb->w; ++x) {
                    // The text is drawn in white, so alpha alone carries the coverage: a top byte
                    // of 128 gives about 0.5.
                    line.mask.a[static_cast<size_t>(y) * argb->w + x] =
                        static_cast<float>(row[x] >> 24) / 255.f;
                }
            }
            SDL_UnlockSurface(argb);
            if (argb != s) SDL_FreeSurface(argb);
        }
        // Reached when the conversion fails as well; the line then keeps its ascent with an empty
        // mask.
        SDL_FreeSurface(s);
    }
    // Map entries do not move on later insertions, so the returned reference stays valid until
    // Close.
    return cache_.emplace(key, std::move(line)).first->second;
}

float TextRenderer::CapRatio(bool bold) {
    float& r = capRatio_[bold ? 1 : 0];
    if (r <= 0) {
        // Measured once per weight at a large size to keep rounding small: 146 inked rows of 200
        // give 0.73.
        const Line& l = Render("H", bold, 200);
        const IRect ink = InkBox(l.mask, 0.5f);
        r = ink.Empty() ? 0.73f : static_cast<float>(ink.h) / 200.f;
    }
    return r;
}

}  // namespace vantile::look

/*
 * Draws single lines of text through the engine's fonts and keeps each resulting mask by text,
 * weight and clamped size. The font files are looked for once, at the first text that isn't empty,
 * and a missing file or a failed drawing sets a flag that makes later uncached texts come back
 * empty. Returned references point into the cache, so they end with Close.
 */
#include "media/look/Text.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/resources/Fonts.h"

namespace vantile::look {

TextRenderer::TextRenderer(std::string fontsDir) : dir_(std::move(fontsDir)) {}

TextRenderer::~TextRenderer() { Close(); }

void TextRenderer::Close() {
    cache_.clear();
    vt::Fonts::ReleasePictureFonts();
    checked_ = false;
}

bool TextRenderer::Available() {
    if (!checked_) {
        checked_ = true;
        for (const char* name : {"Regular", "Bold"}) {
            const std::string file = vt::Fonts::FileOf(name, dir_);
            if (!std::filesystem::exists(file)) {
                if (!failed_)
                    vt::Log::Error("look: font file missing: " + file + "; pictures are drawn without text");
                failed_ = true;
            }
        }
    }
    return !failed_;
}

const TextRenderer::Line& TextRenderer::Render(const std::string& utf8, bool bold, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 1000);
    const auto key = std::make_tuple(utf8, bold, pixelSize);
    auto it = cache_.find(key);
    // A line drawn before a failure is still served, because the cache is asked before the fonts.
    if (it != cache_.end()) return it->second;
    if (utf8.empty() || !Available()) return empty_;
    vt::TextLine drawn;
    if (!vt::Fonts::RenderLine(bold ? "Bold" : "Regular", pixelSize, utf8, drawn, dir_)) {
        // Logged by the fonts; the rest of the pictures go without text.
        failed_ = true;
        return empty_;
    }
    Line line;
    line.mask = std::move(drawn.coverage);
    line.ascent = drawn.ascent;
    return cache_.emplace(key, std::move(line)).first->second;
}

float TextRenderer::CapRatio(bool bold) {
    float& r = capRatio_[bold ? 1 : 0];
    if (r <= 0) {
        const Line& l = Render("H", bold, 200);
        const IRect ink = InkBox(l.mask, 0.5f);
        // An "H" with 146 rows of ink at size 200 gives 0.73, also the value used when nothing
        // could be drawn.
        r = ink.Empty() ? 0.73f : static_cast<float>(ink.h) / 200.f;
    }
    return r;
}

}  // namespace vantile::look

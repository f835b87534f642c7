/*
 * Keeps one process-wide cache of open SDL_ttf fonts and turns single lines of text into coverage
 * masks. Requests for a font pass through Open, which looks up folder, name and pixel size and
 * loads the file on a miss; OpenForText adds the switch to a CJK font. Get and ForText mark what
 * they open as used by the interface, RenderLine does not, and ReleasePictureFonts relies on that
 * mark. Init must set the folder before a request that names none can succeed, while RenderLine
 * starts the library by itself if needed. The cache owns the fonts, so callers must not close the
 * pointers they get.
 */
#include "engine/resources/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"

namespace vt {
namespace {
struct OpenFont {
    TTF_Font* font = nullptr;
    // Once true it stays true for as long as the entry is cached.
    bool forInterface = false;  // asked for by the interface's text, not only by RenderLine
};
struct FontState {
    std::string dir;
    // True only after an Init that found each listed file, until Shutdown.
    bool ready = false;
    // By folder, name and pixel size.
    std::map<std::tuple<std::string, std::string, int>, OpenFont> cache;
};
// Never destroyed: pictures kept in static holders may let go of their fonts during exit.
FontState& State() {
    static FontState* s = new FontState;
    return *s;
}
// CJK and CJKBold share a file but are separate names, so each gets its own open font and the bold
// style set on one does not leak into the other.
const std::map<std::string, std::string>& Files() {
    static const std::map<std::string, std::string> f{{"Regular", "DejaVuSans.ttf"},
                                                      {"Bold", "DejaVuSans-Bold.ttf"},
                                                      {"Mono", "DejaVuSansMono.ttf"},
                                                      {"CJK", "wqy-microhei.ttc"},
                                                      {"CJKBold", "wqy-microhei.ttc"}};
    return f;
}

// Decodes one UTF-8 code point; advances i. Invalid bytes give U+FFFD.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // The shifted mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
    // three following bytes. E4 B8 AD gives 4, then 0x138, then U+4E2D.
    uint32_t cp = c & (0x3F >> extra);
    for (; extra > 0 && i < s.size(); --extra) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    // A count still above zero means the string ended inside a sequence.
    return extra ? 0xFFFD : cp;
}

TTF_Font* Open(const std::string& folder, const std::string& name, int pixelSize, bool forInterface) {
    auto& s = State();
    if (folder.empty()) return nullptr;
    pixelSize = std::max(1, pixelSize);
    // Unknown names are mapped before the lookup, so they share the Regular entry instead of
    // opening the same file again.
    const std::string key = Files().count(name) ? name : "Regular";
    auto it = s.cache.find({folder, key, pixelSize});
    if (it != s.cache.end()) {
        // An interface request claims a font first opened for a picture; a later picture request
        // never takes the claim away.
        it->second.forInterface = it->second.forInterface || forInterface;
        return it->second.font;
    }
    const std::string file = Fonts::FileOf(key, folder);
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    // A failure is not cached, so the next request tries the file again.
    if (!f) {
        Log::Error("cannot open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // The CJK font has one weight: bold labels get it emboldened, as heavy as the Latin bold.
    if (key == "CJKBold") TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    s.cache[{folder, key, pixelSize}] = {f, forInterface};
    return f;
}

// One font serves the whole text: the first code point the named font lacks moves all of it to the
// CJK font. If that font cannot be opened, the named one is still returned.
TTF_Font* OpenForText(const std::string& folder, const std::string& name, int pixelSize,
                      const std::string& utf8, bool forInterface) {
    TTF_Font* f = Open(folder, name, pixelSize, forInterface);
    if (!f) return nullptr;
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x80 || cp == '\n') continue;
        if (!TTF_GlyphIsProvided32(f, cp)) {
            if (TTF_Font* cjk = Open(folder, name == "Bold" ? "CJKBold" : "CJK", pixelSize, forInterface))
                return cjk;
            break;
        }
    }
    return f;
}
}  // namespace

bool Fonts::Init(const std::string& dir) {
    auto& s = State();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
        return false;
    }
    // Set before the files are checked, so it holds even when Init returns false.
    s.dir = dir;
    s.ready = true;
    // Goes through the whole list without stopping, so one run logs all that is missing.
    for (auto& [name, file] : Files()) {
        if (!std::filesystem::exists(std::filesystem::path(dir) / file)) {
            Log::Error("font file missing: " + (std::filesystem::path(dir) / file).string() +
                       " (install fonts-dejavu-core and fonts-wqy-microhei, then rebuild)");
            s.ready = false;
        }
    }
    return s.ready;
}

void Fonts::Shutdown() {
    auto& s = State();
    // Fonts must be closed while the library is still running, hence before TTF_Quit. The folder
    // is kept.
    for (auto& [k, f] : s.cache) TTF_CloseFont(f.font);
    s.cache.clear();
    s.ready = false;
    if (TTF_WasInit()) TTF_Quit();
}

bool Fonts::Ready() { return State().ready; }

std::string Fonts::FileOf(const std::string& name, const std::string& folder) {
    auto it = Files().find(name);
    const std::string file = it == Files().end() ? Files().at("Regular") : it->second;
    return (std::filesystem::path(folder.empty() ? State().dir : folder) / file).string();
}

TTF_Font* Fonts::Get(const std::string& name, int pixelSize) {
    return Open(State().dir, name, pixelSize, true);
}

TTF_Font* Fonts::ForText(const std::string& name, int pixelSize, const std::string& utf8) {
    return OpenForText(State().dir, name, pixelSize, utf8, true);
}

bool Fonts::RenderLine(const std::string& name, int pixelSize, const std::string& utf8, TextLine& out,
                       const std::string& folder) {
    out = TextLine{};
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
        return false;
    }
    TTF_Font* font = OpenForText(folder.empty() ? State().dir : folder, name, pixelSize, utf8, false);
    if (!font) return false;
    // Set before the empty-text return, so an empty line still reports its baseline.
    out.ascent = TTF_FontAscent(font);
    if (utf8.empty()) return true;
    // Drawn in opaque white, so the alpha of each pixel is the glyph's coverage.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return true;
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        raster::Mask& m = out.coverage;
        SDL_LockSurface(argb);
        m.w = argb->w;
        m.h = argb->h;
        m.a.resize(static_cast<size_t>(argb->w) * argb->h);
        for (int y = 0; y < argb->h; ++y) {
            // Rows are found through pitch, as a surface may pad them beyond its width.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<ptrdiff_t>(y) * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                m.a[static_cast<size_t>(y) * argb->w + x] = static_cast<float>(row[x] >> 24) / 255.f;
        }
        SDL_UnlockSurface(argb);
        // Without a conversion argb is s itself, which is freed once below.
        if (argb != s) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
    return true;
}

void Fonts::ReleasePictureFonts() {
    auto& cache = State().cache;
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.forInterface) {
            ++it;
            continue;
        }
        TTF_CloseFont(it->second.font);
        // erase returns the next entry, so the loop advances only on the kept ones.
        it = cache.erase(it);
    }
}

size_t Fonts::OpenCount() { return State().cache.size(); }

}  // namespace vt

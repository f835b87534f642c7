#include "engine/resources/Fonts.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <utility>

#include "engine/core/Log.h"

namespace vt {
namespace {
struct FontState {
    std::string dir;
    bool ready = false;
    std::map<std::pair<std::string, int>, TTF_Font*> cache;
};
FontState& State() {
    static FontState s;
    return s;
}
const std::map<std::string, std::string>& Files() {
    static const std::map<std::string, std::string> f{
        {"Regular", "DejaVuSans.ttf"}, {"Bold", "DejaVuSans-Bold.ttf"}, {"CJK", "wqy-microhei.ttc"},
        {"CJKBold", "wqy-microhei.ttc"}};
    return f;
}

// Decodes one UTF-8 code point; advances i. Invalid bytes give U+FFFD.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t cp = c & (0x3F >> extra);
    for (; extra > 0 && i < s.size(); --extra) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return extra ? 0xFFFD : cp;
}
}  // namespace

bool Fonts::Init(const std::string& dir) {
    auto& s = State();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
        return false;
    }
    s.dir = dir;
    s.ready = true;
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
    for (auto& [k, f] : s.cache) TTF_CloseFont(f);
    s.cache.clear();
    s.ready = false;
    if (TTF_WasInit()) TTF_Quit();
}

bool Fonts::Ready() { return State().ready; }

std::string Fonts::FileOf(const std::string& name) {
    auto it = Files().find(name);
    const std::string file = it == Files().end() ? Files().at("Regular") : it->second;
    return (std::filesystem::path(State().dir) / file).string();
}

TTF_Font* Fonts::Get(const std::string& name, int pixelSize) {
    auto& s = State();
    if (s.dir.empty()) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    const std::string key = Files().count(name) ? name : "Regular";
    auto it = s.cache.find({key, pixelSize});
    if (it != s.cache.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(FileOf(key).c_str(), pixelSize);
    if (!f) {
        Log::Error("cannot open font " + FileOf(key) + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // The CJK font has one weight: bold labels get it emboldened, as heavy as the Latin bold.
    if (key == "CJKBold") TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    s.cache[{key, pixelSize}] = f;
    return f;
}

TTF_Font* Fonts::ForText(const std::string& name, int pixelSize, const std::string& utf8) {
    TTF_Font* f = Get(name, pixelSize);
    if (!f) return nullptr;
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x80 || cp == '\n') continue;
        if (!TTF_GlyphIsProvided32(f, cp)) {
            if (TTF_Font* cjk = Get(name == "Bold" ? "CJKBold" : "CJK", pixelSize)) return cjk;
            break;
        }
    }
    return f;
}

}  // namespace vt

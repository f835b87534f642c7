#pragma once
// Text for the generated pictures: lines rendered with SDL_ttf from the game's font folder into
// coverage masks, cached by text and size (card indices repeat across a whole deck).
#include <map>
#include <string>
#include <tuple>

#include "app/look/Raster.h"

typedef struct _TTF_Font TTF_Font;

namespace vantile::look {

class TextRenderer {
  public:
    // fontsDir holds "DejaVuSans.ttf" and "DejaVuSans-Bold.ttf". Nothing is opened until the
    // first text is asked for.
    explicit TextRenderer(std::string fontsDir);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False (logged once) when the font library or a font file is unavailable.
    bool Available();

    struct Line {
        Mask mask;       // origin (0, 0) at the top-left of the line box
        int ascent = 0;  // pixels from the line box's top to the baseline
    };
    // One line of UTF-8 text at a pixel size; an empty mask when fonts are unavailable.
    const Line& Render(const std::string& utf8, bool bold, int pixelSize);
    // Height of a capital letter as a share of the pixel size.
    float CapRatio(bool bold);

    // Releases the fonts and the cache (the next use opens them again).
    void Close();

  private:
    TTF_Font* Font(bool bold, int pixelSize);

    std::string dir_;
    bool triedInit_ = false;
    bool ttfStarted_ = false;
    bool failed_ = false;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, bool, int>, Line> cache_;
    float capRatio_[2] = {0, 0};
    Line empty_;
};

}  // namespace vantile::look

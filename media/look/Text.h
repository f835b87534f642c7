#pragma once
// Text for the generated pictures: lines drawn by the engine's fonts (vt::Fonts, the game's one
// font cache) into coverage masks, kept by text and size (card indices repeat across a whole deck).
#include <map>
#include <string>
#include <tuple>

#include "media/look/Raster.h"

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

    // Releases the lines kept and the fonts only the pictures used (the next use opens them again).
    void Close();

private:
    std::string dir_;
    bool checked_ = false;
    bool failed_ = false;
    std::map<std::tuple<std::string, bool, int>, Line> cache_;
    float capRatio_[2] = {0, 0};
    Line empty_;
};

}  // namespace vantile::look

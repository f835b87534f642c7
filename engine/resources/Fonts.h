#pragma once
// Fonts by name at pixel sizes, loaded from the game's font folder: "Regular" (DejaVu Sans),
// "Bold" (DejaVu Sans Bold) and "CJK" (WenQuanYi Micro Hei, used for Chinese text; emboldened as
// "CJKBold" when it stands in for the bold font). The one font cache of the game: the interface's
// text and the generated pictures (RenderLine) both open their fonts here.
#include <cstddef>
#include <string>

#include "engine/raster/Mask.h"

typedef struct _TTF_Font TTF_Font;

namespace vt {

// One line of text as coverage, origin (0, 0) at the top-left of the line box.
struct TextLine {
    raster::Mask coverage;
    int ascent = 0;  // pixels from the line box's top to the baseline
};

class Fonts {
public:
    // Sets the folder and checks the files; false (with a clear error logged) when one is missing.
    static bool Init(const std::string& fontDirectory);
    static void Shutdown();
    static bool Ready();
    // The font of that name at a pixel size (cached); the CJK font when the text needs glyphs the
    // named font lacks. Null when fonts are unavailable.
    static TTF_Font* Get(const std::string& name, int pixelSize);
    static TTF_Font* ForText(const std::string& name, int pixelSize, const std::string& utf8);
    // The file of a font name in folder (the folder Init set when empty).
    static std::string FileOf(const std::string& name, const std::string& folder = {});

    // Draws one line of UTF-8 text with the font ForText would choose, from folder (the folder
    // Init set when empty; the font library is started when needed). False, logged, when the
    // font cannot be opened; an empty coverage when the text draws nothing.
    static bool RenderLine(const std::string& name, int pixelSize, const std::string& utf8, TextLine& out,
                           const std::string& folder = {});
    // Closes the fonts that only RenderLine asked for: pictures are drawn once, in many sizes the
    // interface never uses. Those the interface's text uses stay open.
    static void ReleasePictureFonts();
    // Fonts open now, over every folder and size.
    static size_t OpenCount();
};

}  // namespace vt

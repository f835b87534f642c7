#pragma once
// Fonts by name at pixel sizes, loaded from the game's font folder: "Regular" (DejaVu Sans),
// "Bold" (DejaVu Sans Bold) and "CJK" (WenQuanYi Micro Hei, used for Chinese text; emboldened as
// "CJKBold" when it stands in for the bold font).
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace vt {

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
    static std::string FileOf(const std::string& name);
};

}  // namespace vt

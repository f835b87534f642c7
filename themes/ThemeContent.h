#pragma once
// The web host's theme content, drawn by the look: under DIR, "Android/ssf/themeconfig" (the
// catalogue, reversed), "Android/ssf/2021/thumb" (the thumbnail package), "Android/ssf/bg/"
// (each theme's portrait and landscape JPEG) and "Android/ssf/2021/ab/" (each theme's card-face
// package). The same code gives byte-identical files.
#include <string>
#include <vector>

#include "app/ContentFiles.h"
#include "themes/ThemeConfig.h"

namespace vantile {

struct ThemeContentOptions {
    std::string fontsDir;  // DejaVu fonts for the card indices
    int thumbVersion = 1;  // ThemeBgVersion of the catalogue
    int jpegQuality = 88;
};

using ThemeContentResult = ContentResult;

// The catalogue the content describes.
ThemeConfig ThemeCatalogue(int thumbVersion = 1);
ThemeContentResult BuildThemeContent(const std::string& dir, const ThemeContentOptions& options);
// One picture per theme for looking at them: all 52 faces, the back, the thumbnail and both
// backgrounds, written as "<prefix><key>.png"; false when one cannot be written.
bool WriteThemeSheets(const std::string& prefix, const std::string& fontsDir);

}  // namespace vantile

#pragma once
// Contact sheets of the generated pictures, for looking at them outside the game.
#include <string>

#include "engine/resources/Bitmap.h"

namespace vantile::look {

// Every generated picture in a labelled grid, grouped by directory, written as PNG. `only`
// keeps the pictures whose "directory/name" starts with it (all when empty). False, logged,
// when the file cannot be written.
bool RenderGallery(const std::string& pngPath, const std::string& fontsDir, const std::string& only = {});

// A portrait table strip per face set: eight columns of cards at their table size (80 x 118),
// each card 40 units below the one before, drawn at pixelsPerUnit with plain bilinear filtering
// as the renderer would.
bool RenderCardColumns(const std::string& pngPath, const std::string& fontsDir, float pixelsPerUnit);

// The application icon, size x size pixels, written as PNG.
bool RenderAppIcon(const std::string& pngPath, const std::string& fontsDir, int size);

bool SavePng(const vt::Bitmap& bitmap, const std::string& path);

}  // namespace vantile::look

#pragma once
// Writing the web host's content folders (the promotion's and the themes'): each file drawn by
// the look and set in place whole.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "media/look/Canvas.h"
#include "media/look/Text.h"

namespace vantile {

struct ContentResult {
    std::vector<std::string> files;  // written, relative to DIR
    long long bytes = 0;
    std::string error;  // empty on success
};

// Writes DIR/RELATIVE through a side file renamed into place, so a reader never sees half a
// file; false with `result.error` set when nothing or not all could be written.
bool WriteContentFile(const std::filesystem::path& dir, const std::string& relative,
                      const std::vector<uint8_t>& bytes, ContentResult& result);

// A picture of W x H design units at SCALE pixels a unit, drawn by F.
vt::Bitmap DrawContent(float w, float h, float scale, look::TextRenderer& text,
                       const std::function<void(look::Canvas&)>& f);

}  // namespace vantile

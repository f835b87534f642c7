/*
 * Puts bytes on disk as whole files, tallying them in the caller's ContentResult, and draws
 * pictures into new bitmaps.
 */
#include "app/ContentFiles.h"

#include <fstream>
#include <system_error>

namespace vantile {

namespace fs = std::filesystem;

bool WriteContentFile(const fs::path& dir, const std::string& relative, const std::vector<uint8_t>& bytes,
                      ContentResult& result) {
    if (bytes.empty()) {
        result.error = "nothing to write for " + relative;
        return false;
    }
    const fs::path path = dir / relative;
    std::error_code ec;
    // The error code is not read here: if the folder could not be made, the stream below fails to
    // open and the flush check reports it.
    fs::create_directories(path.parent_path(), ec);
    const fs::path side = path.string() + ".part";
    {
        std::ofstream out(side, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            result.error = "cannot write " + path.string();
            return false;
        }
    }
    // The block above has closed the stream by now, so the side file is complete before it takes
    // the final name.
    fs::rename(side, path, ec);
    if (ec) {
        result.error = "cannot write " + path.string() + ": " + ec.message();
        return false;
    }
    result.files.push_back(relative);
    result.bytes += static_cast<long long>(bytes.size());
    return true;
}

vt::Bitmap DrawContent(float w, float h, float scale, look::TextRenderer& text,
                       const std::function<void(look::Canvas&)>& f) {
    // Adding 0.5 rounds to the nearest pixel: 33 units at scale 1.5 make 49.5, so 50 pixels.
    vt::Bitmap bitmap(static_cast<int>(w * scale + 0.5f), static_cast<int>(h * scale + 0.5f));
    look::Canvas c(bitmap, scale, &text);
    f(c);
    return bitmap;
}

}  // namespace vantile

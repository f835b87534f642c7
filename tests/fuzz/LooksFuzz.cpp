// The picture files kept in looks/ (read at every launch instead of drawing again): whatever a
// file holds, it gives the picture it was saved with or is refused (and removed).
#include "media/look/LookCache.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantile;
    fuzz::Quiet();
    const auto dir = fuzz::Scratch();
    // The seeds (vantile_fuzz_seeds) are saved under this key and entry.
    const look::LookCache cache(dir.string(), 42);
    look::SpriteEntry entry;
    entry.directory = "fuzz";
    entry.name = "seed";
    entry.width = 3;
    entry.height = 2;
    entry.pixelsPerUnit = 2;
    fuzz::WriteFile(cache.PathOf(entry), std::string_view(reinterpret_cast<const char*>(data), size));
    vt::Bitmap picture;
    if (cache.Load(entry, picture))
        fuzz::Require(picture.width == entry.PixelWidth() && picture.height == entry.PixelHeight() &&
                          picture.pixels.size() == static_cast<size_t>(picture.width) * picture.height * 4,
                      "a kept picture has its entry's size");
    return 0;
}

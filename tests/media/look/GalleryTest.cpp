#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "media/look/Gallery.h"

namespace vantile::look {
namespace {

std::string FontsDir() { return std::string(VANTILE_TEST_ASSETS) + "/Fonts"; }

// VANTILE_LOOK_OUT keeps the sheets for looking at them; otherwise they go to a temporary folder.
std::filesystem::path OutDir() {
    if (const char* keep = std::getenv("VANTILE_LOOK_OUT")) return keep;
    // A folder of this process's own: test runs side by side must not read each other's sheets.
    const auto dir =
        std::filesystem::temp_directory_path() / ("vantile-gallery-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(LookGallery, WritesSheetsThatLoadBack) {
    struct Case {
        std::string file;
        std::function<bool(const std::string&)> render;
        int width;
    };
    const std::vector<Case> cases = {
        {"look_gallery.png", [](const std::string& p) { return RenderGallery(p, FontsDir()); },
         13 * 200 + 40},
        {"look_columns_1x.png", [](const std::string& p) { return RenderCardColumns(p, FontsDir(), 1); },
         720},
        {"look_columns_15x.png", [](const std::string& p) { return RenderCardColumns(p, FontsDir(), 1.5f); },
         1080},
    };
    for (const Case& c : cases) {
        const std::string path = (OutDir() / c.file).string();
        ASSERT_TRUE(c.render(path)) << c.file;
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_NE(s, nullptr) << c.file;
        EXPECT_EQ(s->w, c.width) << c.file;
        SDL_FreeSurface(s);
        if (!std::getenv("VANTILE_LOOK_OUT")) std::filesystem::remove(path);
    }
    if (!std::getenv("VANTILE_LOOK_OUT")) std::filesystem::remove(OutDir());
}

}  // namespace
}  // namespace vantile::look

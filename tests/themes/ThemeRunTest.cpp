// The game itself against the content server: a first start fetches every theme file in the
// background, the next start fetches nothing, and a chosen theme whose files arrive while the
// game runs replaces the built-in table by itself (shots compared).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <mutex>

#include "app/CommonSetting.h"
#include "tests/support/GameRun.h"
#include "tests/themes/ThemeSupport.h"

using namespace vantile;

namespace {

class ThemeRunTest : public testsupport::GameRun {
protected:
    ThemeRunTest() {
        // Theme files only: the promotion asks the same host for its own list.
        server.SetLogger([this](const std::string& line) {
            if (line.find("/ssf/") != std::string::npos) ++requests;
        });
        EXPECT_TRUE(server.Start(testsupport::BuiltThemeContent()));
    }
    ~ThemeRunTest() override { server.Stop(); }
    std::string Host() const { return "--set WebHost=" + server.Url(); }
    bool Cached(const std::string& path) const {
        return std::filesystem::is_regular_file(store.Dir() + "/" + path);
    }

    ContentServer server;
    std::atomic<int> requests{0};
};

// The colour of a pixel of a screenshot.
std::array<int, 3> PixelAt(const std::string& path, int x, int y) {
    std::array<int, 3> rgb{-1, -1, -1};
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
        rgb = {p[0], p[1], p[2]};
        SDL_FreeSurface(s);
        SDL_FreeSurface(loaded);
    }
    return rgb;
}

TEST_F(ThemeRunTest, AFirstStartFetchesEveryThemeAndTheNextFetchesNothing) {
    auto r = Play("wait 240\n", Host());
    ASSERT_EQ(r.status, 0) << r.out;
    for (const auto& [folder, file] : testsupport::ThemeFiles())
        EXPECT_TRUE(Cached(folder + "/" + file)) << file;
    EXPECT_TRUE(Cached("ThemeConfig"));
    EXPECT_TRUE(Cached("ThemeBgAB2021"));
    EXPECT_EQ(requests, 20);
    r = Play("wait 240\n", Host());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(requests, 20) << "nothing more within 15 days";
}

TEST_F(ThemeRunTest, AChosenThemeReplacesTheBuiltInTableOnceItsFilesArrive) {
    CommonSetting::Instance().ThemeIndex = 3;  // Midnight: a dark night sky
    ASSERT_TRUE(CommonSetting::Instance().Save());
    Keep();
    const std::string before = store.Dir() + "/before.png", after = store.Dir() + "/after.png";
    // The host has lost the theme's files: the table keeps its built-in look.
    server.SetFault("midnight", ContentServer::Fault::NotFound);
    auto r = Play("wait 240\nshot " + before + "\n", Host());
    ASSERT_EQ(r.status, 0) << r.out;
    // They are back: the next start fetches them while the table shows, and the table changes.
    server.SetFault("", ContentServer::Fault::None);
    r = Play("wait 240\nshot " + after + "\n", Host());
    ASSERT_EQ(r.status, 0) << r.out;
    // Low on the table, below the columns: the built-in background, then the theme's.
    const auto a = PixelAt(before, 360, 1000), b = PixelAt(after, 360, 1000);
    ASSERT_NE(a[0], -1);
    ASSERT_NE(b[0], -1);
    EXPECT_GT(std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]), 60)
        << a[0] << "," << a[1] << "," << a[2] << " vs " << b[0] << "," << b[1] << "," << b[2];
    EXPECT_LT(b[0] + b[1] + b[2], 200) << "the night sky is dark";
    // Kept for the next start: the table opens in the theme at once, with nothing fetched.
    const int fetched = requests;
    const std::string next = store.Dir() + "/next.png";
    r = Play("wait 120\nshot " + next + "\n", Host());
    ASSERT_EQ(r.status, 0) << r.out;
    const auto c = PixelAt(next, 360, 1000);
    EXPECT_LT(std::abs(c[0] - b[0]) + std::abs(c[1] - b[1]) + std::abs(c[2] - b[2]), 30);
    EXPECT_EQ(requests, fetched);
}

}  // namespace

#pragma once
// The web host's content as `vantile-cli content build` writes it, built once for the test program
// and removed when it ends, and a fixture serving a copy of it from 127.0.0.1 by the content server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/ContentFiles.h"
#include "app/MoreGameManager.h"
#include "app/PromotionContent.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Headless.h"
#include "themes/ContentServer.h"
#include "themes/ThemeContent.h"

namespace vantile::testsupport {

// A temporary folder named STEM, filled by BUILD with the test fonts; removed at the program's end.
template <class Options>
std::string BuildContent(const char* stem, ContentResult (*build)(const std::string&, const Options&)) {
    namespace fs = std::filesystem;
    static struct Remove {
        std::vector<std::string> dirs;
        ~Remove() {
            std::error_code ec;
            for (const std::string& d : dirs) fs::remove_all(d, ec);
        }
    } remove;
    const std::string d = (fs::temp_directory_path() / (stem + std::to_string(::getpid()))).string();
    Options o;
    o.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
    const ContentResult r = build(d, o);
    EXPECT_TRUE(r.error.empty()) << r.error;
    remove.dirs.push_back(d);
    return d;
}

inline const std::string& BuiltThemeContent() {
    static const std::string dir = BuildContent("vantile-theme-content-", &BuildThemeContent);
    return dir;
}

inline const std::string& BuiltPromotionContent() {
    static const std::string dir = BuildContent("vantile-promo-content-", &BuildPromotionContent);
    return dir;
}

// CONTENT copied to `root` and served, the game's data folder at `data` and the web host set to
// the server; each request line the server logs is kept.
class ContentHostTest : public vt::test::HeadlessTest {
protected:
    explicit ContentHostTest(const std::string& content) {
        namespace fs = std::filesystem;
        root = store.Dir() + "/host";
        data = store.Dir() + "/data";
        fs::create_directories(data);
        fs::copy(content, root, fs::copy_options::recursive);
        MoreGameManager::SetSaveDataPath(data);
        server.SetLogger([this](const std::string& line) {
            std::lock_guard hold(linesLock);
            lines.push_back(line);
        });
        EXPECT_TRUE(server.Start(root));
        AppConfig::Override("WebHost", server.Url());
    }
    ~ContentHostTest() override {
        server.Stop();
        MoreGameManager::SetSaveDataPath("");
        AppConfig::ResetOverrides();
    }

    // The request lines the server logged since the last call ("GET /Android/ssf/... 200 1612").
    std::vector<std::string> TakeRequests() {
        std::lock_guard hold(linesLock);
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }

    TempStore store;
    std::mutex linesLock;
    std::vector<std::string> lines;
    std::string root, data;
    ContentServer server;
};

}  // namespace vantile::testsupport

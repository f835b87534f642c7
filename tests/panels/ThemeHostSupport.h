#pragma once
// The web host's theme content as `vantile-cli content build` writes it, built once for the test
// program and removed when it ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "themes/ThemeContent.h"

namespace vantile::testsupport {

inline const std::string& HostContent() {
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        const std::string d =
            (fs::temp_directory_path() / ("vantile-pickers-" + std::to_string(::getpid()))).string();
        ThemeContentOptions o;
        o.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
        const ThemeContentResult r = BuildThemeContent(d, o);
        EXPECT_TRUE(r.error.empty()) << r.error;
        static struct Remove {
            std::string d;
            ~Remove() {
                std::error_code ec;
                fs::remove_all(d, ec);
            }
        } remove{d};
        return d;
    }();
    return dir;
}

}  // namespace vantile::testsupport

// vantile-cli icon SIZE FILE: the application icon drawn by the game's look, for the desktop
// package (the build draws it at 48, 128 and 256 pixels).
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "media/look/Gallery.h"
#include "tools/Command.h"

namespace vantile::cli {
namespace {

// Checks the two words left once --assets-dir is taken out, resolves the asset folder and passes
// its Fonts subfolder, the output path and the size to the renderer. Status 2 means a wrong call,
// 1 a picture that was not written.
constexpr const char* kSummary = "icon SIZE FILE [--assets-dir DIR]   draw the application icon as a PNG";

int RunIcon(const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    std::string assets;
    if (!TakeOption(args, "--assets-dir", assets) || args.size() != 2) {
        std::fprintf(stderr, "usage: vantile-cli %s\n", kSummary);
        return 2;
    }
    int size = 0;
    const std::string& text = args[0];
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    // from_chars stops at the first character it cannot use, so the end test is what turns away
    // "48px"; empty text and a number too big for int set ec. Both bounds are allowed: 16 and 1024
    // pass.
    if (ec != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
        std::fprintf(stderr, "icon: the size must be a number of pixels from 16 to 1024, not \"%s\"\n",
                     text.c_str());
        return 2;
    }
    assets = vt::Platform::ResolveAssetsDir(assets, nullptr);
    if (!look::RenderAppIcon(args[1], assets + "/Fonts", size)) {
        std::fprintf(stderr, "icon: cannot write %s\n", args[1].c_str());
        return 1;
    }
    return 0;
}

const CommandRegistrar registrar("icon", kSummary, RunIcon);

}  // namespace
}  // namespace vantile::cli

// vantile-cli content build DIR: the web host's theme content; vantile-cli serve DIR: a static
// web host of DIR on 127.0.0.1 until SIGINT or SIGTERM.
#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "app/PromotionContent.h"
#include "engine/platform/Platform.h"
#include "themes/ContentServer.h"
#include "themes/ThemeContent.h"
#include "tools/Command.h"

namespace vantile::cli {
namespace {

int ContentCommand(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string assets, version = "1", promoVersion = "1";
    // The options are taken out before the count is checked, so exactly two words must remain: the
    // subcommand and its target. Version "1" stands for either number that is not given.
    if (!TakeOption(args, "--assets", assets) || !TakeOption(args, "--thumb-version", version) ||
        !TakeOption(args, "--promo-version", promoVersion) || args.size() != 2 ||
        (args[0] != "build" && args[0] != "sheets")) {
        std::fprintf(
            stderr,
            "usage: vantile-cli content build DIR [--assets DIR] [--thumb-version N] [--promo-version N]\n"
            "       vantile-cli content sheets PREFIX [--assets DIR]\n");
        return 2;
    }
    ThemeContentOptions options;
    options.fontsDir = vt::Platform::ResolveAssetsDir(assets, nullptr) + "/Fonts";
    // Here args[1] is a file prefix, while for build it is the output folder. Sheets need only the
    // fonts, so this returns before the versions are read.
    if (args[0] == "sheets") return WriteThemeSheets(args[1], options.fontsDir) ? 0 : 1;
    options.thumbVersion = std::atoi(version.c_str());
    // The themes are built first. An error here ends the command before the promotion content is
    // begun, and an error in either step means no file list is printed.
    ThemeContentResult r = BuildThemeContent(args[1], options);
    if (!r.error.empty()) {
        std::fprintf(stderr, "content: %s\n", r.error.c_str());
        return 1;
    }
    // The promotion list and package sit beside the themes on the same host.
    PromotionContentOptions promotion;
    promotion.fontsDir = options.fontsDir;
    promotion.version = std::atoi(promoVersion.c_str());
    const PromotionContentResult p = BuildPromotionContent(args[1], promotion);
    if (!p.error.empty()) {
        std::fprintf(stderr, "content: %s\n", p.error.c_str());
        return 1;
    }
    // Both results are merged before printing, so the list and the totals cover the whole host: 40
    // theme files and 2 promotion files would be reported as 42.
    r.files.insert(r.files.end(), p.files.begin(), p.files.end());
    r.bytes += p.bytes;
    for (const std::string& f : r.files) std::printf("%s\n", f.c_str());
    std::printf("%zu files, %lld bytes\n", r.files.size(), r.bytes);
    return 0;
}

int ServeCommand(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string port = "0";
    const bool withParent = TakeFlag(args, "--stop-with-parent");
    if (!TakeOption(args, "--port", port) || args.size() != 1) {
        std::fprintf(stderr, "usage: vantile-cli serve DIR [--port N] [--stop-with-parent]\n");
        return 2;
    }
    const int number = std::atoi(port.c_str());
    // atoi gives 0 for text that does not start with a number, so 0 is accepted only when written
    // exactly "0". Thus "abc" becomes 0 and is refused, and 70000 is refused as out of range.
    if (number < 0 || number > 65535 || (number == 0 && port != "0")) {
        std::fprintf(stderr, "serve: %s is not a port\n", port.c_str());
        return 2;
    }
    // The server's threads inherit the mask, so the signals reach only the wait below.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    // The process that started the host may end without a word (killed, crashed): SIGTERM then.
    if (withParent) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may already have ended before the request above took effect, and then no
        // signal would ever come. A process whose parent is now process 1 therefore leaves at
        // once, without serving.
        if (getppid() == 1) return 0;
    }
    ContentServer server;
    if (!server.Start(args[0], number)) return 1;
    std::printf("serving %s on %s\n", args[0].c_str(), server.Url().c_str());
    // Output to a pipe is held back in a buffer, so without this flush a program waiting to read
    // the address would not see it while the server runs.
    std::fflush(stdout);
    int received = 0;
    // Takes a stop signal even if it came before this line, since a blocked signal stays pending.
    // Were the signals not blocked, their default action would end the process before the server
    // is stopped and the count printed.
    sigwait(&stop, &received);
    server.Stop();
    std::printf("stopped after %ld requests\n", server.Requests());
    return 0;
}

const CommandRegistrar content(
    "content",
    "content build DIR [--assets DIR] [--thumb-version N] [--promo-version N] | content sheets PREFIX",
    ContentCommand);
const CommandRegistrar serve(
    "serve", "serve DIR [--port N] [--stop-with-parent]   a static web host of DIR on 127.0.0.1",
    ServeCommand);

}  // namespace
}  // namespace vantile::cli

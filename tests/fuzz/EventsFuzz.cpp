// The analytics event file as vantile-cli events reads it: any bytes in analytics.jsonl are
// printed or skipped line by line, never a crash or a hang.
#include "tests/fuzz/FuzzSupport.h"
#include "tools/Command.h"

namespace vantile::cli {
namespace {
CommandFn& Events() {
    static CommandFn fn;
    return fn;
}
}  // namespace

// The dispatcher's part, for the one command this target runs.
CommandRegistrar::CommandRegistrar(const char* name, const char*, CommandFn fn) {
    if (std::string(name) == "events") Events() = std::move(fn);
}

bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name) continue;
        if (i + 1 == args.size() || args[i + 1].empty()) return false;
        value = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    return true;
}

bool TakeFlag(std::vector<std::string>& args, const std::string& name) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name) continue;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}
}  // namespace vantile::cli

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantile;
    // The printed events and the skip notes are the command's output (scripts/fuzz closes both).
    fuzz::Quiet();
    const auto dir = fuzz::Scratch();
    fuzz::WriteFile(dir / "analytics.jsonl", std::string_view(reinterpret_cast<const char*>(data), size));
    const int status = cli::Events()({"--data-dir", dir.string()});
    fuzz::Require(status == 0, "a readable event file is read (damaged lines skipped)");
    return 0;
}

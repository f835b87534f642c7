// vantile-cli: maintainers' tools. Each subcommand registers itself (see Command.h).
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "tools/Command.h"

namespace vantile::cli {
namespace {
// Subcommands register in a shared table through static CommandRegistrar objects before main runs.
// main then looks up the first argument and passes the rest to that command's function, whose
// result becomes the exit code. Handlers can strip options from their arguments with the Take
// helpers.
struct Entry {
    std::string usage;
    CommandFn fn;
};
// Built on first use, since registrars in other source files may run before this file's statics
// are initialised.
std::map<std::string, Entry>& Commands() {
    static std::map<std::string, Entry> m;
    return m;
}
}  // namespace

CommandRegistrar::CommandRegistrar(const char* name, const char* usage, CommandFn fn) {
    Commands()[name] = {usage, std::move(fn)};
}

// An absent option also returns true, with value untouched; false means its value is missing or
// empty. {"--data-dir", "d", "x"} leaves {"x"}.
bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value) {
    auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end()) return true;
    if (it + 1 == args.end() || (it + 1)->empty()) return false;
    value = *(it + 1);
    args.erase(it, it + 2);
    return true;
}

bool TakeFlag(std::vector<std::string>& args, const std::string& name) {
    auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end()) return false;
    args.erase(it);
    return true;
}

}  // namespace vantile::cli

int main(int argc, char** argv) {
    using namespace vantile::cli;
    // Tools print results on stdout; only errors on stderr.
    vt::Log::SetConsoleLevel(vt::LogLevel::Error);
    // find adds no entry for an unknown name, as operator[] would.
    if (argc < 2 || Commands().find(argv[1]) == Commands().end()) {
        std::fprintf(stderr, "usage: vantile-cli COMMAND [ARGS]\n");
        for (auto& [name, e] : Commands()) std::fprintf(stderr, "  %s\n", e.usage.c_str());
        return 2;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    return Commands()[argv[1]].fn(args);
}

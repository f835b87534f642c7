#pragma once
// vantile-cli subcommands register themselves here; each lives in its own file.
#include <functional>
#include <string>
#include <vector>

namespace vantile::cli {

// Runs with the arguments after the command name; returns the exit status.
using CommandFn = std::function<int(const std::vector<std::string>& args)>;

struct CommandRegistrar {
    CommandRegistrar(const char* name, const char* usage, CommandFn fn);
};

// "--name VALUE" taken out of args into value, which stays as it is when the name is absent.
// False when the name comes without a value or with an empty one, which the commands refuse.
bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value);
bool TakeFlag(std::vector<std::string>& args, const std::string& name);

}  // namespace vantile::cli

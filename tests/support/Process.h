#pragma once
// Runs a command line in a shell, as the tests of the game binary and the tools do.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vt::test {

struct RunResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
};

enum class Errors { Drop, Merge };

inline RunResult RunShell(const std::string& command, Errors errors = Errors::Drop) {
    RunResult r;
    const std::string line = command + (errors == Errors::Merge ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace vt::test

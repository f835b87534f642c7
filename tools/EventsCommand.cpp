// vantile-cli events: the analytics events recorded in a data folder, all or those of one name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AnalyticsLog.h"
#include "tools/Command.h"
#include "tools/StoreReader.h"

namespace vantile::cli {
namespace {

using Json = nlohmann::ordered_json;

// Far deeper than an event (its parameters are one level down); deeper text is damaged, and
// printing it would take a stack frame a level.
constexpr int kMaxDepth = 32;

// "TIME NAME key=value ...": integers as they are, texts quoted as JSON writes them.
bool FormatEvent(const std::string& line, const std::string& only, std::string& out) {
    bool tooDeep = false;
    const auto j = Json::parse(
        line,
        [&tooDeep](int depth, Json::parse_event_t, Json&) {
            // What is refused here is dropped as it is read, so nothing deep is ever built.
            if (depth > kMaxDepth) tooDeep = true;
            return !tooDeep;
        },
        false);
    if (tooDeep || j.is_discarded() || !j.is_object() || !j.contains("time") || !j["time"].is_string() ||
        !j.contains("name") || !j["name"].is_string() || !j.contains("params") || !j["params"].is_object())
        return false;
    const std::string name = j["name"].get<std::string>();
    out.clear();
    if (!only.empty() && name != only) return true;
    out = j["time"].get<std::string>() + " " + name;
    for (const auto& [key, value] : j["params"].items())
        out += " " + key + "=" + value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return true;
}

int EventsCommand(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string dataDir;
    if (!TakeOption(args, "--data-dir", dataDir) || args.size() > 1) {
        std::fprintf(stderr, "usage: vantile-cli events [--data-dir DIR] [NAME]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    if (dataDir.empty()) {
        dataDir = StoreReader::PerUserDataDir();
        if (dataDir.empty()) {
            std::fprintf(stderr, "events: no per-user data folder: neither XDG_DATA_HOME nor HOME is set\n");
            return 1;
        }
    }
    if (!fs::is_directory(dataDir, ec)) {
        std::fprintf(stderr, "events: no data folder %s\n", dataDir.c_str());
        return 1;
    }
    const fs::path path = fs::path(dataDir) / AnalyticsLog::FileName;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        std::fprintf(stderr, "events: no events recorded in %s\n", dataDir.c_str());
        return 0;
    }
    // As the game writes it: only a regular file, never through a link, and never waiting on a
    // named pipe.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const std::string why = fd < 0 && errno == ELOOP ? "a symbolic link"
                                : fd < 0                 ? std::strerror(errno)
                                                         : "not a regular file";
        if (fd >= 0) ::close(fd);
        std::fprintf(stderr, "events: cannot read %s (%s); the game does not write there either\n",
                     path.c_str(), why.c_str());
        return 1;
    }
    const std::string only = args.empty() ? std::string() : args.front();
    std::string pending, text;
    int number = 0;
    auto line = [&](const std::string& l) {
        ++number;
        if (l.empty()) return;
        // A line cut short by a crash, or damaged otherwise, is passed over; the rest still count.
        if (!FormatEvent(l, only, text)) {
            std::fprintf(stderr, "events: line %d of %s is damaged; skipped\n", number, path.c_str());
            return;
        }
        if (!text.empty()) std::printf("%s\n", text.c_str());
    };
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::fprintf(stderr, "events: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
            ::close(fd);
            return 1;
        }
        if (n == 0) break;
        size_t start = 0;
        for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
            if (buffer[i] != '\n') continue;
            pending.append(buffer + start, i - start);
            line(pending);
            pending.clear();
            start = i + 1;
        }
        pending.append(buffer + start, static_cast<size_t>(n) - start);
    }
    ::close(fd);
    if (!pending.empty()) line(pending);
    return 0;
}

const CommandRegistrar kEvents(
    "events", "events [--data-dir DIR] [NAME]   the recorded analytics events, or those named NAME",
    EventsCommand);

}  // namespace
}  // namespace vantile::cli

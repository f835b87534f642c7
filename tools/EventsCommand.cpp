// vantile-cli events: the analytics events recorded in a data folder, all or those of one name.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AnalyticsLog.h"
#include "tools/Command.h"
#include "tools/StoreReader.h"

namespace vantile::cli {
namespace {

// "TIME NAME key=value ...": integers as they are, texts quoted as JSON writes them.
bool FormatEvent(const std::string& line, const std::string& only, std::string& out) {
    const auto j = nlohmann::ordered_json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("time") || !j["time"].is_string() ||
        !j.contains("name") || !j["name"].is_string() || !j.contains("params") || !j["params"].is_object())
        return false;
    const std::string name = j["name"].get<std::string>();
    out.clear();
    if (!only.empty() && name != only) return true;
    out = j["time"].get<std::string>() + " " + name;
    for (const auto& [key, value] : j["params"].items())
        out += " " + key + "=" + value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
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
    if (!fs::exists(path, ec)) {
        std::fprintf(stderr, "events: no events recorded in %s\n", dataDir.c_str());
        return 0;
    }
    std::ifstream in(path, std::ios::binary);
    if (!fs::is_regular_file(path, ec) || !in) {
        std::fprintf(stderr, "events: cannot read %s\n", path.c_str());
        return 1;
    }
    const std::string only = args.empty() ? std::string() : args.front();
    std::string line, text;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        // A line cut short by a crash, or damaged otherwise, is passed over; the rest still count.
        if (!FormatEvent(line, only, text)) {
            std::fprintf(stderr, "events: line %d of %s is damaged; skipped\n", number, path.c_str());
            continue;
        }
        if (!text.empty()) std::printf("%s\n", text.c_str());
    }
    return 0;
}

const CommandRegistrar kEvents(
    "events", "events [--data-dir DIR] [NAME]   the recorded analytics events, or those named NAME",
    EventsCommand);

}  // namespace
}  // namespace vantile::cli

/*
 * A line goes to stderr if it meets the console level, then to the sinks in the order they were
 * added. One shared state holds the level and the sinks, and its lock is held until the last sink
 * returns, so a slow sink delays other threads. LogCapture is itself a sink, added when made and
 * removed by id when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace vt {
namespace {
struct LogState {
    // Background work (file saves, picture checks) logs too; a sink may log again.
    std::recursive_mutex lock;
    LogLevel consoleLevel = LogLevel::Info;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info: ";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    const std::lock_guard<std::recursive_mutex> hold(s.lock);
    if (level >= s.consoleLevel) {
        // A string_view need not end in a null, so the length is passed too.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    if (s.sinks.empty()) return;
    const std::string text(message);
    // A sink may remove itself while we iterate: copy the ids first.
    std::vector<int> ids;
    for (auto& [id, sink] : s.sinks) ids.push_back(id);
    for (int id : ids) {
        auto it = s.sinks.find(id);
        // Looked up again because an earlier sink may have removed this one; a sink added
        // meanwhile misses this line.
        if (it != s.sinks.end()) it->second(level, text);
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    const std::lock_guard<std::recursive_mutex> hold(State().lock);
    State().consoleLevel = level;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    const std::lock_guard<std::recursive_mutex> hold(s.lock);
    // Ids count up and are not reused, so removing one twice does nothing.
    const int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    const std::lock_guard<std::recursive_mutex> hold(State().lock);
    State().sinks.erase(id);
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text, LogLevel atLeast) const {
    for (const auto& l : lines_)
        if (l.level >= atLeast && l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace vt

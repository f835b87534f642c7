#include "app/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "app/DateTime.h"
#include "engine/core/Log.h"

namespace vantile {
namespace {

using Json = nlohmann::ordered_json;

// Text that is not UTF-8 is written with replacement characters rather than dropping the event.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string IsoNow() {
    const DateTime t = DateTime::UtcNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.Year(), t.Month(), t.Day(),
                  t.Hour(), t.Minute(), t.Second(), t.Millisecond());
    return text;
}

}  // namespace

AnalyticsLog::AnalyticsLog(const std::string& path, bool isDebug) : path_(path), isDebug_(isDebug) {}

AnalyticsLog::~AnalyticsLog() {
    if (fd_ >= 0) ::close(fd_);
}

std::string AnalyticsLog::Line(const std::string& isoTime, const std::string& name,
                               const std::string& paramsJson) {
    return "{\"time\":" + Dump(isoTime) + ",\"name\":" + Dump(name) + ",\"params\":" + paramsJson + "}";
}

void AnalyticsLog::Send(const std::string& name) { Write(name, "{}"); }

void AnalyticsLog::Send(const std::string& name, const std::string& param, const std::string& value) {
    Json j = Json::object();
    j[param] = value;
    Write(name, Dump(j));
}

void AnalyticsLog::Send(const std::string& name, const EventParams& params) {
    Json j = Json::object();
    // Sent as 64-bit integers, one per entry in the set's order.
    for (const auto& [key, value] : params) j[key] = static_cast<int64_t>(value);
    Write(name, Dump(j));
}

void AnalyticsLog::Write(const std::string& name, const std::string& paramsJson) {
    if (isDebug_) {
        vt::Log::Info("## analytics " + Dump(name) + " " + paramsJson);
        return;
    }
    std::string line = Line(IsoNow(), name, paramsJson) + "\n";
    if (fd_ < 0 && (failed_ || !OpenFile())) {
        Keep(std::move(line));
        return;
    }
    // One write per line: the kernel has the whole line once it returns, whatever happens next.
    const ssize_t n = ::write(fd_, line.data(), line.size());
    if (n != static_cast<ssize_t>(line.size())) {
        vt::Log::Error("#### analytics: an event could not be written to " + path_ + ": " +
                       (n < 0 ? std::strerror(errno) : "short write") + "; it is kept for this run");
        Keep(std::move(line));
    }
}

bool AnalyticsLog::OpenFile() {
    // Never through a link (it could point anywhere) and never waiting for a reader.
    const int fd = ::open(
        path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    std::string why;
    struct stat st {};
    if (fd < 0) {
        why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    } else if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
    } else {
        fd_ = fd;
        return true;
    }
    if (fd >= 0) ::close(fd);
    // Sending never fails the game, and nothing else is written in its place.
    vt::Log::Error("#### analytics: cannot write " + path_ + " (" + why +
                   "); the events of this run are kept in memory");
    failed_ = true;
    return false;
}

void AnalyticsLog::Keep(std::string line) {
    line.pop_back();
    if (kept_.size() >= kMaxKeptLines) kept_.pop_front();
    kept_.push_back(std::move(line));
}

}  // namespace vantile

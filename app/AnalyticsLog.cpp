#include "app/AnalyticsLog.h"

#include <fcntl.h>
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
    if (failed_) return;
    if (fd_ < 0) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            // Sending never fails the game: the events of this run are only lost, once said.
            vt::Log::Error("#### analytics: cannot open " + path_ + ": " + std::strerror(errno));
            failed_ = true;
            return;
        }
    }
    const std::string line = Line(IsoNow(), name, paramsJson) + "\n";
    // One write per line: the kernel has the whole line once it returns, whatever happens next.
    const ssize_t n = ::write(fd_, line.data(), line.size());
    if (n != static_cast<ssize_t>(line.size()))
        vt::Log::Error("#### analytics: an event could not be written to " + path_ + ": " +
                       (n < 0 ? std::strerror(errno) : "short write"));
}

}  // namespace vantile

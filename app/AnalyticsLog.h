#pragma once
// The analytics backend: each event is one JSON line {"time", "name", "params"} appended to a
// file with a single write on a descriptor kept open, so a crash loses at most the line being
// written. In debug mode nothing is written: the event goes to the log only.
//
// Only a regular file is written, opened without following a link and without waiting (a named
// pipe would stop the game); when there is none to write, the events are kept in memory for the
// run instead, once logged.
#include <deque>
#include <string>

#include "app/PlatformSdk.h"

namespace vantile {

class AnalyticsLog {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    AnalyticsLog(const std::string& path, bool isDebug);
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    void Send(const std::string& name);
    void Send(const std::string& name, const std::string& param, const std::string& value);
    void Send(const std::string& name, const EventParams& params);

    // The line an event is written as, without its newline.
    static std::string Line(const std::string& isoTime, const std::string& name,
                            const std::string& paramsJson);

    // The lines of this run that could not go to the file, oldest first.
    const std::deque<std::string>& KeptLines() const { return kept_; }
    // Far more than a run sends; beyond it the oldest kept lines go.
    static constexpr size_t kMaxKeptLines = 10000;

private:
    void Write(const std::string& name, const std::string& paramsJson);
    bool OpenFile();
    void Keep(std::string line);

    std::string path_;
    bool isDebug_;
    int fd_ = -1;
    bool failed_ = false;
    std::deque<std::string> kept_;
};

}  // namespace vantile

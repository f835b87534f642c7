#pragma once
// The analytics backend: each event is one JSON line {"time", "name", "params"} appended to a
// file with a single write on a descriptor kept open, so a crash loses at most the line being
// written. In debug mode nothing is written: the event goes to the log only.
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

private:
    void Write(const std::string& name, const std::string& paramsJson);

    std::string path_;
    bool isDebug_;
    int fd_ = -1;
    bool failed_ = false;
};

}  // namespace vantile

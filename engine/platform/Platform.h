#pragma once
// What the game asks of the device beyond the screen: where data and assets are kept, the clocks
// (real, or fake in headless runs and tests), and the address opener.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vt {

class Platform {
public:
    static Platform& Instance();
    static void Reset();

    bool headless = false;
    std::string dataDir;    // persistent data folder, ends without a slash
    std::string assetsDir;  // the game's asset folder

    // Data folder from the option, else SDL's per-user preferences folder; created if missing.
    static std::string ResolveDataDir(const std::string& option);
    // The option; else the asset folder next to the executable (a build tree), else the one of
    // the install prefix the executable sits in (PREFIX/bin/vantile: PREFIX/share/vantile/assets).
    static std::string ResolveAssetsDir(const std::string& option, const char* argv0);

    // Seconds since start-up: the real clock, or frames × fixed delta when fake.
    double RealtimeSinceStartup() const;
    void AdvanceFakeRealtime(double seconds) { fakeRealtime_ += seconds; }
    void SetFakeRealtime(bool on) { useFakeRealtime_ = on; }

    // The device's current time as microseconds since the Unix epoch (UTC), and the device's
    // local-time offset from UTC at that moment in seconds. Both fakeable.
    int64_t NowUnixMicros() const;
    int LocalOffsetSeconds(int64_t unixMicros) const;
    void SetFakeNow(int64_t unixMicros) {
        fakeNow_ = unixMicros;
        useFakeNow_ = true;
        fakeNowRuns_ = false;
    }
    // A fake now that runs on from there: with the frames when the realtime is fake (headless),
    // else with the real clock ("--clock" in a window).
    void StartClockAt(int64_t unixMicros);
    void AdvanceFakeNow(int64_t micros) { fakeNow_ += micros; }
    void SetFakeLocalOffset(int seconds) {
        fakeZone_ = [seconds](int64_t) { return seconds; };
    }
    // A zone whose offset (seconds east of UTC) depends on the UTC instant, in Unix seconds.
    void SetFakeZone(std::function<int(int64_t unixSeconds)> zone) { fakeZone_ = std::move(zone); }
    void ClearFakeTime() {
        useFakeNow_ = false;
        fakeZone_ = nullptr;
    }
    bool FakeNow() const { return useFakeNow_; }

    // Opens a web, store or mail address with the desktop's opener; headless runs only log it.
    bool OpenUrl(const std::string& url);
    const std::vector<std::string>& OpenedUrls() const { return opened_; }

    // The system clipboard's text (SDL's); a headless run keeps its own.
    void SetClipboardText(const std::string& text);
    std::string ClipboardText() const;

    // The desktop's preferred locales, most preferred first (e.g. "fr_CA").
    std::vector<std::string> PreferredLocales() const;

private:
    std::string clipboard_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    bool useFakeRealtime_ = false;
    double fakeRealtime_ = 0;
    bool useFakeNow_ = false;
    int64_t fakeNow_ = 0;
    std::function<int(int64_t)> fakeZone_;
    bool fakeNowRuns_ = false;
    std::chrono::steady_clock::time_point fakeNowSet_;
    std::vector<std::string> opened_;
};

}  // namespace vt

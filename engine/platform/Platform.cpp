/*
 * Answers the game's questions to the device through SDL, the file system and the system clocks.
 * Each fake clock or zone setting is looked at first, and the real source is used only without it.
 * Clipboard and address calls stay inside the process when headless. The two folder resolvers are
 * static and only return a path; storing it is the caller's job.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Singletons.h"

namespace vt {
namespace {
std::unique_ptr<Platform>& Slot() {
    static std::unique_ptr<Platform> s;
    return s;
}
}  // namespace

// Created on first use. After Reset the next call builds a fresh object with default settings, so
// references kept from before are dangling.
Platform& Platform::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<Platform>();
        Singletons::Track(&Platform::Reset);
    }
    return *Slot();
}

void Platform::Reset() { Slot().reset(); }

// Trailing slashes are cut, but a lone "/" stays: "/data//" gives "/data". A folder that cannot be
// created is logged and its path returned all the same.
std::string Platform::ResolveDataDir(const std::string& option) {
    std::string dir = option;
    if (dir.empty()) {
        if (char* p = SDL_GetPrefPath("Vantile", "Vantile")) {
            dir = p;
            SDL_free(p);
        } else {
            dir = ".";
        }
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("cannot create the data folder " + dir + ": " + ec.message());
    return dir;
}

std::string Platform::ResolveAssetsDir(const std::string& option, const char* argv0) {
    if (!option.empty()) return option;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Used when the link cannot be read. The error_code overloads keep a missing path from
    // throwing.
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    const fs::path beside = exe.parent_path() / "assets";
    const fs::path installed = exe.parent_path().parent_path() / "share" / "vantile" / "assets";
    // The installed folder is chosen only when it exists and the one beside the executable does
    // not; with neither, the path beside it is returned.
    if (!fs::is_directory(beside, ec) && fs::is_directory(installed, ec)) return installed.string();
    return beside.string();
}

double Platform::RealtimeSinceStartup() const {
    if (useFakeRealtime_) return fakeRealtime_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Platform::StartClockAt(int64_t unixMicros) {
    SetFakeNow(unixMicros);
    // Must follow SetFakeNow, which clears this flag.
    fakeNowRuns_ = true;
    fakeNowSet_ = std::chrono::steady_clock::now();
}

int64_t Platform::NowUnixMicros() const {
    if (useFakeNow_) {
        // A fixed now, or one under fake realtime, moves only through AdvanceFakeNow.
        if (!fakeNowRuns_ || useFakeRealtime_) return fakeNow_;
        // Measured on the steady clock, so changes to the system time do not matter: set at
        // 1000000 and asked 2.5 seconds later, it gives 3500000.
        return fakeNow_ + std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - fakeNowSet_)
                              .count();
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int Platform::LocalOffsetSeconds(int64_t unixMicros) const {
    // A fake zone applies even when the time itself is real.
    if (fakeZone_) return fakeZone_(unixMicros / 1000000);
    const std::time_t t = static_cast<std::time_t>(unixMicros / 1000000);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

void Platform::SetClipboardText(const std::string& text) {
    clipboard_ = text;
    // Without SDL video the text is kept only in `clipboard_`, which ClipboardText reads under the
    // same condition.
    if (headless || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning(std::string("cannot copy: ") + SDL_GetError());
}

std::string Platform::ClipboardText() const {
    if (headless || !SDL_WasInit(SDL_INIT_VIDEO)) return clipboard_;
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

bool Platform::OpenUrl(const std::string& url) {
    // Recorded before the attempt, so OpenedUrls also lists addresses that failed to open.
    opened_.push_back(url);
    if (headless) {
        Log::Info("open address (headless, not opened): " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::vector<std::string> Platform::PreferredLocales() const {
    std::vector<std::string> out;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // The list ends at an entry with a null language. The country may be null too, which gives
        // "fr" instead of "fr_CA".
        for (SDL_Locale* l = list; l->language; ++l)
            out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
        SDL_free(list);
    }
    return out;
}

}  // namespace vt

// The themes' costs, with the content `content build` draws, served on 127.0.0.1. Goals: one
// theme's card package loaded and the 52 faces on the table swapped in under 30 ms on one core;
// a frame while the downloader runs under 0.05 ms of main-thread work. The whole download of
// every theme is measured and reported with its bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "app/AppConfig.h"
#include "app/CommonSetting.h"
#include "app/LoadPage.h"
#include "app/MoreGameManager.h"
#include "bench/TableRig.h"
#include "engine/Engine.h"
#include "engine/net/WebClient.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"
#include "table/TableServices.h"
#include "themes/ContentServer.h"
#include "themes/ThemeContent.h"
#include "themes/ThemeManager.h"
#include "themes/ThemeServices.h"

namespace {

using namespace vantile;
namespace fs = std::filesystem;

// The lambda initialises a static, so the themes are drawn once per process, on the first call,
// and each later Host serves the same folder. The process id in the name keeps two runs at the
// same time from writing over each other.
const std::string& Content() {
    static const std::string dir = [] {
        const std::string d =
            (fs::temp_directory_path() / ("vantile-bench-themes-" + std::to_string(::getpid()))).string();
        ThemeContentOptions o;
        o.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
        BuildThemeContent(d, o);
        return d;
    }();
    return dir;
}

// Ties a local content server to an empty download folder for as long as the object lives. It has
// to exist before a ThemeManager is initialised, because the constructor sets the save path and
// the WebHost override, both process-wide; the destructor puts them back and deletes the folder.
struct Host {
    Host() {
        data = (fs::temp_directory_path() / ("vantile-bench-data-" + std::to_string(::getpid()))).string();
        fs::remove_all(data);
        fs::create_directories(data);
        MoreGameManager::SetSaveDataPath(data);
        server.SetLogger([](const std::string&) {});
        server.Start(Content());
        AppConfig::Override("WebHost", server.Url());
    }
    ~Host() {
        server.Stop();
        MoreGameManager::SetSaveDataPath("");
        AppConfig::ResetOverrides();
        fs::remove_all(data);
    }
    // Empties the folder but leaves it in place, so the next manager finds no downloaded files and
    // has to fetch them again.
    void Forget() {
        fs::remove_all(data);
        fs::create_directories(data);
    }
    std::string data;
    ContentServer server;
};

// Steps the engine until the config has arrived, the thumbnails are done with their cache file on
// disk, and each theme's progress is 1, then waits for the pending saves. The loop is bounded:
// 100000 steps with 100 microseconds of sleep each end it after 10 seconds or more, complete or
// not.
void Finish(ThemeManager& themes, vt::Engine& engine) {
    for (int i = 0; i < 100000; ++i) {
        engine.Step();
        const ThemeConfig* config = themes.CurrenConfig();
        bool all = config && !themes.ThumbnailDownloading() &&
                   MoreGameManager::ExistFile(ThemeManager::ThumbCacheFile);
        if (config)
            for (const ThemeItem& item : config->ThemeItemList) all = all && themes.ThemeProgress(item) == 1;
        if (all) break;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    themes.FinishSaves();
}

// Takes the pointer by reference and nulls it, so a call with no manager, as on a first pass, does
// nothing. Saves and web requests are ended before the node is destroyed, and the instance is
// reset last so that Create can be called again.
void Drop(ThemeManager*& themes) {
    if (!themes) return;
    themes->FinishSaves();
    vt::WebClient::Instance().Shutdown();
    vt::Node::DestroyImmediate(themes->GetNode());
    ThemeManager::ResetInstance();
    themes = nullptr;
}

void BM_LoadThemePackageAndSwapFaces(benchmark::State& state) {
    bench::TableRig rig;
    Host host;
    InstallThemeServices();
    ThemeManager* themes = &ThemeManager::Create();
    themes->Init();
    Finish(*themes, *rig.engine);
    rig.DealAndWait(1);
    int theme = 0;
    for (auto _ : state) {
        // Runs 1, 2, 3, 4, 5, 0 and round again, so no pass reloads the theme that the previous
        // one left on the table.
        theme = (theme + 1) % 6;
        CommonSetting::Instance().ThemeIndex = theme;
        themes->ResetCardPackage();
        themes->UnloadCardPackage();
        themes->InitCardPackage(theme);
        rig.table->RefreshCardFace();
    }
    int themed = 0;
    for (const auto& column : rig.table->DealCardsTotalList)
        for (PokerCard* card : column) {
            const auto& sprite = card->CardBgSprite->GetSprite();
            // Adds 1 for a picture whose name has no underscore. A built-in name such as
            // standard_heart12 has one and adds 0, so the counter shows how many cards carry a
            // theme's picture.
            themed += sprite && sprite->name.find('_') == std::string::npos;
        }
    state.counters["themed_cards"] = themed;
    CommonSetting::Instance().ThemeIndex = -1;
    Drop(themes);
    LoadPage::StartUpServices().themeManager = nullptr;
}
BENCHMARK(BM_LoadThemePackageAndSwapFaces)->Unit(benchmark::kMillisecond);

void BM_DownloadEveryTheme(benchmark::State& state) {
    bench::TableRig rig;
    Host host;
    ThemeManager* themes = nullptr;
    long long bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Drop(themes);
        host.Forget();
        vt::Prefs::Instance().DeleteAll();
        // The server's count runs on across passes, so the difference gives the bytes of one pass;
        // the counter reports the last.
        const long long before = host.server.BytesSent();
        state.ResumeTiming();
        themes = &ThemeManager::Create();
        themes->Init();
        Finish(*themes, *rig.engine);
        bytes = host.server.BytesSent() - before;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    // Worked out from the config, not counted: six themes would give 6 * 3 + 2 = 20. It needs the
    // last manager, hence the Drop only afterwards.
    state.counters["files"] = static_cast<double>(themes->CurrenConfig()->ThemeItemList.size() * 3 + 2);
    Drop(themes);
}
BENCHMARK(BM_DownloadEveryTheme)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of the main thread (every component's update and the web client's poll) with the
// downloader busy: saves and checks run on their own threads, as in a windowed run.
void BM_FrameWhileDownloading(benchmark::State& state) {
    bench::TableRig rig;
    Host host;
    const bool headless = vt::Platform::Instance().headless;
    vt::Platform::Instance().headless = false;
    ThemeManager* themes = nullptr;
    long frames = 0, busy = 0, since = 0;
    for (auto _ : state) {
        // A manager that has just started can look as idle as a finished one, so more than five
        // frames must pass before idleness counts as the end and a new download begins,
        // unmeasured.
        if (!themes || (since > 5 && !themes->Downloading() && themes->DownloadList().empty() &&
                        themes->CurrenConfig() && vt::WebClient::Instance().PendingCount() == 0)) {
            state.PauseTiming();
            Drop(themes);
            host.Forget();
            vt::Prefs::Instance().DeleteAll();
            themes = &ThemeManager::Create();
            themes->Init();
            since = 0;
            state.ResumeTiming();
        }
        rig.engine->Step();
        ++frames;
        ++since;
        busy += themes->Downloading();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["downloading"] = static_cast<double>(busy);
    Drop(themes);
    // The platform object is shared by the whole process, so the saved value is put back for later
    // benchmarks, after the manager has been dropped.
    vt::Platform::Instance().headless = headless;
}
BENCHMARK(BM_FrameWhileDownloading)->Unit(benchmark::kMicrosecond);

}  // namespace

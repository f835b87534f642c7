#include "main/GameMain.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/AlertPanel.h"
#include "app/AppConfig.h"
#include "app/LoadPage.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "main/MainScene.h"
#include "table/MoveScript.h"
#include "table/NewGamePage.h"
#include "table/rules/Notation.h"

namespace vantile {
namespace {

// The exit status of a run whose --moves were not all played, as for a script line that fails.
constexpr int kMovesNotPlayed = 3;

bool ParseSize(const std::string& s, int& w, int& h) {
    return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

void Usage() {
    std::fprintf(stderr,
                 "usage: vantile [--headless] [--frames N] [--screenshot FILE] [--size WxH] [--landscape] [--deal N]\n"
                 "               [--moves \"26 3a ah...\" [--quickplay]]\n"
                 "               [--data-dir DIR] [--assets-dir DIR] [--gallery FILE] [--set NAME=VALUE]\n");
}

}  // namespace

bool ParseGameOptions(int argc, char** argv, GameOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) return nullptr;
            return argv[++i];
        };
        const char* v = nullptr;
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--landscape") {
            o.landscape = true;
            continue;
        }
        if (arg == "--quickplay") {
            o.quickPlay = true;
            continue;
        }
        if (arg != "--frames" && arg != "--screenshot" && arg != "--size" && arg != "--data-dir" &&
            arg != "--assets-dir" && arg != "--gallery" && arg != "--set" && arg != "--deal" &&
            arg != "--moves") {
            std::fprintf(stderr, "vantile: unknown option %s\n", arg.c_str());
            Usage();
            return false;
        }
        if (!(v = value())) {
            std::fprintf(stderr, "vantile: %s needs a value\n", arg.c_str());
            Usage();
            return false;
        }
        if (arg == "--frames") {
            char* end = nullptr;
            const long n = std::strtol(v, &end, 10);
            if (*end || n < 0 || n > 100000000) {
                std::fprintf(stderr, "vantile: --frames takes a frame count\n");
                Usage();
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (arg == "--screenshot") {
            o.screenshot = v;
        } else if (arg == "--size") {
            if (!ParseSize(v, o.width, o.height)) {
                std::fprintf(stderr, "vantile: --size takes WIDTHxHEIGHT in pixels, e.g. 720x1280\n");
                Usage();
                return false;
            }
        } else if (arg == "--data-dir") {
            o.dataDir = v;
        } else if (arg == "--assets-dir") {
            o.assetsDir = v;
        } else if (arg == "--gallery") {
            o.gallery = v;
            o.headless = true;
        } else if (arg == "--set") {
            o.settings.push_back(v);
        } else if (arg == "--deal") {
            // Any 32-bit deal number: negative numbers are valid seeds too.
            char* end = nullptr;
            errno = 0;
            const long long n = std::strtoll(v, &end, 10);
            if (*v == '\0' || *end || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) {
                std::fprintf(stderr, "vantile: --deal takes a deal number\n");
                return false;
            }
            o.deal = static_cast<int>(n);
            o.dealGiven = true;
        } else if (arg == "--moves") {
            std::string why;
            if (!vantile::rules::ParseNotationMoves(v, &why)) {
                std::fprintf(stderr, "vantile: --moves: %s\n", why.c_str());
                return false;
            }
            o.moves = v;
        }
    }
    if (!o.moves.empty() && !o.dealGiven) {
        std::fprintf(stderr, "vantile: --moves needs --deal N, the deal they are played on\n");
        Usage();
        return false;
    }
    return true;
}

int RunGame(const GameOptions& o, const char* argv0) {
    for (const auto& s : o.settings) {
        const size_t eq = s.find('=');
        if (eq == std::string::npos || !AppConfig::Override(s.substr(0, eq), s.substr(eq + 1))) {
            std::fprintf(stderr, "vantile: unknown or malformed setting %s\n", s.c_str());
            return 2;
        }
    }
    // Headless runs never touch a sound card.
    if (o.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    vt::EngineOptions eo;
    eo.headless = o.headless;
    if (o.width > 0) {
        eo.width = o.width;
        eo.height = o.height;
    } else if (!o.headless) {
        // A phone-shaped window that fits a laptop screen.
        eo.width = 450;
        eo.height = 800;
    }
    if (o.landscape && o.width == 0) std::swap(eo.width, eo.height);
    eo.assetsDir = vt::Platform::ResolveAssetsDir(o.assetsDir, argv0);
    eo.dataDir = o.dataDir.empty() ? vt::Platform::ResolveDataDir("") : o.dataDir;
    vt::Engine engine(eo);
    if (!engine.Start()) return 1;
    vt::Prefs::Open(vt::Platform::Instance().dataDir + "/prefs");
    vt::Audio::Instance().Open();

    if (!o.gallery.empty()) return WriteGallery(o.gallery, eo.assetsDir) ? 0 : 1;

    RegisterGameContent(engine.GetWorld().Scenes());
    if (o.dealGiven) NewGamePage::RequestDealAtStart(o.deal);
    vt::Weak<MoveScript> script;
    if (!o.moves.empty()) {
        vt::Node* player = vt::Node::Create("MoveScript");
        engine.GetWorld().Scenes().DontDestroyOnLoad(player);
        script = player->AddComponent<MoveScript>();
        script->Play(*rules::ParseNotationMoves(o.moves), o.deal, o.quickPlay);
        // A refused move ends the run: what follows it was written for a table that is not there.
        engine.AddFrameSystem([&engine, script](float, float) {
            if (script && script->Refused()) engine.RequestQuit();
        });
    }
    engine.GetWorld().Scenes().Load(LoadPage::SceneName);
    int status = engine.Run(o.frames);
    if (script && (script->Refused() || !script->Finished())) {
        vt::Log::Error(script->Refused()
                           ? "the moves stopped: " + script->Message()
                           : "the run ended after " + std::to_string(script->Played()) + " of " +
                                 std::to_string(script->MoveCount()) + " moves");
        if (status == 0) status = kMovesNotPlayed;
    }
    // Start-up work still holding pictures or fonts goes while the engine is alive.
    LoadPage::StartUpJobs().clear();
    if (!o.screenshot.empty() && !engine.Screenshot(o.screenshot)) return 1;
    vt::Audio::Instance().Close();
    return status;
}

}  // namespace vantile

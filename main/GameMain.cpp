/*
 * Turns the command line into a GameOptions record and runs the game from it, from start-up to the
 * exit status. ParseGameOptions checks the values and the options that exclude or need each other;
 * RunGame relies on those checks and unpacks the move list without asking again. RunGame applies
 * settings and language first, then picks the screen, the folders and the clock, starts the
 * engine, opens the stores and loads the first scene. A script, a list of moves or the player then
 * drives the game, and the quit path reports moves left unplayed and records left unsaved. The
 * order of these steps matters, since later ones read what earlier ones set.
 */
#include "main/GameMain.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>
#include <utility>

#include "app/AlertPanel.h"
#include "app/AppConfig.h"
#include "app/LoadPage.h"
#include "device/AppGameHelper.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "localisation/DeviceLanguage.h"
#include "main/DeviceClock.h"
#include "main/MainScene.h"
#include "main/ScriptRunner.h"
#include "panels/DebugTools.h"
#include "results/WinAnimation.h"
#include "rules/Notation.h"
#include "rules/TextFields.h"
#include "table/MoveScript.h"
#include "table/TableAccess.h"

namespace vantile {
namespace {

// The exit status of a run whose --moves were not all played, as for a script line that fails.
constexpr int kMovesNotPlayed = 3;

// A count written in decimal digits only, no sign, no spaces, no overflow.
bool ReadCount(std::string_view s, long long limit, long long& out) {
    // Eighteen digits stay below 10^18, which a long long holds, so the sum below cannot overflow
    // and the limit can be tested once at the end. `out` is written even when the answer is false.
    if (s.empty() || s.size() > 18) return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return out <= limit;
}

// Splits at the first "x": "720x1280" gives 720 and 1280, while "720x1280x2" fails because the
// second part holds something other than digits. Both sides must lie from 64 to kMaxScreenSide,
// and w and h keep their old values on failure.
bool ParseSize(std::string_view s, int& w, int& h) {
    const size_t x = s.find('x');
    long long a = 0, b = 0;
    if (x == std::string_view::npos || !ReadCount(s.substr(0, x), kMaxScreenSide, a) ||
        !ReadCount(s.substr(x + 1), kMaxScreenSide, b) || a < 64 || b < 64)
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// Fills `lines` with the checked script, from standard input when the name is "-". The file is
// opened in binary, so carriage returns reach the parser, which strips them itself.
bool ReadScript(const std::string& file, std::vector<ScriptLine>& lines, std::string& error) {
    if (file == "-") return ScriptRunner::Parse(std::cin, lines, error);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + file;
        return false;
    }
    return ScriptRunner::Parse(in, lines, error);
}

void Usage() {
    std::fprintf(
        stderr,
        "usage: vantile [--headless] [--frames N] [--screenshot FILE] [--size WxH] [--landscape] [--deal N]\n"
        "               [--moves \"26 3a ah...\" [--quickplay]] [--script FILE|-]\n"
        "               [--clock 2024-03-15T23:30:00+02:00] [--seed N] [--win-show K]\n"
        "               [--data-dir DIR] [--assets-dir DIR] [--gallery FILE] [--set NAME=VALUE]\n"
        "               [--debug] [--lang NAME]\n");
}

}  // namespace

// Flags are handled first and leave the loop early; the options that take a value share one check
// and one fetch, then a chain stores each. Options may come in any order, because the rules
// between them are tested after the loop. On false, `o` may already hold the options read before
// the bad one.
bool ParseGameOptions(int argc, char** argv, GameOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as an
        // option. It is taken whatever it looks like: "--frames --headless" fails as a bad frame
        // count.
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
        if (arg == "--debug") {
            o.debug = true;
            continue;
        }
        // An option with a value must stand both in this list and in the chain below. Testing the
        // name before fetching the value lets a misspelt last option be reported as unknown, not
        // as lacking a value.
        if (arg != "--frames" && arg != "--screenshot" && arg != "--size" && arg != "--data-dir" &&
            arg != "--assets-dir" && arg != "--gallery" && arg != "--set" && arg != "--deal" &&
            arg != "--moves" && arg != "--script" && arg != "--clock" && arg != "--seed" &&
            arg != "--win-show" && arg != "--lang") {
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
            long long n = 0;
            // The limit of a hundred million fits an int, so the cast below loses nothing. Zero is
            // accepted and differs from the default of -1, which means the option was not given.
            if (!ReadCount(v, 100000000, n)) {
                std::fprintf(stderr, "vantile: --frames takes a frame count\n");
                Usage();
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (arg == "--screenshot") {
            o.screenshot = v;
        } else if (arg == "--size") {
            if (!ParseSize(v, o.width, o.height)) {
                std::fprintf(stderr,
                             "vantile: --size takes WIDTHxHEIGHT in pixels from 64 to %d, e.g. 720x1280\n",
                             kMaxScreenSide);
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
            // Only collected here; RunGame splits and applies the settings in the order given, so
            // a bad one ends the run there with status 2.
            o.settings.push_back(v);
        } else if (arg == "--deal") {
            // Any 32-bit deal number: negative numbers are valid seeds too.
            char* end = nullptr;
            // strtoll reports overflow only through errno and never clears it, so an old ERANGE
            // must be wiped first. The empty text needs its own test below, since there `end`
            // points at the terminator just as it does after a good number.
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
            // The parsed moves are dropped and only the text is kept. RunGame parses the same text
            // again and unpacks the result unchecked, which holds only because a bad list is
            // refused here.
            if (!vantile::rules::ParseNotationMoves(v, &why)) {
                std::fprintf(stderr, "vantile: --moves: %s\n", why.c_str());
                return false;
            }
            o.moves = v;
        } else if (arg == "--script") {
            o.script = v;
            o.headless = true;
        } else if (arg == "--clock") {
            DeviceClock clock;
            std::string why;
            if (!ParseDeviceClock(v, clock, why)) {
                std::fprintf(stderr, "vantile: --clock: %s\n", why.c_str());
                return false;
            }
            o.clockGiven = true;
            o.clockMicros = clock.unixMicros;
            o.clockOffset = clock.offsetSeconds;
        } else if (arg == "--seed") {
            long long n = 0;
            // The limit is the largest 32-bit value, so 4294967295 passes, 4294967296 is refused
            // and the cast below keeps every digit.
            if (!ReadCount(v, UINT32_MAX, n)) {
                std::fprintf(stderr, "vantile: --seed takes a number from 0 to %u\n", UINT32_MAX);
                return false;
            }
            o.seedGiven = true;
            o.seed = static_cast<uint32_t>(n);
        } else if (arg == "--win-show") {
            long long n = 0;
            if (!ReadCount(v, kWinAnimationCount - 1, n)) {
                std::fprintf(stderr, "vantile: --win-show takes a show number from 0 to %d\n",
                             kWinAnimationCount - 1);
                return false;
            }
            o.winShow = static_cast<int>(n);
        } else if (arg == "--lang") {
            // The name or locale is turned into the game's own language name here, so RunGame gets
            // one it can set directly.
            const std::optional<std::string> name = DebugTools::LanguageFor(v);
            if (!name) {
                std::string names;
                for (const DebugTools::Language& l : DebugTools::Languages())
                    names += (names.empty() ? "" : ", ") + std::string(l.name);
                std::fprintf(
                    stderr,
                    "vantile: --lang %s: not a language of the game; it takes %s, or a locale such as "
                    "ru, de, zh_CN or zh_TW\n",
                    rules::text::Excerpt(v).c_str(), names.c_str());
                return false;
            }
            o.language = *name;
        }
    }
    // A frame count of 0 or more shows that --frames was given, since its default is -1. Script
    // and moves are thus never both present, so in RunGame a script's status cannot be mixed up
    // with that of a move list.
    if (!o.script.empty() && (o.frames >= 0 || !o.moves.empty() || !o.gallery.empty())) {
        std::fprintf(stderr,
                     "vantile: --script says itself how many frames run and what is played; "
                     "it takes no --frames, --moves or --gallery\n");
        Usage();
        return false;
    }
    // The flag is asked instead of the number, because 0 is a valid deal and also the default.
    if (!o.moves.empty() && !o.dealGiven) {
        std::fprintf(stderr, "vantile: --moves needs --deal N, the deal they are played on\n");
        Usage();
        return false;
    }
    return true;
}

// Returns 0 for a sound run, 2 for a bad setting, ScriptRunner::kLineFailed for a script that
// cannot be read or fails, kMovesNotPlayed for moves left over, and 1 for other failures; without
// one of these, the engine's own status stands.
int RunGame(const GameOptions& o, const char* argv0) {
    for (const auto& s : o.settings) {
        // The first "=" splits the text, so a value may hold more of them: "A=b=c" sets A to
        // "b=c". `why` starts with the reason for a text without any "=", where Override is not
        // reached.
        const size_t eq = s.find('=');
        std::string why = "a setting is given as NAME=VALUE";
        if (eq == std::string::npos || !AppConfig::Override(s.substr(0, eq), s.substr(eq + 1), &why)) {
            std::fprintf(stderr, "vantile: --set %s: %s\n", rules::text::Excerpt(s).c_str(), why.c_str());
            return 2;
        }
    }
    if (o.debug) DebugTools::Enable();
    // Before any text is looked up: the run starts in that language, as on such a device.
    if (!o.language.empty()) DeviceLanguage::SetLanguage(o.language);
    // The whole script is read and checked before the engine exists, so a mistake in its last line
    // ends the run before anything is opened or played.
    std::vector<ScriptLine> script;
    if (!o.script.empty()) {
        std::string error;
        if (!ReadScript(o.script, script, error)) {
            vt::Log::Error(error);
            return ScriptRunner::kLineFailed;
        }
    }
    // Headless runs never touch a sound card.
    if (o.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    vt::EngineOptions eo;
    eo.headless = o.headless;
    // A headless run is stepped, not watched: answers from the network land in the frame that
    // asked, so a script gives the same frames on a busy machine as on an idle one.
    eo.awaitNetwork = o.headless;
    // A size from the command line holds in either mode. A headless run without one keeps the
    // defaults of EngineOptions, as neither branch touches them.
    if (o.width > 0) {
        eo.width = o.width;
        eo.height = o.height;
    } else if (!o.headless) {
        // A phone-shaped window that fits a laptop screen.
        eo.width = 450;
        eo.height = 800;
    }
    // Only a default shape is turned: the window's 450x800 becomes 800x450, while "--size 720x1280
    // --landscape" stays 720x1280.
    if (o.landscape && o.width == 0) std::swap(eo.width, eo.height);
    eo.assetsDir = vt::Platform::ResolveAssetsDir(o.assetsDir, argv0);
    {
        // The overload with an error code does not throw; a folder that cannot be examined counts
        // as missing.
        std::error_code ec;
        if (!std::filesystem::is_directory(eo.assetsDir + "/Fonts", ec)) {
            vt::Log::Error("the game's assets are missing: no folder " + eo.assetsDir +
                           "/Fonts (give the asset folder with --assets-dir)");
            return 1;
        }
    }
    eo.dataDir = o.dataDir.empty() ? vt::Platform::ResolveDataDir("") : o.dataDir;
    // A window of a size given on the command line is that size; otherwise where it was left.
    eo.keepWindow = !o.headless && o.width <= 0;
    vt::Engine engine(eo);
    // Seed, win show and clock are set before Start and before the scenes load, so start-up work
    // already draws from the given seed and sees the given moment.
    if (o.seedGiven) vt::Random::Seed(o.seed);
    SetNextWinShow(o.winShow);
    if (o.clockGiven) SetDeviceClock({o.clockMicros, o.clockOffset});
    if (!engine.Start()) return 1;
    vt::Prefs::Open(vt::Platform::Instance().dataDir + "/prefs");
    // The device's default preferences (the consent answer) stand beside the store on desktop.
    AndroidPackageManager::OpenDefaultPreferences(
        vt::Platform::Instance().dataDir + "/" +
        AndroidPackageManager::DefaultPreferencesFileName(AppConfig::PackageId(), "app.vantile.cards"));
    vt::Audio::Instance().Open();

    // The gallery draws its pictures without any scene, so the run ends here, before game content
    // is registered.
    if (!o.gallery.empty()) return WriteGallery(o.gallery, eo.assetsDir) ? 0 : 1;

    // This must come before the load page is asked for below, because it registers that scene, and
    // after the platform is set up, because it reads the headless flag and the folders from it.
    RegisterGameContent(engine.GetWorld().Scenes());
    if (o.dealGiven) TableAccess::RequestDealAtStart(o.deal);
    // Stays empty without --moves, which is why each later use tests it first.
    vt::Weak<MoveScript> moveScript;
    if (!o.moves.empty()) {
        vt::Node* player = vt::Node::Create("MoveScript");
        // The node is made before the first scene loads and has to outlive that load and the
        // change to the table.
        engine.GetWorld().Scenes().DontDestroyOnLoad(player);
        moveScript = player->AddComponent<MoveScript>();
        moveScript->Play(*rules::ParseNotationMoves(o.moves), o.deal, o.quickPlay);
        // A refused move ends the run: what follows it was written for a table that is not there.
        engine.AddFrameSystem([&engine, moveScript](float, float) {
            if (moveScript && moveScript->Refused()) engine.RequestQuit();
        });
    }
    engine.GetWorld().Scenes().Load(LoadPage::SceneName);
    int status = 0;
    if (!o.script.empty()) {
        ScriptRunner runner(engine);
        std::string error;
        // A failed line does not return at once: the error is kept until the engine has gone
        // through its quit path, and only then logged and turned into the status.
        const bool done = runner.Run(script, error);
        // The quit path runs either way, so what was played is stored as a player's quit would.
        status = engine.Run(0);
        if (!done) {
            vt::Log::Error(error);
            status = ScriptRunner::kLineFailed;
        }
    } else {
        status = engine.Run(o.frames);
    }
    // Two endings count as unplayed: the table refused a move, or the run stopped first, for
    // example when --frames ran out after 3 of 10 moves.
    if (moveScript && (moveScript->Refused() || !moveScript->Finished())) {
        vt::Log::Error(moveScript->Refused()
                           ? "the moves stopped: " + moveScript->Message()
                           : "the run ended after " + std::to_string(moveScript->Played()) + " of " +
                                 std::to_string(moveScript->MoveCount()) + " moves");
        // An engine failure keeps its own status; the moves only change a run that was otherwise
        // sound.
        if (status == 0) status = kMovesNotPlayed;
    }
    // Start-up work still holding pictures or fonts goes while the engine is alive.
    LoadPage::StartUpJobs().clear();
    // The quit saved the store; what is still unsaved now could not be written (a read-only or
    // full disk, a file where the data folder should be), and the run says so.
    if (!vt::Prefs::Instance().Save()) {
        vt::Log::Error("the records could not be saved on quitting");
        status = 1;
    }
    // Taken after the run, so it shows the state play ended in. A picture that cannot be written
    // gives 1 whatever the status was.
    if (!o.screenshot.empty() && !engine.Screenshot(o.screenshot)) return 1;
    vt::Audio::Instance().Close();
    return status;
}

}  // namespace vantile

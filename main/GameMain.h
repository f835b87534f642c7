#pragma once
// Start-up of the desktop game: options, the engine, the data folder and the scenes.
#include <cstdint>
#include <string>
#include <vector>

namespace vantile {

struct GameOptions {
    bool headless = false;
    int frames = -1;
    std::string screenshot;
    int width = 0, height = 0;  // 0: default for the mode
    std::string dataDir;
    std::string assetsDir;
    std::string gallery;                // write the sprite gallery PNG and stop
    std::vector<std::string> settings;  // --set NAME=VALUE
    bool landscape = false;             // start with a landscape screen
    bool dealGiven = false;             // --deal N: deal N once the table is shown
    int deal = 0;
    std::string moves;        // --moves "...": played on that deal as a player would
    bool quickPlay = false;   // --quickplay: safe cards go up by themselves while they play
    std::string script;       // --script FILE ("-": standard input): scripted headless play
    bool clockGiven = false;  // --clock: the device's clock and zone start there
    int64_t clockMicros = 0;
    int clockOffset = 0;
    bool seedGiven = false;  // --seed N: the run's random generator starts from N
    uint32_t seed = 0;
    int winShow = -1;      // --win-show K: the next win plays show K (0-14), not a random one
    bool debug = false;    // --debug: the testers' tools, analytics to the log, test ads
    std::string language;  // --lang NAME: the run's language, as the device's would pick it
};

// The largest screen side --size takes: every phone and tablet screen (the largest is 2732 px)
// and a 4K display fit, while one frame of the software renderer stays at 64 MB.
inline constexpr int kMaxScreenSide = 4096;

// Parses argv; false (with a message on stderr) on a bad option.
bool ParseGameOptions(int argc, char** argv, GameOptions& out);
int RunGame(const GameOptions& options, const char* argv0);

}  // namespace vantile

#pragma once
// A whole replay on a table of its own: a headless engine, the main scene's table with nothing
// stored, the deal, and the moves played through the pointer by a MoveScript. What the table
// looks like at the end comes back as card values. Used by "vantile-cli replay" and the
// benchmarks.
#include <string>
#include <vector>

#include "app/GameState.h"
#include "rules/Notation.h"
#include "rules/Position.h"

namespace vantile {

struct ReplayOptions {
    bool quickPlay = false;  // safe cards go up by themselves
    bool landscape = false;
    bool leftHand = false;
    std::string assetsDir;  // the language files; none when empty
};

struct ReplayOutcome {
    bool started = false;   // the headless engine came up
    bool finished = false;  // every move was played or refused, and the table came to rest
    bool refused = false;
    std::string message;  // the refused move and why, or why the replay did not finish
    int played = 0;
    rules::Position table;
    GameState state = GameState::LevelClear;
    int score = 0;
    int steps = 0;
};

ReplayOutcome ReplayOnHeadlessTable(int dealNumber, std::vector<rules::NotationMove> moves,
                                    const ReplayOptions& options);

}  // namespace vantile

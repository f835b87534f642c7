#include "table/HeadlessReplay.h"

#include <utility>

#include "app/GameData.h"
#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "table/MoveScript.h"
#include "table/NewGamePage.h"
#include "table/TableRig.h"

namespace vantile {
namespace {

// Frames a replay may take: far more than the longest game needs, so that only a table that
// never comes to rest runs into them.
constexpr int kFramesPerMove = 600;
constexpr int kFramesForDeal = 600;

}  // namespace

ReplayOutcome ReplayOnHeadlessTable(int dealNumber, std::vector<rules::NotationMove> moves,
                                    const ReplayOptions& options) {
    ReplayOutcome outcome;
    TableRigOptions rigOptions;
    rigOptions.width = options.landscape ? 1280 : 720;
    rigOptions.height = options.landscape ? 720 : 1280;
    rigOptions.leftHand = options.leftHand;
    rigOptions.assetsDir = options.assetsDir;
    TableRig rig(rigOptions);
    if (!rig.Started()) {
        outcome.message = "the headless engine did not start";
        return outcome;
    }
    outcome.started = true;
    vt::Engine& engine = *rig.engine;
    NewGamePage* table = rig.table;
    table->StartChosenGame(dealNumber);

    auto* script = vt::Node::Create("MoveScript")->AddComponent<MoveScript>();
    const int limit = kFramesForDeal + kFramesPerMove * (static_cast<int>(moves.size()) + 1);
    script->Play(std::move(moves), dealNumber, options.quickPlay);
    for (int frame = 0; frame < limit && !script->Finished(); ++frame) engine.Step();
    // Whatever the last move set going ends before the table is read.
    for (int frame = 0; frame < kFramesPerMove && !table->AtRest(); ++frame) engine.Step();

    outcome.finished = script->Finished() && table->AtRest();
    outcome.refused = script->Refused();
    outcome.message = outcome.refused     ? script->Message()
                      : !outcome.finished ? std::string("the table did not come to rest")
                                          : std::string();
    outcome.played = script->Played();
    outcome.table = table->Model().Position();
    const GameData& game = GameData::Instance();
    outcome.state = game.state;
    outcome.score = game.score;
    outcome.steps = game.steps;
    return outcome;
}

}  // namespace vantile

#include "table/HeadlessReplay.h"

#include <utility>

#include "app/AppGameRoot.h"
#include "app/BackKeyManager.h"
#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "device/PhoneScreenChange.h"
#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "table/MoveScript.h"
#include "table/NewGamePage.h"
#include "table/TableScene.h"

namespace vantile {
namespace {

// Frames a replay may take: far more than the longest game needs, so that only a table that
// never comes to rest runs into them.
constexpr int kFramesPerMove = 600;
constexpr int kFramesForDeal = 600;
constexpr int kFramesToLayOut = 30;

}  // namespace

ReplayOutcome ReplayOnHeadlessTable(int dealNumber, std::vector<rules::NotationMove> moves,
                                    const ReplayOptions& options) {
    ReplayOutcome outcome;
    vt::EngineOptions engineOptions;
    engineOptions.headless = true;
    engineOptions.width = options.landscape ? 1280 : 720;
    engineOptions.height = options.landscape ? 720 : 1280;
    engineOptions.assetsDir = options.assetsDir;
    vt::Engine engine(engineOptions);
    if (!engine.Start()) {
        outcome.message = "the headless engine did not start";
        return outcome;
    }
    outcome.started = true;
    engine.GetWorld().Scenes().Register("Replay", [](vt::Scene&) {});
    engine.GetWorld().Scenes().Load("Replay");
    PhoneScreenChange::ResetStatics();
    AppGameRoot::Create();
    BackKeyManager::Init();
    vt::Node::Create("PhoneScreenChange")->AddComponent<PhoneScreenChange>();
    RegisterTableTemplates();
    // A returning player's table.
    PlayerData::Instance().NotFirstGame = true;
    CommonSetting::Instance().LeftHand = options.leftHand;
    NewGamePage* table = BuildTableScene();
    engine.Step(kFramesToLayOut);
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
    outcome.table = table->TablePosition();
    const GameData& game = GameData::Instance();
    outcome.state = game.state;
    outcome.score = game.score;
    outcome.steps = game.steps;
    PhoneScreenChange::ResetStatics();
    return outcome;
}

}  // namespace vantile

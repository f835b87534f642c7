// vantile-cli replay N MOVES...: deals N on a headless table and plays the moves through the
// pointer, as a player would, then prints the table.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppGameRoot.h"
#include "app/BackKeyManager.h"
#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "device/PhoneScreenChange.h"
#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "table/MoveScript.h"
#include "table/NewGamePage.h"
#include "table/TableScene.h"
#include "table/rules/Notation.h"
#include "tools/Command.h"
#include "tools/TableText.h"

namespace vantile::cli {
namespace {

constexpr const char* kSummary =
    "replay N MOVES... [--quickplay] [--landscape] [--left-hand]   play moves on deal N";
// Frames a replay may take: far more than the longest game needs, so that only a table that
// never comes to rest runs into it.
constexpr int kFramesPerMove = 600;
constexpr int kFramesForDeal = 600;

int Usage(const char* why) {
    if (why) std::fprintf(stderr, "replay: %s\n", why);
    std::fprintf(stderr,
                 "usage: vantile-cli replay N MOVES... [--quickplay] [--landscape] [--left-hand]\n"
                 "  deals N and plays the moves by pressing, dragging and letting go, as a player\n"
                 "  would: columns 1-8, free cells a-d, foundations h (\"3a\", \"ah\", \"26\");\n"
                 "  \"v\" and a hexadecimal card count after a move between columns (\"26v4\").\n"
                 "  Safe cards go up by themselves only with --quickplay. Prints the table, its\n"
                 "  free cells and foundations, state, score and steps; stops with status 1 at\n"
                 "  the first move the table refuses.\n");
    return 2;
}

std::optional<std::int32_t> ParseDealNumber(const std::string& text) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int RunReplay(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    const bool quickPlay = TakeFlag(args, "--quickplay");
    const bool landscape = TakeFlag(args, "--landscape");
    const bool leftHand = TakeFlag(args, "--left-hand");
    if (args.empty()) return Usage(nullptr);
    const auto deal = ParseDealNumber(args[0]);
    if (!deal) return Usage("N must be a whole number from -2147483648 to 2147483647");
    std::string text;
    for (size_t i = 1; i < args.size(); ++i) text += args[i] + " ";
    std::string why;
    auto moves = rules::ParseNotationMoves(text, &why);
    if (!moves) return Usage(why.c_str());

    vt::EngineOptions options;
    options.headless = true;
    options.width = landscape ? 1280 : 720;
    options.height = landscape ? 720 : 1280;
    // The language files sit beside the tools, as beside the game.
    options.assetsDir = vt::Platform::ResolveAssetsDir("", nullptr);
    vt::Engine engine(options);
    if (!engine.Start()) {
        std::fprintf(stderr, "replay: the headless engine did not start\n");
        return 1;
    }
    engine.GetWorld().Scenes().Register("Replay", [](vt::Scene&) {});
    engine.GetWorld().Scenes().Load("Replay");
    PhoneScreenChange::ResetStatics();
    AppGameRoot::Create();
    BackKeyManager::Init();
    vt::Node::Create("PhoneScreenChange")->AddComponent<PhoneScreenChange>();
    RegisterTableTemplates();
    // A returning player's table, with nothing stored: the store lives in memory only.
    PlayerData::Instance().NotFirstGame = true;
    CommonSetting::Instance().LeftHand = leftHand;
    NewGamePage* table = BuildTableScene();
    engine.Step(30);
    table->StartChosenGame(*deal);

    auto* script = vt::Node::Create("MoveScript")->AddComponent<MoveScript>();
    script->Play(std::move(*moves), *deal, quickPlay);
    const int limit = kFramesForDeal + kFramesPerMove * (script->MoveCount() + 1);
    for (int frame = 0; frame < limit && !script->Finished(); ++frame) engine.Step();
    // Whatever the last move set going ends before the table is read.
    for (int frame = 0; frame < kFramesPerMove && !table->AtRest(); ++frame) engine.Step();

    const GameData& game = GameData::Instance();
    const std::string result = TableText(table->TablePosition(), game.state, game.score, game.steps);
    std::fwrite(result.data(), 1, result.size(), stdout);
    std::fflush(stdout);
    if (!script->Finished()) {
        std::fprintf(stderr, "replay: the table did not come to rest\n");
        return 1;
    }
    if (script->Refused()) {
        std::fprintf(stderr, "replay: %s\n", script->Message().c_str());
        return 1;
    }
    return 0;
}

const CommandRegistrar registrar("replay", kSummary, RunReplay);

}  // namespace
}  // namespace vantile::cli

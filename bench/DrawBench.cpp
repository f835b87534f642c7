// A dealt table with the game's own pictures, drawn with the software renderer at 720 x 1280:
// a full frame, and the frame after the clock ticks (only what changed is drawn again). Goal:
// idle with the clock running under 1 % of a core, one tick a second.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/AppGameRoot.h"
#include "app/BackKeyManager.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "device/PhoneScreenChange.h"
#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "media/look/LookGenerator.h"
#include "table/NewGamePage.h"
#include "table/TableScene.h"

namespace {

using namespace vantile;

struct DrawnTable {
    std::unique_ptr<vt::Engine> engine;
    NewGamePage* table = nullptr;
    DrawnTable() {
        vt::EngineOptions o;
        o.headless = true;
        o.assetsDir = VANTILE_TEST_ASSETS;
        engine = std::make_unique<vt::Engine>(o);
        engine->Start();
        engine->GetWorld().Scenes().Register("Bench", [](vt::Scene&) {});
        engine->GetWorld().Scenes().Load("Bench");
        // The pictures first: the table takes its sprites when it is built.
        look::LookGenerator::Options art;
        art.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
        art.filter = look::LookGenerator::InUseFilter(0, 0);
        look::LookGenerator(std::move(art)).BuildAll();
        PhoneScreenChange::ResetStatics();
        AppGameRoot::Create();
        BackKeyManager::Init();
        vt::Node::Create("PhoneScreenChange")->AddComponent<PhoneScreenChange>();
        RegisterTableTemplates();
        PlayerData::Instance().NotFirstGame = true;
        table = BuildTableScene();
        engine->Step(30);
        table->StartChosenGame(1);
        for (int i = 0; i < 600 && GameData::Instance().state != GameState::Playing; ++i) engine->Step();
        engine->Step(120);
        engine->Render();
    }
    ~DrawnTable() {
        engine.reset();
        PhoneScreenChange::ResetStatics();
        vt::SpriteRegistry::Instance().Clear();
    }
};

void BM_FullTableFrameSoftware(benchmark::State& state) {
    DrawnTable t;
    for (auto _ : state) {
        t.engine->GetRenderer()->Invalidate();
        t.engine->Render();
    }
    const auto& stats = t.engine->GetRenderer()->Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["pixels"] = static_cast<double>(stats.redrawnPixels);
}
BENCHMARK(BM_FullTableFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_ClockTickFrameSoftware(benchmark::State& state) {
    DrawnTable t;
    int second = 0;
    for (auto _ : state) {
        char clock[16];
        std::snprintf(clock, sizeof clock, "00:%02d", ++second % 60);
        t.table->View().clockValueNumber->SetText(clock);
        t.engine->Render();
    }
    const auto& stats = t.engine->GetRenderer()->Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["pixels"] = static_cast<double>(stats.redrawnPixels);
}
BENCHMARK(BM_ClockTickFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

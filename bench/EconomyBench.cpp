// A frame of the reward flight: every coin of "Effect/CoinEffect" in the air and both balance
// counters counting. Goal: under 0.05 ms per frame (the update; the draw is timed apart).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/ui/UiKit.h"
#include "economy/Counters.h"
#include "economy/Economy.h"
#include "economy/Flights.h"
#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"

namespace {

struct Flight {
    std::unique_ptr<vt::Engine> engine;
    vantile::UserCoinElement* coins = nullptr;
    vantile::MagicElement* charges = nullptr;
    Flight() {
        vt::EngineOptions o;
        o.headless = true;
        o.assetsDir = VANTILE_TEST_ASSETS;
        engine = std::make_unique<vt::Engine>(o);
        engine->Start();
        engine->GetWorld().Scenes().Register("B", [](vt::Scene&) {});
        engine->GetWorld().Scenes().Load("B");
        vantile::RegisterEconomyContent();
        vt::Node* panel = vantile::ui::MakePanelRoot("RewardPanel", 800);
        coins = vantile::MakeUserCoin(panel, {-227, 540});
        charges = vantile::MakeMagicCounter(panel, {258, 540});
        vt::Node* effect = vt::Templates::Instantiate(vantile::CoinEffect::TemplatePath, panel);
        // A flight long enough that every coin stays in the air while the frames are timed.
        effect->GetComponent<vantile::CoinEffect>()->StartMove({0, 0}, coins->GetIconPosition(), 1e6f,
                                                               nullptr);
        engine->Step(60);
    }
};

void BM_FrameCoinFlightAndCounters(benchmark::State& state) {
    Flight f;
    for (auto _ : state) {
        // Far from their balances, so both count (and redraw their numbers) every frame.
        f.coins->currentCoin = f.coins->targetCoin + 5000000;
        f.charges->currentCoin = f.charges->targetCoin + 3;
        f.engine->Frame(1.f / 60.f);
    }
    state.counters["coins"] = vantile::CoinEffect::CoinCount;
}
BENCHMARK(BM_FrameCoinFlightAndCounters)->Unit(benchmark::kMicrosecond);

// The same frame drawn by the headless software renderer, for scale.
void BM_DrawCoinFlightAndCounters(benchmark::State& state) {
    Flight f;
    f.engine->Render();
    for (auto _ : state) {
        f.coins->currentCoin = f.coins->targetCoin + 5000000;
        f.charges->currentCoin = f.charges->targetCoin + 3;
        f.engine->Frame(1.f / 60.f);
        f.engine->Render();
    }
}
BENCHMARK(BM_DrawCoinFlightAndCounters)->Unit(benchmark::kMicrosecond);

}  // namespace

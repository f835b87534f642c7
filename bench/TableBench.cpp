// The table's own costs on a headless engine with the main scene built. Goals: a new deck, its
// shuffle and the deal's 52 flights set up in under 0.2 ms, with the old cards let go first; a
// frame of the table while the 52 cards fly in under 0.05 ms.
#include <benchmark/benchmark.h>

#include "app/GameData.h"
#include "bench/TableRig.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "table/NewGamePage.h"

namespace {

using namespace vantile;

constexpr float kFrame = 1.f / 60;

using bench::TableRig;

void BM_InitCardsAndDealSetUp(benchmark::State& state) {
    TableRig rig;
    GameData::Instance().RandomNumber = 1;
    for (auto _ : state) {
        state.PauseTiming();
        rig.Clear();
        state.ResumeTiming();
        rig.table->InitCards();
        rig.table->DealCards();
        benchmark::DoNotOptimize(rig.table->dealCardTime);
    }
    state.counters["flights"] = static_cast<double>(vt::TweenManager::Instance().ActiveCount());
}
BENCHMARK(BM_InitCardsAndDealSetUp)->Unit(benchmark::kMicrosecond);

// The whole of a new deal over a dealt table: the old cards let go (their nodes and components
// leave the world), then the new deck and its flights set up.
void BM_ClearAndDealSetUp(benchmark::State& state) {
    TableRig rig;
    GameData::Instance().RandomNumber = 1;
    vt::World& world = rig.engine->GetWorld();
    for (auto _ : state) {
        state.PauseTiming();
        rig.Clear();
        rig.table->InitCards();
        rig.table->DealCards();
        rig.engine->Step();
        state.ResumeTiming();
        rig.table->ClearLists();
        world.FlushDestroyed();
        rig.table->InitCards();
        rig.table->DealCards();
        benchmark::DoNotOptimize(rig.table->dealCardTime);
    }
}
BENCHMARK(BM_ClearAndDealSetUp)->Unit(benchmark::kMicrosecond);

// The component updates (the table and its cards), the flights and the end of the frame, while
// the deal runs; a new deal is started, unmeasured, whenever the last one is about to end.
void BM_TableFrameWhileCardsFly(benchmark::State& state) {
    TableRig rig;
    vt::World& world = rig.engine->GetWorld();
    auto& tweens = vt::TweenManager::Instance();
    double now = 0;
    auto frame = [&] {
        now += kFrame;
        world.BeginFrame(kFrame, now);
        world.RunUpdates();
        tweens.Update(world.GetTime().deltaTime, kFrame);
        world.EndFrame();
    };
    auto restart = [&] {
        rig.table->StartChosenGame(1);
        frame();  // the deal's set-up
    };
    restart();
    for (auto _ : state) {
        if (rig.table->dealCardTime < 3 * kFrame) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        frame();
    }
    state.counters["flying"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TableFrameWhileCardsFly)->Unit(benchmark::kMicrosecond);

// The engine's whole frame without drawing (input, layout of the canvases, pointer events,
// updates, tweens, end of frame) while the cards fly.
void BM_EngineFrameWhileCardsFly(benchmark::State& state) {
    TableRig rig;
    rig.table->StartChosenGame(1);
    rig.engine->Step();
    for (auto _ : state) {
        if (rig.table->dealCardTime < 3 * kFrame) {
            state.PauseTiming();
            rig.table->StartChosenGame(1);
            rig.engine->Step();
            state.ResumeTiming();
        }
        rig.engine->Step();
    }
}
BENCHMARK(BM_EngineFrameWhileCardsFly)->Unit(benchmark::kMicrosecond);

}  // namespace

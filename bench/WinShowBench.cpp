// A frame of each win show while its cards move: the component updates (the show, the cards'
// pulses, the waterfall's slides), the tweens and the end of the frame. Goal: under 0.1 ms for
// the worst show. The show is started again, unmeasured, when it leaves its busy stretch.
#include <benchmark/benchmark.h>

#include "bench/TableRig.h"
#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "results/WinAnimation.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"
#include "table/TableAccess.h"

namespace {

using namespace vantile;

constexpr float kFrame = 1.f / 60;

// Per show, the stretch (seconds from its start) in which most or all of its cards move.
struct Busy {
    float from, to;
};
constexpr Busy kBusy[kWinAnimationCount] = {{4.8f, 5.9f}, {0.5f, 4.4f}, {0.5f, 7.9f}, {4.2f, 6.7f},
                                            {2.7f, 5.5f}, {0.5f, 7.9f}, {6.1f, 9.0f}, {2.5f, 7.5f},
                                            {2.5f, 7.5f}, {1.2f, 6.3f}, {3.5f, 7.5f}, {1.3f, 4.2f},
                                            {3.7f, 7.1f}, {3.5f, 6.9f}, {3.3f, 10.3f}};

void BM_WinShowFrame(benchmark::State& state) {
    const int r = static_cast<int>(state.range(0));
    bench::TableRig rig;
    NewGamePage* table = rig.table;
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
    BaseWinAnimation* show = nullptr;
    auto restart = [&] {
        if (show) show->DestroyAll();
        rig.Clear();
        for (int f = 0; f < 4; ++f) {
            for (int n = 1; n <= 13; ++n) {
                PokerCard* card = table->MakeCard(table->View().CollectAreaStorageTransforms[f],
                                                  static_cast<rules::Suit>(f), n);
                card->SetCardColumn(rules::FoundationPlace(f));
                card->SetPosition(table->EndPositionGet(f));
                table->CollectionCardsTotalList[f].push_back(card);
            }
        }
        SetNextWinShow(r);
        show = StartWinAnimation(*TableAccess::Current(), [] {});
        while (show->Elapsed() < kBusy[r].from) frame();
    };
    restart();
    size_t moving = 0;
    for (auto _ : state) {
        if (show->Elapsed() > kBusy[r].to || show->effectEnd) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        frame();
        moving = std::max(moving, tweens.ActiveCount());
    }
    state.counters["tweens"] = static_cast<double>(moving);
    state.SetLabel(std::to_string(r));
}
BENCHMARK(BM_WinShowFrame)->DenseRange(0, kWinAnimationCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

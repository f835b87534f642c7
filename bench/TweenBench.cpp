// The tween manager's per-frame cost with a table's worth of running card moves. Goal: at most
// 0.05 ms per frame for 200 moving nodes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"

namespace {

struct Table {
    vt::World world;
    std::vector<vt::Node*> cards;
    explicit Table(int count) {
        world.Scenes().Register("Main", [](vt::Scene&) {});
        world.Scenes().Load("Main");
        vt::TweenManager::Instance().Reset();
        // Cards sit a few levels deep, as on the table: canvas, play area, column.
        vt::Node* canvas = vt::Node::Create("Canvas");
        canvas->SetSizeDelta({720, 1280});
        vt::Node* area = vt::Node::Create("PlayArea", canvas);
        area->SetStretch();
        std::vector<vt::Node*> columns;
        for (int c = 0; c < 8; ++c) {
            vt::Node* column = vt::Node::Create("Column", area);
            column->SetAnchoredPosition({-315.f + 90.f * c, 400});
            columns.push_back(column);
        }
        for (int i = 0; i < count; ++i) cards.push_back(vt::Node::Create("Card", columns[i % 8]));
    }
    ~Table() { vt::TweenManager::Instance().Reset(); }
};

void BM_Update200Moves(benchmark::State& state) {
    Table table(200);
    auto& tweens = vt::TweenManager::Instance();
    for (size_t i = 0; i < table.cards.size(); ++i) {
        // Endless yoyo flights, so every frame moves every card.
        vt::DoLocalMove(table.cards[i], {float(i % 50) * 3, -float(i) * 2}, 0.15f)
            .SetLoops(-1, vt::LoopType::Yoyo)
            .SetUnscaled()
            .OnComplete([] {});
    }
    for (auto _ : state) tweens.Update(1.f / 60, 1.f / 60);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_Update200Moves)->Unit(benchmark::kMicrosecond);

// Starting a deal's worth of flights and landing them all: creation, one frame, completion.
void BM_Start52FlightsAndComplete(benchmark::State& state) {
    Table table(52);
    auto& tweens = vt::TweenManager::Instance();
    int landed = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < table.cards.size(); ++i) {
            vt::DoLocalMove(table.cards[i], {0, -40.f * float(i % 7)}, 0.15f)
                .SetDelay(0.01f * float(i))
                .SetUnscaled()
                .OnComplete([&landed] { ++landed; });
        }
        tweens.Update(1.f / 60, 1.f / 60);
        tweens.KillAll(true);
    }
    benchmark::DoNotOptimize(landed);
}
BENCHMARK(BM_Start52FlightsAndComplete)->Unit(benchmark::kMicrosecond);

// 52 cards each running a curved path, as in the win shows.
void BM_Update52Paths(benchmark::State& state) {
    Table table(52);
    auto& tweens = vt::TweenManager::Instance();
    std::vector<vt::Vec2> spiral;
    for (int k = 0; k < 26; ++k) {
        const float r = 100 * std::pow(1.07f, float(k));
        const float a = vt::kPi / 180 * 40 * float(k);
        spiral.push_back({r * std::sin(a), r * std::cos(a)});
    }
    for (auto* card : table.cards)
        vt::DoLocalPath(card, spiral, 4, {vt::SplineType::CatmullRom}).SetLoops(-1).SetUnscaled();
    for (auto _ : state) tweens.Update(1.f / 60, 1.f / 60);
}
BENCHMARK(BM_Update52Paths)->Unit(benchmark::kMicrosecond);

}  // namespace

// Playing moves on the table. Goals: from a release to the decided move (the containers changed,
// the flights started, the move recorded and the move search and the solved test run) under
// 0.05 ms; the solved-position test on a full table under 5 us; a 100-move game replayed through
// the pointer on a headless table of its own, as "vantile-cli replay" does, under 1 s.
#include <benchmark/benchmark.h>

#include "bench/TableRig.h"

#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "engine/Engine.h"
#include "engine/tween/TweenManager.h"
#include "rules/Collect.h"
#include "rules/Deal.h"
#include "rules/Notation.h"
#include "table/HeadlessReplay.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"

namespace {

using namespace vantile;

// A winning line of deal 1 in 105 moves (the last three are left over: the table finishes the
// solved position itself).
constexpr const char* kDealOneLine =
    "6a 6b 6h 6h bh 5b 52 8c 8d 82 d7 1d 12 8h 15 b7 1b 1h 5h 61 d6 8d b8 86 78v2 7b 71 c1 7c 7h "
    "3h dh 5h 6d 6h 4h dh 6d 6h 23 26v1 47 24 64 26v1 25 2h 8h d8 86 78v2 7h 37v2 bh 4b 4h 3d 3h "
    "bh 4b 42 1h 31 31 35 3h 43v1 4h 6h bh 7b 7h 57v1 d7 53 5h 6d 6h 76v1 7h 17v1 1h 1h 2h 4h 1h "
    "24v1 2h 2h ah ch 5h bh dh 6h 7h 3h 3h 8h 8h 4h 12v1 1h 3h 2h";

struct DealtTable : bench::TableRig {
    DealtTable() {
        CommonSetting::Instance().QuickPlay = false;
        DealAndWait(1);
        engine->Step(30);
    }
};

// Deal 1's 6 of spades picked up and dragged onto the first free cell, then let go: the drop is
// found, the card goes into the cell and starts its flight, the move is recorded, searched and
// tested for a solved game. Unmeasured, the move is taken back and the flight ended.
void BM_ReleaseToDecidedMove(benchmark::State& state) {
    DealtTable rig;
    NewGamePage& table = *rig.table;
    PokerCard* six = table.DealCardsTotalList[0].back();
    const vt::Vec3 cell = table.View().cardTempbgground[0]->LocalPosition();
    auto& tweens = vt::TweenManager::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        six->OnSeclected();
        six->SetCurrentPosition(cell);
        six->PlayerDrag = true;
        state.ResumeTiming();
        table.OnPlayerRelease(six);
        state.PauseTiming();
        if (table.Model().Records().size() != 1) state.SkipWithError("the drop was not taken");
        table.Model().Undo();
        tweens.KillAll(true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReleaseToDecidedMove)->Unit(benchmark::kMicrosecond);

// The table's solved test after a move: the position read from the 52 cards, and the test.
void BM_TableCheckCanAutoCollect_FullTable(benchmark::State& state) {
    DealtTable rig;
    for (auto _ : state) benchmark::DoNotOptimize(rig.table->CheckCanAutoCollect());
}
BENCHMARK(BM_TableCheckCanAutoCollect_FullTable);

// The test alone on the same table, and on a solved full table that it takes apart card by card.
void BM_RulesCheckCanAutoCollect_FullTable(benchmark::State& state) {
    const rules::Position dealt = rules::DealPosition(1);
    for (auto _ : state) benchmark::DoNotOptimize(rules::CheckCanAutoCollect(dealt));
}
BENCHMARK(BM_RulesCheckCanAutoCollect_FullTable);

void BM_RulesCheckCanAutoCollect_SolvedTable(benchmark::State& state) {
    rules::Position solved;
    for (int k = rules::kDeckSize - 1; k >= 0; --k)
        solved.Columns[k % 8].push_back(rules::Card(static_cast<rules::Suit>(k % 4), k / 4 + 1));
    if (!rules::CheckCanAutoCollect(solved)) state.SkipWithError("the table is not solved");
    for (auto _ : state) benchmark::DoNotOptimize(rules::CheckCanAutoCollect(solved));
}
BENCHMARK(BM_RulesCheckCanAutoCollect_SolvedTable);

// The whole replay: an engine and a table of its own, the deal, 102 moves pressed, dragged and
// dropped, each after the table comes to rest, and the table finishing itself.
void BM_ReplayHundredMoveGame(benchmark::State& state) {
    const auto moves = rules::ParseNotationMoves(kDealOneLine);
    ReplayOptions options;
    options.assetsDir = VANTILE_TEST_ASSETS;
    for (auto _ : state) {
        const ReplayOutcome outcome = ReplayOnHeadlessTable(1, *moves, options);
        if (outcome.refused || outcome.state != GameState::Win)
            state.SkipWithError(outcome.message.empty() ? "not won" : outcome.message.c_str());
        state.counters["moves"] = outcome.played;
    }
}
BENCHMARK(BM_ReplayHundredMoveGame)->Unit(benchmark::kMillisecond);

}  // namespace

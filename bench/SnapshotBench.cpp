// The game in progress on a headless table with the main scene built. Goals: the snapshot of a
// table in play written and the store flushed to disk in under 2 ms (GameDataSave, as a pause
// takes it); the table's full move search on a table of 52 cards in under 5 µs.
// VANTILE_BENCH_DIR puts the store on another disk than the temporary folder.
#include <benchmark/benchmark.h>

#include "bench/TableRig.h"

#include <cstdlib>
#include <filesystem>

#include "app/GameData.h"
#include "engine/prefs/Prefs.h"
#include "table/NewGamePage.h"

namespace {

using namespace vantile;

// A table with deal n in play, its store in a folder of its own (VANTILE_BENCH_DIR picks the
// disk), open before the table is built.
struct PlayingTable {
    bench::TableRig rig;
    NewGamePage* table = nullptr;

    explicit PlayingTable(int deal) : rig(StoreOptions()) {
        rig.DealAndWait(deal);
        table = rig.table;
    }
    static TableRigOptions StoreOptions() {
        TableRigOptions options;
        const char* base = std::getenv("VANTILE_BENCH_DIR");
        options.storeBelow = base ? base : std::filesystem::temp_directory_path().string();
        return options;
    }
};

void BM_GameDataSaveAndFlush(benchmark::State& state) {
    PlayingTable rig(1);
    // A game well under way: a long undo history to write as well.
    {
        std::vector<rules::StepAction> records;
        for (int i = 0; i < 120; ++i) records.push_back({i % 8, (i + 1) % 8, 1});
        rig.table->Model().SetRecords(std::move(records));
    }
    GameData::Instance().IsContinue = true;
    for (auto _ : state) rig.table->GameDataSave();
    state.counters["record_bytes"] = static_cast<double>(vt::Prefs::Instance().GetString("GameData").size());
    rig.table->Model().SetRecords({});
}
BENCHMARK(BM_GameDataSaveAndFlush)->Unit(benchmark::kMicrosecond);

// The hint button's search over the table's own cards (OperateHint(true)), after several deals.
void BM_TableOperateHintFull(benchmark::State& state) {
    PlayingTable rig(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(rig.table->OperateHint(true));
    state.counters["hints"] = static_cast<double>(rig.table->HintObjList.size());
}
BENCHMARK(BM_TableOperateHintFull)->Arg(1)->Arg(617)->Arg(11982);

}  // namespace

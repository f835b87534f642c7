// The game in progress on a headless table with the main scene built. Goals: the snapshot of a
// table in play written and the store flushed to disk in under 2 ms (GameDataSave, as a pause
// takes it); the table's full move search on a table of 52 cards in under 5 µs.
// VANTILE_BENCH_DIR puts the store on another disk than the temporary folder.
#include <benchmark/benchmark.h>

#include "bench/TableRig.h"
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppGameRoot.h"
#include "app/BackKeyManager.h"
#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "device/PhoneScreenChange.h"
#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/prefs/Prefs.h"
#include "table/NewGamePage.h"
#include "table/TableScene.h"

namespace {

using namespace vantile;

// A table with deal n in play, its store in a folder of its own.
// A store of its own in a temporary folder (VANTILE_BENCH_DIR picks the disk), open before the
// table is built.
struct TempStoreDir {
    std::string dir;
    TempStoreDir() {
        const char* base = std::getenv("VANTILE_BENCH_DIR");
        std::string pattern =
            (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
            "vantile-bench-XXXXXX";
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
        vt::Prefs::Open(dir + "/prefs");
    }
    ~TempStoreDir() {
        PlayerData::ResetInstance();
        GameData::ResetInstance();
        CommonSetting::ResetInstance();
        vt::Prefs::Close();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

struct PlayingTable {
    TempStoreDir store;
    bench::TableRig rig;
    NewGamePage* table = nullptr;

    explicit PlayingTable(int deal) {
        rig.DealAndWait(deal);
        table = rig.table;
    }
};

void BM_GameDataSaveAndFlush(benchmark::State& state) {
    PlayingTable rig(1);
    // A game well under way: a long undo history to write as well.
    for (int i = 0; i < 120; ++i) rig.table->StepActions.push_back({i % 8, (i + 1) % 8, 1});
    GameData::Instance().IsContinue = true;
    for (auto _ : state) rig.table->GameDataSave();
    state.counters["record_bytes"] =
        static_cast<double>(vt::Prefs::Instance().GetString("GameData").size());
    rig.table->StepActions.clear();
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

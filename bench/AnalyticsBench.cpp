// One analytics event with four parameters, written to the event file as the game writes it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/PlatformSdk.h"

namespace {

void BM_LogEventFourParams(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "vantile-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    vantile::PlatformSdk& sdk = vantile::PlatformSdk::Instance();
    vantile::PlatformSdk::SetIsDebug(false);
    sdk.Init(dir);
    const vantile::EventParams params = {{"id", 1234}, {"result", 1}, {"step", 87}, {"magic", 2}};
    for (auto _ : state) sdk.LogEventLevel(1234, params);
    sdk.Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_LogEventFourParams);

}  // namespace

// Drawing the game's pictures at start-up: the whole set, the set spread over loading-screen
// frames, and its parts. Counters: total_ms (time in jobs), longest_job_ms, bitmap_MB (pixel
// memory of every picture), frames (loading-screen frames used), worst_frame_ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/resources/SpriteRegistry.h"
#include "media/look/LookGenerator.h"

namespace {

using vantile::look::LookGenerator;
using vantile::look::SpriteEntry;

std::string FontsDir() { return std::string(VANTILE_TEST_ASSETS) + "/Fonts"; }

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Report(benchmark::State& state, const LookGenerator& g) {
    state.counters["total_ms"] = g.TotalSeconds() * 1000;
    state.counters["longest_job_ms"] = g.LongestJobSeconds() * 1000;
    state.counters["bitmap_MB"] = static_cast<double>(g.BitmapBytes()) / (1024.0 * 1024.0);
    state.counters["sprites"] = static_cast<double>(g.SpriteCount());
    state.counters["jobs"] = static_cast<double>(g.JobCount());
    state.SetLabel("longest: " + g.LongestJobName());
}

void Build(benchmark::State& state, std::function<bool(const SpriteEntry&)> filter) {
    for (auto _ : state) {
        LookGenerator::Options o;
        o.fontsDir = FontsDir();
        o.filter = filter;
        LookGenerator g(std::move(o));
        g.BuildAll();
        state.PauseTiming();
        Report(state, g);
        vt::SpriteRegistry::Instance().Clear();
        state.ResumeTiming();
    }
}

void BM_LookBuildAll(benchmark::State& state) { Build(state, {}); }
BENCHMARK(BM_LookBuildAll)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LookCardFaces(benchmark::State& state) {
    Build(state, [](const SpriteEntry& e) { return e.drawer == vantile::look::DrawCardFace; });
}
BENCHMARK(BM_LookCardFaces)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LookBackgrounds(benchmark::State& state) {
    Build(state, [](const SpriteEntry& e) { return e.directory == vantile::look::kBackgrounds; });
}
BENCHMARK(BM_LookBackgrounds)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LookInterface(benchmark::State& state) {
    Build(state, [](const SpriteEntry& e) {
        return e.drawer != vantile::look::DrawCardFace && e.directory != vantile::look::kBackgrounds;
    });
}
BENCHMARK(BM_LookInterface)->Unit(benchmark::kMillisecond)->Iterations(5);

// What start-up needs when only the pictures in use are drawn (default face set and background).
void BM_LookInUseOnly(benchmark::State& state) { Build(state, LookGenerator::InUseFilter(1, 1)); }
BENCHMARK(BM_LookInUseOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

// The loading screen gives the generator a budget each frame; how many frames does it take, and
// how long is the worst one?
void BM_LookLoadingFrames(benchmark::State& state) {
    const double budget = static_cast<double>(state.range(0)) / 1000.0;
    for (auto _ : state) {
        LookGenerator::Options o;
        o.fontsDir = FontsDir();
        LookGenerator g(std::move(o));
        int frames = 0;
        double worst = 0;
        bool done = false;
        while (!done) {
            const double t0 = Now();
            done = g.Step(budget);
            worst = std::max(worst, Now() - t0);
            ++frames;
        }
        state.PauseTiming();
        Report(state, g);
        state.counters["frames"] = frames;
        state.counters["worst_frame_ms"] = worst * 1000;
        vt::SpriteRegistry::Instance().Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LookLoadingFrames)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// A built-in choice not drawn at start-up, drawn when the player first picks it in the card-face
// or background page: a face set's 52 cards, and a background's two orientations. The time is one
// pause of the main thread at that tap (a later launch loads them from the looks cache).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "app/ResourceLoadHelper.h"
#include "engine/resources/SpriteRegistry.h"

namespace {

using vantile::ResourceLoadHelper;

// Times the first request of a picture after every picture is forgotten.
void DrawOnce(benchmark::State& state, const std::function<vt::SpritePtr()>& request, const char* what) {
    for (auto _ : state) {
        state.PauseTiming();
        vt::SpriteRegistry::Instance().Clear();
        ResourceLoadHelper::EnableDrawOnDemand(std::string(VANTILE_TEST_ASSETS) + "/Fonts", "");
        state.ResumeTiming();
        benchmark::DoNotOptimize(request());
    }
    state.counters["pictures"] = static_cast<double>(vt::SpriteRegistry::Instance().All().size());
    state.SetLabel(what);
    ResourceLoadHelper::DisableDrawOnDemand();
    vt::SpriteRegistry::Instance().Clear();
}

void BM_PickAFaceSet(benchmark::State& state) {
    DrawOnce(
        state, [] { return ResourceLoadHelper::GetSpriteByName("StandardCard", "standard_heart12"); },
        "52 faces");
}
BENCHMARK(BM_PickAFaceSet)->Unit(benchmark::kMillisecond);

void BM_PickABackground(benchmark::State& state) {
    DrawOnce(
        state, [] { return ResourceLoadHelper::GetSpriteByPath("Textures/GameScreen/background_7"); },
        "portrait and landscape");
}
BENCHMARK(BM_PickABackground)->Unit(benchmark::kMillisecond);

}  // namespace

// A frame of an empty headless scene while the ad network has loads waiting (and, for contrast,
// with no network at all): a loading ad must cost a frame nothing measurable.
#include <benchmark/benchmark.h>

#include <memory>

#include "ads/AdNetwork.h"
#include "app/AppConfig.h"
#include "engine/Engine.h"
#include "engine/core/Scene.h"

namespace {

void BM_FrameWithAdsLoading(benchmark::State& state) {
    const int loads = static_cast<int>(state.range(0));
    vt::EngineOptions o;
    o.headless = true;
    o.assetsDir = VANTILE_TEST_ASSETS;
    auto engine = std::make_unique<vt::Engine>(o);
    engine->Start();
    engine->GetWorld().Scenes().Register("B", [](vt::Scene&) {});
    engine->GetWorld().Scenes().Load("B");
    // Loads that never finish within the run.
    vantile::AppConfig::Override("AdLoadSeconds", "3600");
    if (loads >= 0) {
        vantile::AdNetwork& network = vantile::AdNetwork::Create();
        network.Initialize(nullptr);
        engine->Step(2);
        for (int i = 0; i < loads; ++i) vantile::InterstitialAd::Load("bench", nullptr);
    }
    engine->Step(5);
    for (auto _ : state) engine->Step(1);
    engine.reset();
    vantile::AppConfig::ResetOverrides();
}
// -1: no network; 0: the network idle; 3: a banner's, an interstitial's and a video's worth.
BENCHMARK(BM_FrameWithAdsLoading)->Arg(-1)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

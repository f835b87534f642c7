#include <benchmark/benchmark.h>

#include "engine/audio/Audio.h"
#include "media/sound/SoundGenerator.h"
#include "media/sound/SoundRecipes.h"

using namespace vantile::sound;

// Every clip, synthesized and registered: the start-up cost of sound.
static void BM_SoundBuildAll(benchmark::State& state) {
    for (auto _ : state) {
        vt::Audio audio;
        SoundGenerator(audio).BuildAll();
        benchmark::DoNotOptimize(audio.Names().size());
    }
}
BENCHMARK(BM_SoundBuildAll)->Unit(benchmark::kMillisecond);

// One clip at a time, to see which recipe a frame budget has to allow for.
static void BM_SoundClip(benchmark::State& state) {
    const Recipe& recipe = Recipes()[static_cast<size_t>(state.range(0))];
    state.SetLabel(recipe.name);
    for (auto _ : state) benchmark::DoNotOptimize(recipe.make());
}
BENCHMARK(BM_SoundClip)->DenseRange(0, static_cast<int>(Recipes().size()) - 1)->Unit(benchmark::kMicrosecond);

// What a play costs the main thread on an open device (the dummy one in headless runs).
static void BM_AudioPlayOneShot(benchmark::State& state) {
    vt::Audio audio;
    if (!audio.Open()) {
        state.SkipWithError("no audio device");
        return;
    }
    SoundGenerator(audio).BuildAll();
    for (auto _ : state) audio.PlayOneShot("put");
    audio.Close();
}
BENCHMARK(BM_AudioPlayOneShot)->Unit(benchmark::kMicrosecond);

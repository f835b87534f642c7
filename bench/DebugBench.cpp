// The testers' overlay on an otherwise empty screen at 720 x 1280: a frame with the log pane
// open while 100 lines a second are logged, and a frame with the frame-rate counter shown; each
// as the frame's updates alone and with the software renderer drawing what changed. Goal: under
// 0.05 ms of main-thread work a frame for each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/AppConfig.h"
#include "device/PhoneScreenChange.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Fonts.h"
#include "panels/DebugTools.h"

namespace {

using namespace vantile;

struct Overlay {
    std::unique_ptr<vt::Engine> engine;
    Overlay() {
        vt::EngineOptions o;
        o.headless = true;
        o.assetsDir = VANTILE_TEST_ASSETS;
        engine = std::make_unique<vt::Engine>(o);
        engine->Start();
        engine->GetWorld().Scenes().Register("Bench", [](vt::Scene&) {});
        engine->GetWorld().Scenes().Load("Bench");
        PhoneScreenChange::ResetStatics();
        // The lines go to the pane; printing them is the console's cost, not the pane's.
        vt::Log::SetConsoleLevel(vt::LogLevel::Error);
        DebugTools::Enable();
        DebugTools::Install();
        engine->Step(2);
        engine->Render();
    }
    ~Overlay() {
        DebugTools::Reset();
        engine->Step();
        engine.reset();
        AppConfig::ResetOverrides();
        vt::Log::SetConsoleLevel(vt::LogLevel::Info);
        PhoneScreenChange::ResetStatics();
    }
};

// 100 lines a second at 60 frames a second: one or two lines a frame.
void LogLines(double& due, int& n) {
    due += 100.0 / 60.0;
    for (; due >= 1; due -= 1)
        vt::Log::Info("## bench: line " + std::to_string(++n) + " of the log, as long as most");
}

void PaneFrame(benchmark::State& state, bool draw) {
    Overlay o;
    DebugTools::ShowLogPane(true);
    double due = 0;
    int n = 0;
    for (int i = 0; i < 60; ++i) {
        LogLines(due, n);
        o.engine->Step();
        o.engine->Render();
    }
    for (auto _ : state) {
        LogLines(due, n);
        o.engine->Step();
        if (draw) o.engine->Render();
    }
    state.counters["lines"] = n;
}
void BM_LogPaneFrame(benchmark::State& state) { PaneFrame(state, false); }
void BM_LogPaneFrameDrawn(benchmark::State& state) { PaneFrame(state, true); }
BENCHMARK(BM_LogPaneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogPaneFrameDrawn)->Unit(benchmark::kMicrosecond);

void CounterFrame(benchmark::State& state, bool draw) {
    Overlay o;
    DebugTools::ShowFrameCounter(true);
    for (auto _ : state) {
        o.engine->Step();
        if (draw) o.engine->Render();
    }
}
void BM_FrameCounterFrame(benchmark::State& state) { CounterFrame(state, false); }
void BM_FrameCounterFrameDrawn(benchmark::State& state) { CounterFrame(state, true); }
BENCHMARK(BM_FrameCounterFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameCounterFrameDrawn)->Unit(benchmark::kMicrosecond);

// The letters of one new line of the pane (monospaced, 15 px): at 100 lines a second, one or two
// of these a frame are the pane's share of the drawing on the main thread.
void BM_PaneLineLetters(benchmark::State& state) {
    Overlay o;
    const std::string line = "## bench: line 12345 of the log, as long as most";
    for (auto _ : state) {
        vt::TextLine out;
        vt::Fonts::RenderLine("Mono", 15, line, out);
        benchmark::DoNotOptimize(out.coverage);
    }
}
BENCHMARK(BM_PaneLineLetters)->Unit(benchmark::kMicrosecond);

// The same empty screen without the tools: what the engine's frame costs by itself.
void BM_EmptyFrame(benchmark::State& state) {
    vt::EngineOptions opt;
    opt.headless = true;
    opt.assetsDir = VANTILE_TEST_ASSETS;
    vt::Engine engine(opt);
    engine.Start();
    engine.GetWorld().Scenes().Register("Bench", [](vt::Scene&) {});
    engine.GetWorld().Scenes().Load("Bench");
    engine.Step(2);
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The engine's frame: 200 sprites each with a running move, updated and drawn headless.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Fonts.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

// Owns the engine and, through it, the scene; `label` is a borrowed pointer that is valid only
// while the engine lives.
struct Scene200 {
    std::unique_ptr<vt::Engine> engine;
    vt::Text* label = nullptr;
    Scene200() {
        vt::EngineOptions o;
        o.assetsDir = VANTILE_TEST_ASSETS;
        engine = std::make_unique<vt::Engine>(o);
        engine->Start();
        engine->GetWorld().Scenes().Register("B", [](vt::Scene&) {});
        engine->GetWorld().Scenes().Load("B");
        vt::Node* root = vt::Node::Create("c");
        root->AddComponent<vt::Canvas>();
        root->AddComponent<vt::CanvasScaler>();
        vt::Bitmap bm(32, 48);
        // The fill covers alpha as well as colour, so the sprites are translucent and overlapping
        // ones must be blended.
        std::fill(bm.pixels.begin(), bm.pixels.end(), 200);
        // All 200 images share this one sprite, so they differ only in position.
        auto sprite = vt::SpriteRegistry::MakeSprite(bm, 1);
        for (int i = 0; i < 200; ++i) {
            vt::Node* n = vt::Node::Create("n", root);
            n->SetSize({80, 118});
            // Twenty columns by ten rows, each sprite heading for its mirror point through the
            // origin: sprite 0 goes from (-300, -500) to (300, 500). A leg of 5 seconds is 300 of
            // the timed frames.
            n->SetLocalPosition({-300.f + (i % 20) * 30.f, -500.f + (i / 20) * 100.f});
            n->AddComponent<vt::Image>(sprite);
            // Long flights back and forth so every frame moves all of them.
            vt::DoLocalMove(n, {300.f - (i % 20) * 30.f, 500.f - (i / 20) * 100.f}, 5.f)
                .SetLoops(-1, vt::LoopType::Yoyo)
                .SetUnscaled(true);
        }
        label = vt::Node::Create("label", root)->AddComponent<vt::Text>();
        label->GetNode()->SetSize({400, 60});
        label->SetText("Moves 12");
        // Two steps before timing keep the first frames' set-up out of the measurement.
        engine->Step(2);
    }
};

// Times the update alone, as Render is not called; the difference from the drawing benchmark below
// is roughly the cost of drawing.
void BM_Frame200MovingSprites(benchmark::State& state) {
    Scene200 s;
    for (auto _ : state) s.engine->Frame(1.f / 60.f);
}
BENCHMARK(BM_Frame200MovingSprites)->Unit(benchmark::kMicrosecond);

void BM_Draw200MovingSprites(benchmark::State& state) {
    Scene200 s;
    // One draw outside the loop keeps first-time work, such as rasterising the label, out of the
    // timing.
    s.engine->Render();
    for (auto _ : state) {
        s.engine->Frame(1.f / 60.f);
        s.engine->Render();
    }
    const auto& stats = s.engine->GetRenderer()->Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["text_rasters"] = stats.textRasters;
}
BENCHMARK(BM_Draw200MovingSprites)->Unit(benchmark::kMillisecond);

// The longest Chinese text, the privacy page, laid out in lines at its portrait width: what a
// wrapping label pays when its text or size changes (best fit pays it a few times).
void BM_WrapChinesePrivacyText(benchmark::State& state) {
    vt::Fonts::Init(std::string(VANTILE_TEST_ASSETS) + "/Fonts");
    std::ifstream in(std::string(VANTILE_TEST_ASSETS) + "/Localization/Chinese/UI.json");
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    const std::string text = j.is_discarded() ? std::string() : j.value("Privacy.Text", std::string());
    size_t lines = 0;
    for (auto _ : state) {
        const vt::WrappedText w = vt::Text::LayOut("Regular", 26, text, 630);
        lines = w.lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    vt::Fonts::Shutdown();
}
BENCHMARK(BM_WrapChinesePrivacyText)->Unit(benchmark::kMicrosecond);

// A long text typed (pasted, or a script's "type") into a number field of ten digits: the frame
// that takes it costs its length once.
void BM_TypeLongTextIntoALimitedField(benchmark::State& state) {
    Scene200 s;
    vt::Node* n = vt::Node::Create("field", s.label->GetNode()->Parent());
    auto* field = n->AddComponent<vt::InputField>();
    field->characterLimit = 10;
    field->contentType = vt::InputField::ContentType::IntegerNumber;
    const std::string typed(static_cast<size_t>(state.range(0)), '7');
    for (auto _ : state) {
        field->SetText("");
        field->ActivateInputField();
        vt::Input::Instance().PushText(typed);
        s.engine->Frame(1.f / 60.f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TypeLongTextIntoALimitedField)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

// The keyframe player's per-frame cost: 100 animated icons, each looping a clip of four tracks
// (position, rotation, scale and alpha), the whole frame loop's component pass included.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace {

// Draws nothing, so the icons have a graphic whose alpha can be animated without adding any
// drawing cost.
struct Swatch : vt::Graphic {
    void Draw(vt::RenderContext&) override {}
};

// The empty path on each track targets the player's own node. Tracks have different key counts and
// end times, so the player cannot treat them alike.
vt::AnimationClip Lively() {
    vt::AnimationClip c("play", vt::WrapMode::Loop);
    c.Position("", {{0, vt::Vec2(0, 0), vt::Ease::OutQuad},
                    {0.2f, vt::Vec2(0, 14), vt::Ease::InQuad},
                    {0.4f, vt::Vec2(0, 0)}});
    c.Rotation("", {{0, 0.f},
                    {0.1f, -14.f, vt::Ease::InOutSine},
                    {0.25f, 12.f, vt::Ease::InOutSine},
                    {0.4f, -8.f},
                    {0.7f, 0.f}});
    c.Scale(
        "",
        {{0, vt::Vec2(1, 1)}, {0.2f, vt::Vec2(1.15f, 1.15f), vt::Ease::InOutSine}, {0.7f, vt::Vec2(1, 1)}});
    c.Alpha("", {{0, 1.f}, {0.5f, 0.6f}, {1, 1.f}});
    // The last key is at 1 second, so each loop ends with 0.6 seconds in which the tracks hold
    // their final values.
    c.SetLength(1.6f);
    return c;
}

void BM_Frame100IconsLooping4TrackClip(benchmark::State& state) {
    vt::World world;
    world.Scenes().Register("Main", [](vt::Scene&) {});
    world.Scenes().Load("Main");
    vt::Node* canvas = vt::Node::Create("Canvas");
    canvas->SetSizeDelta({720, 1280});
    for (int i = 0; i < 100; ++i) {
        vt::Node* icon = vt::Node::Create("Icon", canvas);
        // Ten columns by ten rows centred on the canvas: icon 0 sits at (-270, -450) and icon 99
        // at (270, 450). The row relies on integer division.
        icon->SetAnchoredPosition({float(i % 10) * 60 - 270, float(i / 10) * 100 - 450});
        icon->AddComponent<Swatch>();
        auto* player = icon->AddComponent<vt::ClipPlayer>(std::vector<vt::AnimationClip>{Lively()});
        player->Play("play");
    }
    for (auto _ : state) {
        // A fixed step keeps the work independent of the machine's speed; one loop of the clip
        // takes 96 frames.
        world.BeginFrame(1.f / 60, 0);
        world.RunUpdates();
        world.EndFrame();
    }
    state.counters["players"] = 100;
}
BENCHMARK(BM_Frame100IconsLooping4TrackClip)->Unit(benchmark::kMicrosecond);

}  // namespace

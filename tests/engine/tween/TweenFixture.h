#pragma once
// A world with an empty scene and a clean tween manager; frames are stepped by hand in exact
// binary fractions of a second so times land on the values the tests name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"

namespace vt::testing {

// Graphics are abstract; tweens only need the colour.
struct Swatch : Graphic {
    void Draw(RenderContext&) override {}
};

struct TweenFixture : ::testing::Test {
    World world;
    TweenManager& tweens = TweenManager::Instance();
    std::vector<std::string> log;

    TweenFixture() {
        world.Scenes().Register("Main", [](Scene&) {});
        world.Scenes().Load("Main");
        tweens.Reset();
    }
    ~TweenFixture() override { tweens.Reset(); }

    // One whole engine frame, the way the frame loop orders it.
    void Frame(float unscaledDt) {
        world.BeginFrame(unscaledDt, 0);
        world.RunUpdates();
        const Time& t = world.GetTime();
        tweens.Update(t.deltaTime, t.unscaledDeltaTime);
        world.EndFrame();
    }
    // Frames of `dt` (by default 1/64 s, exact in binary) until at least `seconds` have passed.
    void Run(float seconds, float dt = 1.f / 64) {
        for (float done = 0; done < seconds - 1e-6f; done += dt) Frame(dt);
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

}  // namespace vt::testing

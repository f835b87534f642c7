#pragma once
// A headless engine for tests: software rendering, fonts from the build's asset folder, an empty
// active scene, and helpers to press and drag in game-screen pixels or canvas design units.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace vt::test {

class HeadlessTest : public ::testing::Test {
protected:
    explicit HeadlessTest(int width = 720, int height = 1280) {
        EngineOptions o;
        o.headless = true;
        o.width = width;
        o.height = height;
        o.assetsDir = VANTILE_TEST_ASSETS;
        engine = std::make_unique<Engine>(o);
        if (!engine->Start()) ADD_FAILURE() << "headless engine did not start";
        engine->GetWorld().Scenes().Register("Test", [](Scene&) {});
        engine->GetWorld().Scenes().Load("Test");
    }
    ~HeadlessTest() override { engine.reset(); }

    void Frame(int n = 1) { engine->Step(n); }
    void Press(Vec2 px) { Input::Instance().PushPointer(PointerPhase::Down, px); }
    void MoveTo(Vec2 px) { Input::Instance().PushPointer(PointerPhase::Move, px); }
    void Release(Vec2 px) { Input::Instance().PushPointer(PointerPhase::Up, px); }
    void Tap(Vec2 px) {
        Press(px);
        Frame();
        Release(px);
        Frame();
    }
    // Screen pixel of a point of a node's local space.
    static Vec2 PixelOf(const Node* n, Vec2 local = {}) { return UiSystem::LocalToScreen(n, local); }

    std::unique_ptr<Engine> engine;
};

}  // namespace vt::test

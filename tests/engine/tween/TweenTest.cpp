/*
 * Drives tweens by hand-stepped frames and checks where they leave nodes, colours and plain
 * values. A test starts tweens, lets Run or Frame pass time, then reads the values back, along
 * with the fixture's log or counters filled by callbacks. A frame updates the world, then the
 * tweens, and ends after that, so what a callback does happens in the middle of the manager's
 * update. Tests that name an exact part-way value set Ease::Linear, so the figure is plain
 * proportion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace vt;
using vt::testing::Swatch;

namespace {

struct TweenTest : vt::testing::TweenFixture {
    Node* node = Node::Create("card");
};

}  // namespace

// Half a second at timeScale 0.5 is 0.25 s of game time: the scaled tween stands at 25, the
// unscaled one at 50.
TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    Node* other = Node::Create("other");
    DoLocalMoveX(node, 100, 1).SetEase(Ease::Linear);
    DoLocalMoveX(other, 100, 1).SetEase(Ease::Linear).SetUnscaled();
    world.GetTime().timeScale = 0.5f;
    Run(0.5f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 25);
    EXPECT_FLOAT_EQ(other->LocalPosition().x, 50);
    // A stopped game clock freezes scaled tweens only.
    world.GetTime().timeScale = 0;
    Run(0.5f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 25);
    EXPECT_EQ(other->LocalPosition().x, 100);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        float at;
        float x;
    };
    // Yoyo at 1.25 s is a quarter into its backward loop: 100 - 25 = 75. Incremental at 1.5 s has
    // one finished loop of 100 plus half of the next. At 3 s Yoyo rests on 100, since its third
    // loop runs forward.
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 50},      {LoopType::Restart, 1.25f, 25},  {LoopType::Restart, 3, 100},
        {LoopType::Yoyo, 1.25f, 75},        {LoopType::Yoyo, 2.5f, 50},      {LoopType::Yoyo, 3, 100},
        {LoopType::Incremental, 1.5f, 150}, {LoopType::Incremental, 3, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.at));
        // The cases share one node, and the callbacks capture counters that live for a single
        // pass. A case that stops before 3 s leaves its tween running, so it must go first.
        tweens.Reset();
        node->SetLocalPosition({0, 0});
        int steps = 0, completes = 0;
        DoLocalMoveX(node, 100, 1)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Run(c.at);
        EXPECT_FLOAT_EQ(node->LocalPosition().x, c.x);
        // The cast leaves the number of finished loops: 1.25 s gives 1 step. The last loop counts
        // as a step too.
        EXPECT_EQ(steps, static_cast<int>(c.at));
        EXPECT_EQ(completes, c.at >= 3 ? 1 : 0);
    }
}

TEST_F(TweenTest, OneLongFrameCountsEveryLoopAndEndsExactly) {
    int steps = 0, completes = 0;
    DoLocalMoveX(node, 100, 0.25f)
        .SetLoops(4, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // 0.6 s covers two whole loops of 0.25 s and part of the third, so one update reports two
    // steps.
    Frame(0.6f);
    EXPECT_EQ(steps, 2);
    // Far more than the 0.4 s left: the last two loops are counted and the surplus is dropped.
    Frame(5);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(node->LocalPosition().x, 0);  // an even number of yoyo loops ends at the start
}

TEST_F(TweenTest, CompleteRunsTheCompletionOnceAtOnce) {
    int completes = 0, kills = 0;
    Tween t = DoLocalMove(node, {100, 50}, 1).SetDelay(0.5f).OnComplete([&] { ++completes; }).OnKill([&] {
        ++kills;
    });
    Run(0.25f);  // still in its delay
    // Complete skips the rest of the delay, jumps to the end value, runs both callbacks and leaves
    // the handle inactive.
    t.Complete();
    EXPECT_EQ(node->LocalPosition(), Vec2(100, 50));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    t.Complete();
    tweens.Complete(node);
    Run(2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, CompleteFromItsOwnCallbackStillRunsTheCompletionOnce) {
    int completes = 0;
    Tween t = DoLocalMoveX(node, 100, 1);
    t.OnUpdate([&] { t.Complete(); }).OnComplete([&] { ++completes; });
    // One frame is 1/64 of the duration, so reaching 100 is the work of Complete. It ends the
    // tween inside its own update, which must not run the completion again.
    Frame(1.f / 64);
    EXPECT_EQ(node->LocalPosition().x, 100);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

// A card's new move first completes the running one (its landing runs), then starts from the
// place the first one ended.
TEST_F(TweenTest, CompletingByTargetBeforeANewMove) {
    DoLocalMove(node, {100, 0}, 0.15f).OnComplete(Note("landed"));
    // Steps of 1/64 s pass 0.05 s on the fourth frame, at 0.0625 s, so the 0.15 s move is still
    // running.
    Run(0.05f);
    EXPECT_EQ(tweens.Complete(node), 1);
    EXPECT_EQ(log, std::vector<std::string>{"landed"});
    DoLocalMove(node, {100, 200}, 0.25f).SetEase(Ease::Linear);
    Run(0.125f);
    EXPECT_NEAR(node->LocalPosition().y, 100, 1e-3f);
    EXPECT_EQ(node->LocalPosition().x, 100);
}

// Kill stops tweens where they stand: OnKill runs, OnComplete does not. The log follows the order
// in which the tweens were made.
TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Node* other = Node::Create("other");
    auto* swatch = node->AddComponent<Swatch>();
    DoLocalMoveX(node, 100, 1)
        .SetEase(Ease::Linear)
        .OnComplete(Note("node done"))
        .OnKill(Note("node killed"));
    DoFade(swatch, 0, 1).OnKill(Note("fade killed"));
    DoLocalMoveX(other, 100, 1).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_TRUE(tweens.IsTweening(node));
    // The node's own tweens and those on its components.
    EXPECT_EQ(tweens.Kill(node), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"node killed", "fade killed"}));
    // The fade keeps the default ease, so its alpha is read here and not worked out.
    const float alpha = swatch->Alpha();
    Run(1);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 50);
    EXPECT_EQ(swatch->Alpha(), alpha);
    EXPECT_EQ(other->LocalPosition().x, 100);
    EXPECT_FALSE(tweens.IsTweening(node));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, KillWithCompleteAndById) {
    Node* other = Node::Create("other");
    DoScale(node, 2, 1).SetId(7).OnComplete(Note("scaled"));
    DoRotate(other, 90, 1).SetId(8);
    // No frame has run yet. The true flag completes the tween before it goes, so the scale is 2 at
    // once and the callback runs.
    EXPECT_EQ(tweens.KillById(7, true), 1);
    EXPECT_EQ(node->LocalScale(), Vec2(2, 2));
    EXPECT_EQ(log, std::vector<std::string>{"scaled"});
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    EXPECT_EQ(tweens.KillAll(), 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensSafely) {
    Node* child = Node::Create("child", node);
    DoLocalMoveX(node, 100, 1).OnKill(Note("parent killed")).OnComplete(Note("completed"));
    // Still in its delay when the parent goes, so a tween that has not started must be killed with
    // its target as well.
    DoLocalMoveX(child, 100, 1).SetDelay(0.5f).OnKill(Note("child killed"));
    Run(0.25f);
    Node::Destroy(node);  // deferred to the end of this frame
    Frame(1.f / 64);
    EXPECT_EQ(log, (std::vector<std::string>{"parent killed", "child killed"}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    Run(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, TargetDestroyedByItsOwnCallbackIsNotTouchedAgain) {
    auto* swatch = node->AddComponent<Swatch>();
    int updates = 0;
    DoColor(swatch, Color::Black(), 1).OnUpdate([&] {
        if (++updates == 3) Node::DestroyImmediate(node);
    });
    // Run steps 32 frames. The third update destroys node and swatch inside the tween's own
    // callback, so the tween must end there without writing to the swatch again.
    Run(0.5f);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, RemovedComponentTargetIsNoticedBeforeItIsTouched) {
    auto* swatch = node->AddComponent<Swatch>();
    // The target is the component, and the node lives on after the removal, so the tween itself
    // must find the swatch gone before writing alpha.
    Tween t = DoFade(swatch, 0, 1).OnKill(Note("killed"));
    Run(0.25f);
    node->RemoveComponent(swatch);  // gone at the end of this frame; nodes hooks do not see it
    Run(0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log, std::vector<std::string>{"killed"});
}

TEST_F(TweenTest, FromAndRelative) {
    node->SetLocalPosition({10, 0});
    // From swaps the ends: the given 100 becomes the start and the present 10 the end, so half way
    // is 55.
    DoLocalMove(node, {100, 0}, 1).SetEase(Ease::Linear).From();
    EXPECT_EQ(node->LocalPosition(), Vec2(100, 0));  // at once, before any update
    Run(0.5f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 55);
    Run(0.5f);
    EXPECT_EQ(node->LocalPosition(), Vec2(10, 0));

    DoLocalMoveY(node, -40, 1).SetRelative().SetDelay(0.25f);
    node->SetLocalPosition({10, 5});  // the offset applies to the value at the start
    // Delay plus duration. y moved to 5 after the tween was made, so the end is 5 - 40 = -35; an
    // offset taken at creation would give -40.
    Run(1.25f);
    EXPECT_EQ(node->LocalPosition(), Vec2(10, -35));

    DoScaleX(node, 0.1f, 0.5f).From(true);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 1.1f);
}

TEST_F(TweenTest, RotationModes) {
    struct Case {
        float from, to;
        RotateMode mode;
        bool relative;
        float mid;
    };
    // Fast turns 350 to 10 by +20, so half way is 360, not wrapped to 0. FastBeyond360 goes the
    // plain -340, giving 180. A relative turn is not shortened even in Fast mode: 400 gives 200,
    // where a shortened 40 would give 20.
    const Case cases[] = {
        {350, 10, RotateMode::Fast, false, 360},  // the short way over 360
        {350, 10, RotateMode::FastBeyond360, false, 180},
        {0, 720 + 45, RotateMode::FastBeyond360, false, 382.5f},
        {30, -50, RotateMode::Fast, true, 5},  // by -50 from the present angle
        {0, 400, RotateMode::Fast, true, 200},
    };
    for (const auto& c : cases) {
        tweens.Reset();
        node->SetRotation(c.from);
        DoRotate(node, c.to, 1, c.mode).SetEase(Ease::Linear).SetRelative(c.relative);
        Run(0.5f);
        EXPECT_NEAR(node->Rotation(), c.mid, 1e-3f) << c.from << " to " << c.to;
    }
}

TEST_F(TweenTest, JumpArcsPeakAtTheJumpPower) {
    node->SetLocalPosition({0, 0});
    // Two jumps share the 1 s, so the peaks of 50 come at 0.25 and 0.75 s, with a landing at 0.5
    // s.
    DoLocalJump(node, {100, 0}, 50, 2, 1).SetEase(Ease::Linear);
    const struct {
        float at;
        Vec2 p;
    } points[] = {{0.25f, {25, 50}}, {0.5f, {50, 0}}, {0.75f, {75, 50}}, {1, {100, 0}}};
    float done = 0;
    for (const auto& p : points) {
        Run(p.at - done);
        done = p.at;
        EXPECT_NEAR(node->LocalPosition().x, p.p.x, 1e-3f);
        EXPECT_NEAR(node->LocalPosition().y, p.p.y, 1e-3f);
    }
    EXPECT_EQ(node->LocalPosition(), Vec2(100, 0));
}

TEST_F(TweenTest, WorldJumpAndMoveLandOnWorldTargets) {
    Node* parent = Node::Create("layer");
    // The layer is shifted, doubled and turned a quarter, so a world target written as a local
    // position would land somewhere else.
    parent->SetLocalPosition({200, 100});
    parent->SetLocalScale(2);
    parent->SetRotation(90);
    Node* card = Node::Create("c", parent);
    DoWorldJump(card, {-50, 30}, 80, 1, 0.5f);
    Run(0.25f);
    EXPECT_GT(card->WorldPosition().y, 30 + 40);  // mid-air above the straight line
    Run(0.25f);
    EXPECT_NEAR(card->WorldPosition().x, -50, 1e-3f);
    EXPECT_NEAR(card->WorldPosition().y, 30, 1e-3f);
    DoWorldMove(card, {0, 0}, 0.5f);
    Run(0.5f);
    EXPECT_NEAR(card->WorldPosition().x, 0, 1e-3f);
    EXPECT_NEAR(card->WorldPosition().y, 0, 1e-3f);
}

TEST_F(TweenTest, ShakeRotationRepeatsWithTheSeedAndReturnsToTheStart) {
    // Plays one whole shake from a fixed angle and seed. The 32 frames last exactly its 0.5 s, so
    // no tween is left over for the next recording.
    auto record = [&] {
        std::vector<float> angles;
        node->SetRotation(5);
        Random::Seed(90);
        DoShakeRotation(node, 0.5f, 20, 10, 90);
        for (int i = 0; i < 32; ++i) {
            Frame(1.f / 64);
            angles.push_back(node->Rotation());
        }
        return angles;
    };
    const auto first = record();
    const auto second = record();
    EXPECT_EQ(first, second);
    float low = 5, high = 5;
    for (float a : first) {
        low = std::min(low, a);
        high = std::max(high, a);
    }
    // The shake must swing more than 5 degrees to both sides of the start, yet stay within its
    // strength of 20.
    EXPECT_LT(low, 5 - 5);
    EXPECT_GT(high, 5 + 5);
    EXPECT_GE(low, 5 - 20);
    EXPECT_LE(high, 5 + 20);
    EXPECT_EQ(first.back(), 5);
}

TEST_F(TweenTest, PunchScaleSpringsOutAndBack) {
    node->SetLocalScale(1);
    DoPunchScale(node, {0.5f, 0.5f}, 0.5f, 6, 0.5f);
    float high = 1, low = 1;
    for (int i = 0; i < 32; ++i) {
        Frame(1.f / 64);
        high = std::max(high, node->LocalScale().x);
        low = std::min(low, node->LocalScale().x);
    }
    // The punch of 0.5 has to carry the scale of 1 past 1.3. The swing back stays within punch
    // times elasticity, so above 0.75.
    EXPECT_GT(high, 1.3f);
    EXPECT_LT(low, 1);
    EXPECT_GT(low, 1 - 0.5f * 0.5f);  // elasticity limits the swing back
    EXPECT_EQ(node->LocalScale(), Vec2(1, 1));
}

TEST_F(TweenTest, FadesAndColours) {
    auto* swatch = node->AddComponent<Swatch>();
    auto* group = node->AddComponent<CanvasGroup>();
    swatch->SetColor({1, 0, 0, 1});
    DoColor(swatch, {0, 0, 1, 0.5f}, 1).SetEase(Ease::Linear);
    DoFade(group, 0, 0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    Run(0.25f);
    const Color c = swatch->GetColor();
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.75f);
    EXPECT_EQ(group->Alpha(), 0);
    // Alpha only: the colour tween keeps r, g and b, and the fade, made later, sets alpha last.
    DoFade(swatch, 1, 0.5f);
    // Both tweens have 0.5 s left and end in the same frame: the colour tween writes alpha 0.5,
    // then the fade puts 1 over it.
    Run(1);
    EXPECT_EQ(swatch->GetColor(), Color(0, 0, 1, 1));
}

TEST_F(TweenTest, GenericValueTweensAndTheirTarget) {
    float value = 2;
    TweenTo([&] { return value; }, [&](float v) { value = v; }, 10.f, 1).SetEase(Ease::Linear);
    std::vector<float> seen;
    // SetTarget ties this tween's life to the node. The one above has no target, so it runs on to
    // 10 after the node is destroyed.
    TweenValue(0, 1, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear).SetTarget(node);
    Run(0.25f);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_FLOAT_EQ(seen.back(), 0.5f);
    Node::DestroyImmediate(node);  // the value tween dies with its target
    const size_t count = seen.size();
    Run(1);
    EXPECT_EQ(seen.size(), count);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, TweensMadeDuringAnUpdateStartOnTheNextOne) {
    Node* other = Node::Create("other");
    DoLocalMoveX(node, 100, 1.f / 64).OnComplete([&] {
        log.push_back("first done");
        DoLocalMoveX(other, 64, 1).SetEase(Ease::Linear).OnStart(Note("second started"));
    });
    Frame(1.f / 64);
    EXPECT_EQ(log, std::vector<std::string>{"first done"});
    EXPECT_EQ(other->LocalPosition().x, 0);
    // The second tween's first update: OnStart runs now and x moves by 64 / 64 = 1.
    Frame(1.f / 64);
    EXPECT_EQ(log.back(), "second started");
    EXPECT_FLOAT_EQ(other->LocalPosition().x, 1);
}

TEST_F(TweenTest, PauseAndPlay) {
    Tween t = DoLocalMoveX(node, 100, 1).SetEase(Ease::Linear);
    Run(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // Paused time does not count: Play goes on from the 0.25 s already spent.
    Run(0.5f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 25);
    EXPECT_EQ(tweens.Play(node), 1);
    Run(0.25f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 50);
}

TEST_F(TweenTest, DelayedCallWaitsUnscaledByDefault) {
    DelayedCall(0.5f, Note("unscaled"));
    DelayedCall(0.5f, Note("scaled"), false);
    world.GetTime().timeScale = 0;
    Run(0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"unscaled"});
    world.GetTime().timeScale = 1;
    Run(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"unscaled", "scaled"}));
    Run(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, EmptyHandlesAndNullTargetsAreHarmless) {
    Tween none = DoLocalMove(nullptr, {1, 1}, 1);
    EXPECT_FALSE(none);
    none.SetDelay(1).OnComplete([] {}).Complete();
    none.Kill();
    EXPECT_FALSE(none.IsActive());
    Tween t = DoLocalMoveX(node, 100, 1);
    t.Kill();
    // A killed handle ignores later calls: Play does not revive the tween and Complete does not
    // jump to the end.
    t.SetLoops(3).Play().Complete();
    Run(1);
    EXPECT_EQ(node->LocalPosition().x, 0);
}

/*
 * Checks how keyframe clips are sampled and how a player applies them on top of a node's own rest
 * values: offsets for position, factors for scale and colour. Walk builds a clip that several
 * tests share; its tracks are first sampled directly, then played on a node while the fixture
 * moves time forward. Play resolves the tracks' nodes and writes the first key at once, so time is
 * advanced after it. The later tests cover looping, ending, switching clips, unknown names and a
 * child node that disappears during play.
 */
#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Dirty.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace vt;

namespace {

// The node rests at (100, 50) and not at the origin, so a player that wrote offsets as absolute
// positions would fail. The swatch gives it a colour for tint tracks; it is declared after the
// node because its initialiser uses it.
struct ClipPlayerTest : vt::testing::TweenFixture {
    Node* node = Node::Create("icon");
    vt::testing::Swatch* swatch = node->AddComponent<vt::testing::Swatch>();

    ClipPlayerTest() { node->SetLocalPosition({100, 50}); }
};

// Offsets (0, 0) -> (10, 20) -> (10, 0) over 2 s, linear; a rotation eased in.
AnimationClip Walk(WrapMode wrap) {
    AnimationClip c("walk", wrap);
    // An empty path means the player's own node; a path such as Frame/Glow leads to a child.
    c.Position("", {{0, Vec2(0, 0)}, {1, Vec2(10, 20)}, {2, Vec2(10, 0)}});
    // The ease belongs to the key that starts a stretch, so InQuad on the first key shapes the
    // whole way from 0 to 80.
    c.Rotation("", {{0, 0.f, Ease::InQuad}, {2, 80.f}});
    return c;
}

}  // namespace

TEST(AnimationClip, SamplesKeysBetweenKeysAndHoldsOutside) {
    const AnimationClip clip = Walk(WrapMode::Once);
    // Tracks keep the order in which they were added to the clip, here position and then rotation.
    const Track& position = clip.Tracks()[0];
    const Track& rotation = clip.Tracks()[1];
    struct Case {
        float time;
        float x, y, degrees;
    } cases[] = {
        {-1, 0, 0, 0},     // before the first key: held
        {0, 0, 0, 0},      // on a key
        {0.5f, 5, 10, 5},  // between keys; the rotation eased in: 80 * 0.25^2
        {1, 10, 20, 20},  {1.5f, 10, 10, 45}, {2, 10, 0, 80}, {3, 10, 0, 80},  // after the last: held
    };
    for (const Case& c : cases) {
        // Room for four numbers, as many as a colour has; a position fills two and a rotation one.
        // At 1.5 s the position is halfway from (10, 20) to (10, 0), and the rotation is 80 *
        // 0.75^2 = 45.
        float v[4];
        AnimationClip::Sample(position, c.time, v);
        EXPECT_NEAR(v[0], c.x, 1e-4) << c.time;
        EXPECT_NEAR(v[1], c.y, 1e-4) << c.time;
        AnimationClip::Sample(rotation, c.time, v);
        EXPECT_NEAR(v[0], c.degrees, 1e-3) << c.time;
    }
    // Without SetLength a clip is as long as its last key's time.
    EXPECT_EQ(clip.Length(), 2);
}

TEST_F(ClipPlayerTest, PlaysOnTheFrameTimeRelativeToTheLayoutIgnoringTimeScale) {
    world.GetTime().timeScale = 0;  // interface animation runs on unscaled time
    auto* player = node->AddComponent<ClipPlayer>(std::vector<AnimationClip>{Walk(WrapMode::Once)});
    ASSERT_TRUE(player->Play("walk"));
    EXPECT_EQ(node->LocalPosition(), Vec2(100, 50));
    // Halfway to the key at 1 s the offset is (5, 10), added to the rest position (100, 50).
    Run(0.5f);
    EXPECT_NEAR(node->LocalPosition().x, 105, 1e-3);
    EXPECT_NEAR(node->LocalPosition().y, 60, 1e-3);
    // The layout moves the node mid-clip: the offset rides on the new place, and leaves it there.
    node->SetLocalPosition({-200, 0});
    // The clip is now at 1 s with offset (10, 20). The position set from outside became the new
    // rest position, so the node is at (-190, 20), and Stop takes just the offset off again.
    Run(0.5f);
    EXPECT_NEAR(node->LocalPosition().x, -190, 1e-3);
    EXPECT_NEAR(node->LocalPosition().y, 20, 1e-3);
    player->Stop();
    EXPECT_NEAR(node->LocalPosition().x, -200, 1e-3);
    EXPECT_NEAR(node->LocalPosition().y, 0, 1e-3);
}

TEST_F(ClipPlayerTest, LoopWrapsAndAPauseAfterTheLastKeyHolds) {
    AnimationClip turn("turn", WrapMode::Loop);
    turn.Rotation("", {{0, 0.f}, {1, 90.f}});
    turn.SetLength(2);  // a second's rest at 90 before each turn
    auto* player = node->AddComponent<ClipPlayer>(std::vector<AnimationClip>{turn});
    player->Play("turn");
    struct Case {
        // The times count from the start of play, and done turns them into steps for Run. At 2.25
        // s the second turn is 0.25 s old, which gives 22.5 degrees; 1.5 s falls into the rest at
        // 90.
        float after, degrees;
    } cases[] = {{0.25f, 22.5f}, {1.5f, 90}, {2.25f, 22.5f}, {4.5f, 45}};
    float done = 0;
    for (const Case& c : cases) {
        Run(c.after - done);
        done = c.after;
        EXPECT_NEAR(node->Rotation(), c.degrees, 1e-3) << c.after;
        EXPECT_TRUE(player->IsPlaying());
    }
    // A frame longer than the clip still lands at the right phase.
    Frame(2.25f);
    // The clip stood at 4.5 s, and 2.25 s more make 6.75. Three whole turns of 2 s leave 0.75 s,
    // or 67.5 degrees.
    EXPECT_NEAR(node->Rotation(), 67.5f, 1e-3);
}

TEST_F(ClipPlayerTest, OnceClipHoldsItsLastKeyAndCallsItsEndOnce) {
    auto* player = node->AddComponent<ClipPlayer>(std::vector<AnimationClip>{Walk(WrapMode::Once)});
    int ends = 0;
    player->Play("walk", [&] { ++ends; });
    // Stops short of the clip's 2 s, so the callback must still be waiting; the next half second
    // crosses the end.
    Run(1.75f);
    EXPECT_EQ(ends, 0);
    Run(0.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->CurrentClip(), "walk");
    EXPECT_EQ(node->LocalPosition(), Vec2(110, 50));
    EXPECT_NEAR(node->Rotation(), 80, 1e-4);
    Run(1);
    EXPECT_EQ(ends, 1);
    // Played again after its end, it starts over.
    player->Play("walk", [&] { ++ends; });
    // Starting over goes back to the rest position. Had the held end been taken as the new rest,
    // the node would begin at (110, 50) and drift further with each play.
    EXPECT_EQ(node->LocalPosition(), Vec2(100, 50));
    Run(2.25f);
    EXPECT_EQ(ends, 2);
}

TEST_F(ClipPlayerTest, SwitchingClipsStartsAtTheFirstKeyAndRestsWhatTheNewOneLeaves) {
    // Rest values other than one show that scale and tint multiply: halfway through, the scale is
    // 1.5 * 2 = 3, and green stays at 0.5 because its factor is 1 throughout.
    node->SetLocalScale(2);
    swatch->SetColor({1, 0.5f, 1, 1});
    AnimationClip play("play", WrapMode::Loop);
    play.Rotation("", {{0, 0.f}, {1, 40.f}});
    play.Scale("", {{0, Vec2(1, 1)}, {1, Vec2(2, 2)}});
    play.Tint("", {{0, Color(1, 1, 1, 1)}, {1, Color(0.5f, 1, 1, 0)}});
    AnimationClip idle("idle", WrapMode::Loop);
    idle.Scale("", {{0, Vec2(1.5f, 1.5f)}, {1, Vec2(1, 1)}});
    auto* player = node->AddComponent<ClipPlayer>(std::vector<AnimationClip>{play, idle});

    player->Play("play");
    Run(0.5f);
    EXPECT_NEAR(node->Rotation(), 20, 1e-3);
    EXPECT_NEAR(node->LocalScale().x, 3, 1e-4);  // factors on the rest scale 2
    EXPECT_NEAR(swatch->GetColor().r, 0.75f, 1e-4);
    EXPECT_NEAR(swatch->GetColor().g, 0.5f, 1e-4);
    // Playing the clip already on goes on where it is.
    player->Play("play");
    EXPECT_NEAR(player->ClipTime(), 0.5f, 1e-6);

    // The new clip has a scale track only, so the rotation and colour left over from the old one
    // must go back to rest instead of staying half played.
    player->Play("idle");
    EXPECT_EQ(player->ClipTime(), 0);
    EXPECT_NEAR(node->LocalScale().x, 3, 1e-4);  // idle's first key: 1.5 x rest
    EXPECT_NEAR(node->Rotation(), 0, 1e-4);      // not in idle: back to rest
    EXPECT_EQ(swatch->GetColor(), Color(1, 0.5f, 1, 1));
    // A still clip writes nothing, so an idle screen is not drawn again.
    AnimationClip still("still", WrapMode::Loop);
    still.Scale("", {{0, Vec2(1, 1)}});
    still.Rotation("", {{0, 0.f}});
    player->AddClip(still);
    player->Play("still");
    Frame(1.f / 64);
    // Cleared by hand after the first frame, so that any write during the following quarter second
    // would show up in the flag.
    gRenderDirty = false;
    Run(0.25f);
    EXPECT_FALSE(gRenderDirty);

    player->Play("play");
    // The clip begins again at its first key, a factor of 1 on the rest scale of 2, and not where
    // it was left.
    EXPECT_NEAR(node->LocalScale().x, 2, 1e-4);
    player->Stop();
    EXPECT_EQ(node->LocalScale(), Vec2(2, 2));
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ClipPlayerTest, UnknownClipIsLoggedAndIgnored) {
    auto* player = node->AddComponent<ClipPlayer>(std::vector<AnimationClip>{Walk(WrapMode::Loop)});
    player->Play("walk");
    Run(0.5f);
    LogCapture logged;
    // The refused call must leave the running clip alone. It goes on from 0.5 s, and half a second
    // later reaches the key at 1 s, 10 to the right of the rest position.
    EXPECT_FALSE(player->Play("jump"));
    EXPECT_TRUE(logged.Contains("no clip named \"jump\"", LogLevel::Warning));
    EXPECT_EQ(player->CurrentClip(), "walk");
    EXPECT_TRUE(player->IsPlaying());
    Run(0.5f);
    EXPECT_NEAR(node->LocalPosition().x, 110, 1e-3);
}

TEST_F(ClipPlayerTest, ChildTrackWhoseNodeIsGoneIsSkippedAndFoundAgainOnTheNextPlay) {
    Node* glow = Node::Create("Glow", Node::Create("Frame", node));
    AnimationClip pulse("pulse", WrapMode::Loop);
    pulse.Scale("Frame/Glow", {{0, Vec2(1, 1)}, {1, Vec2(3, 3)}});
    pulse.Rotation("", {{0, 0.f}, {1, 10.f}});
    pulse.Alpha("Frame/Glow", {{0, 1.f}});  // no graphic there
    LogCapture logged;
    auto* player = node->AddComponent<ClipPlayer>(std::vector<AnimationClip>{pulse});
    player->Play("pulse");
    // The one warning so far comes from the alpha track, which finds no graphic to act on. The
    // other two tracks play on regardless.
    EXPECT_EQ(logged.Count(LogLevel::Warning), 1);
    Run(0.5f);
    EXPECT_NEAR(glow->LocalScale().x, 2, 1e-4);

    Node::DestroyImmediate(glow);
    // Two steps follow the removal, so a warning repeated on each update would push the count past
    // 2.
    Run(0.25f);
    Run(0.25f);
    EXPECT_EQ(logged.Count(LogLevel::Warning), 2);  // the gone node, once
    EXPECT_TRUE(logged.Contains("\"Frame/Glow\" is gone", LogLevel::Warning));
    EXPECT_NEAR(node->Rotation(), 0, 1e-3);  // the other track went on (wrapped to 0)

    Node* again = Node::Create("Glow", node->Find("Frame"));
    // Restart looks the nodes up again and finds the new child by its path. Play would not do
    // here, as it lets a clip that is already on go on where it is.
    player->Restart();
    Run(0.5f);
    EXPECT_NEAR(again->LocalScale().x, 2, 1e-4);
}

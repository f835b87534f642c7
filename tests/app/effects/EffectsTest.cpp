/*
 * Steps effect components through simulated time and compares the scale, angle, position, alpha or
 * sprite index they produce with fixed expected values. The steady motions share one table of
 * curves, each run on a fresh node; effects with random waits, one-frame changes, callbacks or a
 * lifetime have tests of their own. The last two tests cover layout beside measured text and the
 * clip names handed to a ClipPlayer. The tests move time on themselves with Run and Frame, so each
 * value belongs to a known moment.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/effects/Clips.h"
#include "app/effects/FrameReverseImage.h"
#include "app/effects/LayoutAids.h"
#include "app/effects/MotionEffects.h"
#include "app/effects/PanelEffects.h"
#include "app/effects/ScaleEffects.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace vantile;

namespace {

// Frames of 1/64 s with speeds picked so that every step is exact in binary: the turns land on
// the frame the bounds name.
struct EffectsTest : vt::testing::TweenFixture {
    vt::Node* node = vt::Node::Create("thing");
};

// One row of the table: attach sets the effect up on a new node and read takes the value to
// compare. Times in points count from the start and have to rise, since the test runs only the gap
// between neighbours.
struct Curve {
    const char* name;
    std::function<void(vt::Node*)> attach;
    std::function<float(vt::Node*)> read;
    std::vector<std::pair<float, float>> points;  // seconds from the start, value
};

float ScaleX(vt::Node* n) { return n->LocalScale().x; }

}  // namespace

TEST_F(EffectsTest, EachCurveAtAFewFrameTimes) {
    // The first row in numbers: at 0.25 per second the scale needs 0.5 s from 1 up to 1.125, then
    // 1 s down to 0.875, which is reached at 1.5 s; 0.25 s later it is back up at 0.9375.
    const Curve curves[] = {
        {"ScaleEff grows, turns at the maximum, turns at the minimum",
         [](vt::Node* n) { n->AddComponent<ScaleEff>()->Init(1.125f, 0.875f, 0.25f, true); },
         ScaleX,
         {{0.25f, 1.0625f}, {0.5f, 1.125f}, {0.75f, 1.0625f}, {1.5f, 0.875f}, {1.75f, 0.9375f}}},
        {"ScaleEff waits out its start delay",
         [](vt::Node* n) { n->AddComponent<ScaleEff>()->Init(1.125f, 0.875f, 0.25f, 0.25f); },
         ScaleX,
         {{0.25f, 1}, {0.5f, 1.0625f}}},
        {"ScaleEff switched off stays",
         [](vt::Node* n) { n->AddComponent<ScaleEff>()->Init(1.125f, 0.875f, 0.25f, false); },
         ScaleX,
         {{1, 1}}},
        {"BreathEffect between 1 and its maximum",
         [](vt::Node* n) {
             auto* b = n->AddComponent<BreathEffect>();
             b->MaxScale = 1.125f;
             b->ScaleSpeed = 0.25f;
             // The 1.5 set here must not survive: enabling starts the breath at 1, so 0.25 s later
             // the scale reads 1.0625.
             n->SetLocalScale(1.5f);
             b->SetEnable(true);
         },
         ScaleX,
         {{0.25f, 1.0625f}, {0.5f, 1.125f}, {1, 1}, {1.25f, 1.0625f}}},
        {"ColorAlphaEff in bytes per second",
         [](vt::Node* n) {
             n->AddComponent<vt::testing::Swatch>()->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
             // 255 / 4 bytes per second is 0.25 of full alpha per second, so 0.5 climbs to 1 in 2
             // s and is back at 0.5 at 4 s.
             n->AddComponent<ColorAlphaEff>()->Init(1, 0.5f, 0, 255 / 4.f);
         },
         [](vt::Node* n) { return n->GetComponent<vt::Graphic>()->Alpha(); },
         {{1, 0.75f}, {2, 1}, {2.5f, 0.875f}, {4, 0.5f}, {4.5f, 0.625f}}},
        {"UpAndDownEffect bobs around its origin",
         [](vt::Node* n) {
             // The size of the last argument does not change the speed: with 7 the node still
             // rises 64 * 0.125 = 8 in the first eighth of a second.
             n->AddComponent<UpAndDownEffect>()->Intial({30, 0}, 64, 16, 0, 7);
         },
         [](vt::Node* n) { return n->LocalPosition().y; },
         {{0.125f, 8}, {0.25f, 16}, {0.5f, 0}, {0.75f, -16}, {0.875f, -8}}},
        {"UpAndDownEffect going down from a shifted start",
         [](vt::Node* n) {
             // Starts at 100 + 8 and moves down to 100 - 16 = 84, reached after 24 / 64 = 0.375 s;
             // the remaining 0.125 s brings it up 8 to 92.
             n->AddComponent<UpAndDownEffect>()->Intial({0, 100}, 64, 16, 8, -1);
         },
         [](vt::Node* n) { return n->LocalPosition().y; },
         {{0, 108}, {0.125f, 100}, {0.5f, 92}}},
        {"RotateXYZ spins from its start angle",
         [](vt::Node* n) {
             n->SetRotation(10);
             n->AddComponent<RotateXYZ>()->RotateV3 = {0, 0, 0.5f};
         },
         [](vt::Node* n) { return n->Rotation(); },
         {{0.5f, 60}, {1, 110}}},
    };
    for (const Curve& c : curves) {
        SCOPED_TRACE(c.name);
        vt::Node* n = vt::Node::Create(c.name);
        c.attach(n);
        float done = 0;
        for (auto [at, value] : c.points) {
            Run(at - done);
            done = at;
            EXPECT_NEAR(c.read(n), value, 1e-4) << "at " << at << " s";
        }
        // The alpha pulse leaves the colour alone.
        if (auto* g = n->GetComponent<vt::Graphic>()) {
            EXPECT_EQ(g->GetColor().g, 0.4f);
        }
    }
}

TEST_F(EffectsTest, RotateAndShakeWaitARandomTimeThenWiggleToMinusTwentyAndBack) {
    vt::Random::Seed(7);
    auto* rotate = node->AddComponent<RotateEffect>();
    Frame(1.f / 64);
    for (int cycle = 0; cycle < 3; ++cycle) {
        // The wait is read when a frame may already have been taken off it, hence the lower bound
        // one frame under 1 s.
        SCOPED_TRACE(cycle);
        // RotateEffect's delays come as 2 and 1: the wait lies between them either way.
        EXPECT_GE(rotate->Wait(), 1 - 1.f / 64);
        EXPECT_LE(rotate->Wait(), 2);
        while (!rotate->Wiggling()) Frame(1.f / 64);
        float lowest = 0;
        while (rotate->Wiggling()) {
            Frame(1.f / 64);
            lowest = std::min(lowest, node->Rotation());
        }
        EXPECT_NEAR(lowest, kWiggleAngle, 0.5f);
        EXPECT_EQ(node->Rotation(), 0);
    }
    // ShakeEffect waits 4-6 s, then sets its scale and wiggles.
    vt::Node* other = vt::Node::Create("other");
    auto* shake = other->AddComponent<ShakeEffect>();
    shake->ScaleIntial = 1.25f;
    // 3.75 s is short of the shortest wait, so nothing may have changed yet. The next run brings
    // the total to 6 s and one frame, past the longest wait; how far the wiggle has got depends on
    // the draw, so only its range is checked.
    Run(3.75f);
    EXPECT_EQ(other->LocalScale().x, 1);
    EXPECT_FALSE(shake->Wiggling());
    Run(2.25f + 1.f / 64);
    EXPECT_EQ(other->LocalScale().x, 1.25f);
    EXPECT_LE(other->Rotation(), 0);
    EXPECT_GE(other->Rotation(), kWiggleAngle);
}

TEST_F(EffectsTest, CardSpecialScaleNudgesForOneFrame) {
    auto* nudge = node->AddComponent<CardSpecialScale>();
    nudge->localScale = {2, 2};
    node->SetLocalScale(2);
    Frame(1.f / 64);
    EXPECT_EQ(node->LocalScale(), vt::Vec2(2, 2));
    // The request shows in the next frame as 2 * 1.01 and is gone in the one after, when the scale
    // is back at localScale.
    nudge->SetScaleToScale();
    std::vector<float> frames;
    for (int i = 0; i < 3; ++i) {
        Frame(1.f / 64);
        frames.push_back(node->LocalScale().x);
    }
    EXPECT_EQ(frames, (std::vector<float>{2 * 1.01f, 2, 2}));
    EXPECT_TRUE(nudge->Resting());
}

TEST_F(EffectsTest, FlipBookGoesBackAndForthAndStopsAtItsEndAfterEffectEnd) {
    auto* image = node->AddComponent<vt::Image>();
    auto* book = node->AddComponent<FrameReverseImage>();
    for (int i = 0; i < 3; ++i) book->SpriteList.push_back(std::make_shared<vt::Sprite>());
    book->FramePerTime = 1.f / 16;  // a tick every 4 frames
    book->FirstWait = 0.25f;
    book->Intial(0, 1, 1);
    EXPECT_EQ(image->GetSprite(), book->SpriteList[0]);
    book->EffectStart();
    Run(0.25f);  // the first wait
    EXPECT_EQ(book->Index(), 0);
    std::vector<int> ticks;
    auto tick = [&] {
        Run(1.f / 16);
        ticks.push_back(book->Index());
    };
    // Traced: the index reaches 2 on the second tick, stays for the four ticks of the hold, passes
    // 1 on the seventh and reaches 0 on the eighth.
    for (int i = 0; i < 13; ++i) tick();
    // Each end is held four frame times before it turns back.
    EXPECT_EQ(ticks, (std::vector<int>{1, 2, 2, 2, 2, 2, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(image->GetSprite(), book->SpriteList[1]);

    // Going up, ending: it still turns at the far end (not its end direction) and stops at 2...
    ticks.clear();
    book->Intial(1, -1, 1);
    book->EffectStart();
    // EffectStart has already taken the 0.25 s wait, so this change does not shorten it: the first
    // step, from 1 to 0, still comes only after the Run(0.25f) below.
    book->FirstWait = 0;
    book->EffectEnd();
    Run(0.25f);
    for (int i = 0; i < 12; ++i) tick();
    EXPECT_EQ(ticks, (std::vector<int>{0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2}));
    EXPECT_FALSE(book->IsEffect);
    EXPECT_EQ(image->GetSprite(), book->SpriteList[2]);
    // ... and a paused book does not move.
    Run(1);
    EXPECT_EQ(book->Index(), 2);
}

TEST_F(EffectsTest, OpenPanelEffectPopsInOnUnscaledTimeAndCallsBackOnce) {
    world.GetTime().timeScale = 0;
    int calls = 0;
    auto* pop = node->AddComponent<OpenPanelEffect>();
    pop->callback = [&] { ++calls; };
    Frame(1.f / 64);
    EXPECT_LT(node->LocalScale().x, 0.2f);
    EXPECT_TRUE(pop->Playing());
    Run(0.5f);
    EXPECT_EQ(node->LocalScale(), vt::Vec2(1, 1));
    EXPECT_EQ(calls, 1);
    // Restarting drops the scale to 0 at once, without waiting for a frame. The callback was used
    // up by the first run, so calls stays at 1.
    pop->StartEffect();
    EXPECT_EQ(node->LocalScale(), vt::Vec2(0, 0));
    Run(0.75f);
    EXPECT_EQ(node->LocalScale(), vt::Vec2(1, 1));
    EXPECT_EQ(calls, 1);
}

TEST_F(EffectsTest, AutoDestroyElementRemovesItsNodeAfterItsTime) {
    node->AddComponent<AutoDestroyElement>()->DestroyTime = 0.5f;
    vt::Weak<vt::Node> watched = node;
    Run(0.25f);
    EXPECT_TRUE(watched);
    Run(0.25f + 1.f / 64);
    EXPECT_FALSE(watched);
}

TEST_F(EffectsTest, ImageBesideTextOnEitherSideAndUnderline) {
    // Shuts the fonts down on every way out, including the early return of the ASSERT below.
    struct Opened {
        Opened() { vt::Fonts::Init(std::string(VANTILE_TEST_ASSETS) + "/Fonts"); }
        ~Opened() { vt::Fonts::Shutdown(); }
    } opened;
    vt::Node* icon = vt::Node::Create("icon", node);
    icon->SetSizeDelta({40, 40});
    icon->SetLocalScale(1.5f);  // 60 wide on screen
    icon->SetLocalPosition({0, 7});
    vt::Node* label = vt::Node::Create("label", node);
    auto* text = label->AddComponent<vt::Text>();
    text->SetWrap(false);
    text->SetText("x 50");
    label->SetLocalPosition({0, -3});
    const float t = text->PreferredWidth();
    ASSERT_GT(t, 20);

    auto* pair = node->AddComponent<ImageTextElement>();
    pair->Image = icon;
    pair->Text = text;
    pair->offset = 10;
    // The pair is centred as a whole: each part moves by half the other's width plus half the gap.
    // With t = 50 and the text on the left, the text centre goes to -35 and spans -60 to -10, the
    // image centre goes to 30 and spans 0 to 60, leaving the gap of 10.
    struct Case {
        ImageTextElement::Site site;
        float textX, imageX;
    } cases[] = {
        {ImageTextElement::Site::Left, -(10 + 60) / 2.f, (10 + t) / 2},
        {ImageTextElement::Site::Right, (10 + 60) / 2.f, -(10 + t) / 2},
    };
    for (const Case& c : cases) {
        pair->TextSite = c.site;
        pair->SetSize();
        EXPECT_NEAR(label->LocalPosition().x, c.textX, 1e-3);
        EXPECT_NEAR(icon->LocalPosition().x, c.imageX, 1e-3);
        EXPECT_NEAR(label->LocalPosition().y, -3, 1e-4);
        EXPECT_NEAR(icon->LocalPosition().y, 7, 1e-4);
    }
    vt::Node* line = vt::Node::Create("line", label);
    line->AddComponent<TextLineElement>()->LinkText = text;
    Frame(1.f / 64);
    EXPECT_EQ(line->Size(), vt::Vec2(t + 10, 2));
}

// Each animated thing gets the clip names its panel plays: the lively one moves the node away
// from its layout and keeps going; the other puts it back (or, for the chest, ends once).
TEST_F(EffectsTest, ClipSetsCarryTheNamesTheirPanelsPlay) {
    struct Set {
        const char* what;
        std::vector<vt::AnimationClip> clips;
        const char* lively;
        const char* other;
        bool otherEnds;
    } sets[] = {
        {"video button", Clips::VideoButton(), "play", "idle", false},
        {"free-coin entry", Clips::FreeCoinEntry(), "play", "idle", false},
        {"spin entry", Clips::SpinEntry(), "animation", "idle", false},
        {"mission chest", Clips::MissionChest(), "idle_purple", "active_purple", true},
    };
    vt::LogCapture logged;
    for (Set& set : sets) {
        SCOPED_TRACE(set.what);
        vt::Node* icon = vt::Node::Create(set.what);
        icon->AddComponent<vt::testing::Swatch>();
        // Off the origin, so a clip that wrote positions without regard to the layout would be
        // caught by the checks below.
        icon->SetLocalPosition({40, -60});
        auto* player = icon->AddComponent<vt::ClipPlayer>(set.clips);
        ASSERT_TRUE(player->Play(set.lively));
        bool moved = false;
        for (int i = 0; i < 3 * 64; ++i) {
            Frame(1.f / 64);
            moved = moved || icon->LocalScale() != vt::Vec2(1, 1) || icon->Rotation() != 0 ||
                    icon->LocalPosition() != vt::Vec2(40, -60);
        }
        EXPECT_TRUE(moved);
        EXPECT_TRUE(player->IsPlaying());
        int ends = 0;
        // Two seconds are enough for the chest's clip to end, once; the idle clips must not report
        // an end.
        ASSERT_TRUE(player->Play(set.other, [&] { ++ends; }));
        Run(2);
        EXPECT_EQ(ends, set.otherEnds ? 1 : 0);
        if (!set.otherEnds) {
            EXPECT_NEAR(icon->LocalScale().x, 1, 1e-5);
            EXPECT_NEAR(icon->Rotation(), 0, 1e-4);
            EXPECT_NEAR(icon->LocalPosition().x, 40, 1e-4);
            EXPECT_NEAR(icon->LocalPosition().y, -60, 1e-4);
        }
    }
    EXPECT_EQ(logged.Count(vt::LogLevel::Warning), 0);
}

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace vt;
using vt::testing::TweenFixture;

namespace {

struct EaseCase {
    Ease ease;
    float at[3];  // progress at a quarter, half and three quarters of the time
};

// Reference values from the standard closed forms (overshoot 1.70158).
const EaseCase kEases[] = {
    {Ease::Linear, {0.25f, 0.5f, 0.75f}},
    {Ease::InSine, {0.0761205f, 0.2928932f, 0.6173166f}},
    {Ease::OutSine, {0.3826834f, 0.7071068f, 0.9238795f}},
    {Ease::InOutSine, {0.1464466f, 0.5f, 0.8535534f}},
    {Ease::InQuad, {0.0625f, 0.25f, 0.5625f}},
    {Ease::OutQuad, {0.4375f, 0.75f, 0.9375f}},
    {Ease::InOutQuad, {0.125f, 0.5f, 0.875f}},
    {Ease::InCubic, {0.015625f, 0.125f, 0.421875f}},
    {Ease::OutCubic, {0.578125f, 0.875f, 0.984375f}},
    {Ease::InOutCubic, {0.0625f, 0.5f, 0.9375f}},
    {Ease::InQuint, {0.0009766f, 0.03125f, 0.2373047f}},
    {Ease::OutQuint, {0.7626953f, 0.96875f, 0.9990234f}},
    {Ease::InOutQuint, {0.015625f, 0.5f, 0.984375f}},
    {Ease::InBack, {-0.0641366f, -0.0876975f, 0.1825903f}},
    {Ease::OutBack, {0.8174097f, 1.0876975f, 1.0641366f}},
    {Ease::InOutBack, {-0.0996818f, 0.5f, 1.0996818f}},
    {Ease::InBounce, {0.0273438f, 0.234375f, 0.5273438f}},
    {Ease::OutBounce, {0.4726562f, 0.765625f, 0.9726562f}},
    {Ease::InOutBounce, {0.1171875f, 0.5f, 0.8828125f}},
};

}  // namespace

TEST(EaseTest, CurvesMatchTheirClosedFormsAndEndExactly) {
    for (const auto& c : kEases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(EaseValue(c.ease, 0), 0.f);
        EXPECT_EQ(EaseValue(c.ease, 1), 1.f);
        EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.f);
        EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.f);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(EaseValue(c.ease, 0.25f * (i + 1)), c.at[i], 1e-5f);
    }
    // A smaller overshoot pulls the back eases in.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.8f, 0.5f), 1.008f, 1e-5f);
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.8f), 1.0464506f, 1e-5f);
}

using EaseTweenTest = TweenFixture;

// Every ease through a real tween with a delay: nothing moves during the delay, the start value
// is read when the delay ends, and the end lands exactly on the target.
TEST_F(EaseTweenTest, TweenFollowsItsEaseAfterTheDelay) {
    for (const auto& c : kEases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        Node* node = Node::Create("n");
        node->SetLocalPosition({0, 7});
        log.clear();
        DoLocalMoveX(node, 100, 1).SetEase(c.ease).SetDelay(0.5f).OnStart(Note("start"));
        Run(0.25f);
        EXPECT_EQ(node->LocalPosition().x, 0);
        EXPECT_TRUE(log.empty());
        // Moved by something else during the delay: the tween starts from there.
        node->SetLocalPosition({-20, 7});
        Run(0.25f);
        EXPECT_EQ(log, std::vector<std::string>{"start"});
        const float from = -20;
        for (int i = 0; i < 3; ++i) {
            Run(0.25f);
            EXPECT_NEAR(node->LocalPosition().x, from + (100 - from) * c.at[i], 1e-3f);
        }
        Run(0.25f);
        EXPECT_EQ(node->LocalPosition(), Vec2(100, 7));
        EXPECT_EQ(tweens.ActiveCount(), 0u);
        Node::DestroyImmediate(node);
    }
}

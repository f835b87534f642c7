/*
 * Measures spline curves independently of their own length tables and then moves nodes along such
 * paths with tweens. The spline test walks each curve in tiny parameter steps, adds up the
 * distances, and uses that walk to judge both the reported length and the evenness of speed. The
 * tween tests sample the node's position at chosen times, where equal times must mean equal
 * distances.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Shortcuts.h"
#include "engine/tween/Spline.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace vt;

namespace {

void ExpectNear(Vec2 a, Vec2 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

}  // namespace

TEST(SplineTest, PassesThroughItsPointsAtConstantSpeed) {
    const std::vector<Vec2> points = {{0, 0}, {100, 0}, {100, 100}, {0, 150}};
    const struct {
        SplineType type;
        bool closed;
    } cases[] = {{SplineType::Linear, false},
                 {SplineType::Linear, true},
                 {SplineType::CatmullRom, false},
                 {SplineType::CatmullRom, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.closed ? " closed" : " open"));
        Spline spline(points, c.type, c.closed);
        // Whole parameters fall on the given points, one unit per segment.
        for (size_t i = 0; i < points.size(); ++i)
            ExpectNear(spline.PointAtParameter(static_cast<float>(i)), points[i]);
        EXPECT_EQ(spline.Point(0), points.front());
        EXPECT_EQ(spline.Point(1), c.closed ? points.front() : points.back());
        if (c.type == SplineType::Linear) {
            // The sides are 100, 100 and about 111.8; closing adds the 150 from (0, 150) back to
            // (0, 0).
            EXPECT_NEAR(spline.Length(), 200 + std::sqrt(100.f * 100 + 50 * 50) + (c.closed ? 150 : 0),
                        1e-3f);
        }
        // Equal steps of u cover equal lengths: measured against a fine walk of the curve.
        std::vector<Vec2> walk;
        std::vector<float> walked;
        const float segments = static_cast<float>(spline.SegmentCount());
        float length = 0;
        // The closed straight outline of about 461.8 gives steps of 0.023, fine enough for the 0.1
        // limit below.
        for (int k = 0; k <= 20000; ++k) {
            const Vec2 p = spline.PointAtParameter(segments * float(k) / 20000);
            if (!walk.empty()) length += Vec2::Distance(walk.back(), p);
            walk.push_back(p);
            walked.push_back(length);
        }
        EXPECT_NEAR(spline.Length(), length, length * 1e-3f);
        for (int k = 1; k < 20; ++k) {
            // Point takes a share of the length. On the open straight path k = 5 asks for 311.8 /
            // 4 = 77.95, so the nearest sample must have walked about that far.
            const Vec2 p = spline.Point(float(k) / 20);
            size_t nearest = 0;
            for (size_t i = 1; i < walk.size(); ++i)
                if ((walk[i] - p).SqrLength() < (walk[nearest] - p).SqrLength()) nearest = i;
            EXPECT_LT((walk[nearest] - p).Length(), 0.1f);  // on the curve
            EXPECT_NEAR(walked[nearest], length * float(k) / 20, length * 2e-3f) << k;
        }
    }
    EXPECT_EQ(Spline().Point(0.5f), Vec2());
    EXPECT_EQ(Spline({{3, 4}}).Point(0.5f), Vec2(3, 4));
}

using PathTest = vt::testing::TweenFixture;

TEST_F(PathTest, StraightPathIsWalkedAtConstantSpeed) {
    Node* node = Node::Create("n");
    node->SetLocalPosition({0, 0});
    // The node's own position is the first point: 100 along x, then 300 along y. At time 0.5, 200
    // units are done, which is (100, 100).
    DoLocalPath(node, {{100, 0}, {100, 300}}, 1);  // 400 units
    const struct {
        float at;
        Vec2 p;
    } checks[] = {{0.125f, {50, 0}}, {0.25f, {100, 0}}, {0.5f, {100, 100}}, {1, {100, 300}}};
    float done = 0;
    for (const auto& c : checks) {
        Run(c.at - done);
        done = c.at;
        ExpectNear(node->LocalPosition(), c.p);
    }
    EXPECT_EQ(node->LocalPosition(), Vec2(100, 300));
}

TEST_F(PathTest, CurvedPathReachesMidLengthAtMidTime) {
    Node* node = Node::Create("n");
    node->SetLocalPosition({0, 0});
    DoLocalPath(node, {{100, 100}, {200, 0}, {300, 100}}, 1, {SplineType::CatmullRom});
    std::vector<Vec2> trail = {node->LocalPosition()};
    for (int i = 0; i < 64; ++i) {
        // 1/64 is exact in binary, so 64 frames add up to exactly 1 and the 32nd ends at half the
        // time.
        Frame(1.f / 64);
        trail.push_back(node->LocalPosition());
    }
    float total = 0, half = 0;
    for (size_t i = 1; i < trail.size(); ++i) {
        total += Vec2::Distance(trail[i - 1], trail[i]);
        if (i == 32) half = total;
    }
    EXPECT_NEAR(half / total, 0.5f, 0.01f);
    // The direct line is about 316.2 long, so the limit is about 411; the straight legs through
    // the points already measure 424.
    EXPECT_GT(total, Vec2::Distance({0, 0}, {300, 100}) * 1.3f);  // it really curved through the points
    EXPECT_EQ(trail.back(), Vec2(300, 100));
}

TEST_F(PathTest, ClosedRelativeLoopsAndWorldPaths) {
    Node* node = Node::Create("n");
    node->SetLocalPosition({10, 20});
    // A closed square of side 100 from the start, twice round.
    Tween lap = DoLocalPath(node, {{100, 0}, {100, 100}, {0, 100}}, 1, {SplineType::Linear, true})
                    .SetRelative()
                    .SetLoops(2);
    // One and a half laps: 200 of the second lap's 400 units end at the far corner, (100, 100)
    // away from the start at (10, 20).
    Run(1.5f);
    ExpectNear(node->LocalPosition(), {110, 120});
    Run(0.5f);
    EXPECT_EQ(node->LocalPosition(), Vec2(10, 20));
    EXPECT_FALSE(lap.IsActive());

    Node* layer = Node::Create("layer");
    // The parent is shifted and turned, so the world points have to be converted into its space
    // for the card to arrive.
    layer->SetLocalPosition({-300, 40});
    layer->SetRotation(30);
    Node* card = Node::Create("card", layer);
    DoWorldPath(card, {{0, 0}, {50, -200}}, 0.5f, {SplineType::CatmullRom});
    Run(0.5f);
    ExpectNear(card->WorldPosition(), {50, -200});
}

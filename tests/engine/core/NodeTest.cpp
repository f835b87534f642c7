/*
 * Checks how nodes and their components behave inside a World: rectangle layout, transforms
 * through parents, component life cycle, deferred destruction, sibling order and scene loading.
 * Most of the tests build a small tree in the fixture's scene, step it with Frame and compare the
 * outcome. For the life cycle, Recorder components write each callback into one shared log, so a
 * single comparison checks both which callbacks ran and their order. A last test covers the log
 * capture itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

using namespace vt;

namespace {

// The log is borrowed, not owned. The fixture's world outlives a test's local variables, so a test
// has to destroy its recorders' nodes and run a Frame before its log goes out of scope.
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string tag;
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ":awake"); }
    void OnEnable() override { log->push_back(tag + ":enable"); }
    void Start() override { log->push_back(tag + ":start"); }
    void Update(float, float) override { log->push_back(tag + ":update"); }
    void OnDisable() override { log->push_back(tag + ":disable"); }
    void OnDestroy() override { log->push_back(tag + ":destroy"); }
};

struct WorldTest : ::testing::Test {
    World world;
    WorldTest() {
        world.Scenes().Register("Main", [](Scene&) {});
        world.Scenes().Load("Main");
    }
    // One whole frame of 1/60 s. The three calls belong together and in this order; destroyed
    // nodes are gone by the time it returns.
    void Frame() {
        world.BeginFrame(1.f / 60, 0);
        world.RunUpdates();
        world.EndFrame();
    }
};

}  // namespace

TEST_F(WorldTest, RectTransformMatchesUiSemantics) {
    Node* parent = Node::Create("parent");
    parent->SetSizeDelta({720, 1280});
    Node* child = Node::Create("child", parent);
    // Anchored to the top edge, pivot at the top: anchored position is measured from there.
    child->SetAnchors({0.5f, 1}, {0.5f, 1});
    child->SetPivot({0.5f, 1});
    child->SetSizeDelta({200, 100});
    child->SetAnchoredPosition({0, -70});
    // Local positions start at the parent's centre, so the top edge of a 1280-high parent is at
    // 640, and 70 below it is 570.
    EXPECT_EQ(child->LocalPosition(), Vec2(0, 640 - 70));
    // Stretched horizontally with insets.
    Node* bar = Node::Create("bar", parent);
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetSizeDelta({-20, 100});
    // On a stretched axis the size delta is added to the anchored span: 720 - 20 = 700 wide. The
    // vertical anchors coincide, so the height is the delta itself.
    EXPECT_EQ(bar->Size(), Vec2(700, 100));
    EXPECT_EQ(bar->LocalPosition(), Vec2(0, -640));
    bar->SetSize({300, 50});
    // SetSize works the delta out backwards: 300 - 720 = -420 across, while the unstretched height
    // stays 50.
    EXPECT_EQ(bar->SizeDelta(), Vec2(-420, 50));
    // Setting a local position round-trips through the anchored position.
    child->SetLocalPosition({10, 20});
    EXPECT_EQ(child->LocalPosition(), Vec2(10, 20));
    EXPECT_EQ(child->AnchoredPosition(), Vec2(10, 20 - 640));
}

TEST_F(WorldTest, WorldPositionFollowsScaleAndRotation) {
    Node* a = Node::Create("a");
    a->SetLocalPosition({100, 0});
    a->SetLocalScale(2);
    a->SetRotation(90);
    Node* b = Node::Create("b", a);
    b->SetLocalPosition({10, 0});
    // Scale comes first, then rotation, then translation: (10, 0) becomes (20, 0), turns 90
    // degrees to (0, 20) and ends at (100, 20).
    Vec2 w = b->WorldPosition();
    EXPECT_NEAR(w.x, 100, 1e-4);
    EXPECT_NEAR(w.y, 20, 1e-4);
    b->SetWorldPosition({0, 0});
    w = b->WorldPosition();
    EXPECT_NEAR(w.x, 0, 1e-3);
    EXPECT_NEAR(w.y, 0, 1e-3);
    // Reparenting with world position kept.
    Node* c = Node::Create("c");
    c->SetLocalPosition({-50, -50});
    b->SetParent(c, true);
    w = b->WorldPosition();
    EXPECT_NEAR(w.x, 0, 1e-3);
    EXPECT_NEAR(w.y, 0, 1e-3);
    // The new parent is unscaled, so b must take over the scale of 2 it used to inherit in order
    // to look the same.
    EXPECT_NEAR(b->LocalScale().x, 2, 1e-4);
}

TEST_F(WorldTest, LifeCycleOrderAndActiveFlags) {
    std::vector<std::string> log;
    Node* n = Node::Create("n");
    n->AddComponent<Recorder>(&log, "a");
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:update"}));
    log.clear();
    Node* parent = Node::Create("p");
    n->SetParent(parent, false);
    parent->SetActive(false);
    // Only the parent was switched off, but a node counts as active only while its ancestors are
    // active too.
    EXPECT_FALSE(n->ActiveInHierarchy());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable"}));
    log.clear();
    parent->SetActive(true);
    Node::Destroy(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enable"}));  // deferred: still here
    Frame();
    // A destroyed node gets one more update in the current frame, then OnDisable and OnDestroy.
    // Start does not run again after being re-enabled.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enable", "a:update", "a:disable", "a:destroy"}));
}

TEST_F(WorldTest, DestroyDuringUpdateIsDeferredAndSafe) {
    // Destroys another node and its own while the update loop is still going through them.
    struct Killer : Component {
        Weak<Node> victim;
        int updates = 0;
        void Update(float, float) override {
            ++updates;
            if (victim) Node::Destroy(victim.Get());
            Node::Destroy(GetNode());
        }
    };
    std::vector<std::string> log;
    Node* k = Node::Create("killer");
    Node* v = Node::Create("victim");
    auto* killer = k->AddComponent<Killer>();
    v->AddComponent<Recorder>(&log, "v");
    killer->victim = v;
    // Weak references turn false once their node is gone, so they can be tested after the frame
    // where raw pointers could not.
    Weak<Node> weakK = k, weakV = v;
    Frame();
    // The victim, created after the killer, still updates in the frame it is destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"v:awake", "v:enable", "v:start", "v:update", "v:disable",
                                             "v:destroy"}));
    EXPECT_FALSE(weakK);
    EXPECT_FALSE(weakV);
    // An extra frame after the destruction shows that the loop holds on to neither node.
    Frame();
}

TEST_F(WorldTest, ComponentsThatNeverUpdateStillStartOnceBeforeTheirFirstFrame) {
    // Opts out of updates, so the only reason for it to be in the update loop is a Start that is
    // still due.
    struct Still : Recorder {
        using Recorder::Recorder;
        bool WantsUpdate() const override { return false; }
    };
    std::vector<std::string> log;
    Node* shown = Node::Create("shown");
    shown->AddComponent<Still>(&log, "s");
    Node* hidden = Node::Create("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Still>(&log, "h");
    Frame();
    Frame();
    // The hidden one waits to be shown.
    EXPECT_EQ(log, (std::vector<std::string>{"s:awake", "s:enable", "h:awake", "s:start"}));
    EXPECT_EQ(world.UpdatingComponentCount(), 1u);  // the hidden one, still to start
    log.clear();
    hidden->SetActive(true);
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"h:enable", "h:start"}));
    EXPECT_EQ(world.UpdatingComponentCount(), 0u);
    // Both nodes go before log does, because their OnDisable and OnDestroy still write to it.
    Node::Destroy(shown);
    Node::Destroy(hidden);
    Frame();
}

TEST_F(WorldTest, ManyComponentsLeaveTheLoopInAnyOrderAndTheRestKeepTheirOrder) {
    std::vector<std::string> log;
    std::vector<Node*> nodes;
    for (int i = 0; i < 300; ++i) {
        nodes.push_back(Node::Create("n"));
        nodes.back()->AddComponent<Recorder>(&log, std::to_string(i));
    }
    // Gets every Start out of the way, so that later frames log updates alone.
    Frame();
    // Oldest first, then from the middle out: the loop is compacted between the two frames.
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 0) Node::Destroy(nodes[i]);
    Frame();
    // Indices divisible by 3 survive: 0, 3, up to 297, which makes 100.
    EXPECT_EQ(world.UpdatingComponentCount(), 100u);
    log.clear();
    Frame();
    ASSERT_EQ(log.size(), 100u);
    // The k-th survivor was created as number 3k, so matching tags prove that creation order was
    // kept.
    for (int k = 0; k < 100; ++k) EXPECT_EQ(log[k], std::to_string(3 * k) + ":update");
    // After the compaction every place is still right: the rest go, none left behind.
    for (int i = 297; i >= 0; i -= 3) Node::Destroy(nodes[i]);
    Frame();
    EXPECT_EQ(world.UpdatingComponentCount(), 0u);
    log.clear();
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(WorldTest, SiblingOrderAndFind) {
    Node* root = Node::Create("root");
    Node* a = Node::Create("a", root);
    Node* b = Node::Create("b", root);
    Node* deep = Node::Create("btnHint", b);
    // Find follows a path of names from child to child, while FindDeep looks for one name at any
    // depth.
    EXPECT_EQ(root->Find("b/btnHint"), deep);
    EXPECT_EQ(root->Find("b/none"), nullptr);
    EXPECT_EQ(root->FindDeep("btnHint"), deep);
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(0), b);
    EXPECT_EQ(a->SiblingIndex(), 1);
    // An index past the end is clamped: with two children, 5 puts b last, at 1.
    b->SetSiblingIndex(5);
    EXPECT_EQ(root->Child(1), b);
}

TEST_F(WorldTest, SceneLoadWaitsAFrameAndKeepsSurvivors) {
    bool built = false;
    world.Scenes().Register("NewMain", [&](Scene&) {
        built = true;
        Node::Create("table");
    });
    Node* keeper = Node::Create("keeper");
    world.Scenes().DontDestroyOnLoad(keeper);
    Node* gone = Node::Create("gone");
    Weak<Node> weakKeeper = keeper, weakGone = gone;
    auto op = world.Scenes().LoadAsync("NewMain");
    // Set before the first frame, so the load cannot activate until the test allows it.
    op->allowSceneActivation = false;
    Frame();
    EXPECT_FALSE(built);
    Frame();
    EXPECT_FALSE(built);  // waits for activation
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(built);
    EXPECT_TRUE(op->IsDone());
    // Activation replaces the old scene's nodes, except those marked to survive.
    EXPECT_TRUE(weakKeeper);
    EXPECT_FALSE(weakGone);
    ASSERT_NE(world.Scenes().Active(), nullptr);
    EXPECT_EQ(world.Scenes().Active()->Name(), "NewMain");
    EXPECT_NE(world.Scenes().Active()->FindRoot("table"), nullptr);
}

TEST(LogTest, CaptureSeesLevels) {
    LogCapture cap;
    Log::Warning("## orientation_1: boom");
    Log::Error("Prefabs/Nope is null");
    EXPECT_TRUE(cap.Contains("orientation_1", LogLevel::Warning));
    EXPECT_FALSE(cap.Contains("orientation_1", LogLevel::Error));
    // The count is per level, so the warning above is not included.
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

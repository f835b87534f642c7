/*
 * Checks the UI layer from the outside: node trees of canvases, images, buttons, scroll views and
 * fields are built, then the tests read back sizes, hits, events, draw counts and rendered pixels.
 * Positions in the trees are design units, y-up from the centre, while input and frame reads use
 * pixels, y-down, so points go through UiSystem or PixelOf before they are pressed. Tests that
 * only need geometry ask for layout directly, and the interactive ones queue input and run frames
 * so that it takes effect. Engine, Screen, Input and the registries hold state beyond one object,
 * so the order of setup and reset matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Headless.h"

using namespace vt;
using vt::test::HeadlessTest;

namespace {

// The default reference of 720x1280 matches the screen the UiTest pixel positions assume, where
// one design unit is one pixel. Two canvases with the same reference share one design space, so a
// point worked out on one is good on the other.
Node* MakeCanvas(const char* name, int order = 0, Vec2 reference = {720, 1280}) {
    Node* root = Node::Create(name);
    root->AddComponent<Canvas>()->sortingOrder = order;
    root->AddComponent<CanvasScaler>()->referenceResolution = reference;
    return root;
}

// The position is relative to the parent. The Image gets no sprite, yet it already draws as a
// plain box and takes presses, which the hit tests rely on.
Node* MakeBox(const char* name, Node* parent, Vec2 pos, Vec2 size) {
    Node* n = Node::Create(name, parent);
    n->SetSize(size);
    n->SetLocalPosition(pos);
    n->AddComponent<Image>();
    return n;
}

// The pointer rule: design = (pixel - centre) * ratio.
struct ScreenCase {
    int w, h;
    bool portrait;
    // Design units per pixel, so a screen denser than the reference has a ratio below 1: 720 /
    // 1080 is about 0.667.
    float ratio;
};

// Test names read as the screen they are about.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h << (c.portrait ? " portrait" : " landscape");
}

// Each case starts an Engine of its own at its own screen size, which is why this does not build
// on HeadlessTest.
class PointerRule : public ::testing::TestWithParam<ScreenCase> {};

}  // namespace

TEST_P(PointerRule, PixelsMapToDesignUnits) {
    const ScreenCase c = GetParam();
    EXPECT_NEAR(CanvasScaler::DesignRatio(static_cast<float>(c.w), static_cast<float>(c.h), c.portrait),
                c.ratio, 1e-6);
    EngineOptions o;
    o.width = c.w;
    o.height = c.h;
    Engine engine(o);
    ASSERT_TRUE(engine.Start());
    engine.GetWorld().Scenes().Register("S", [](Scene&) {});
    engine.GetWorld().Scenes().Load("S");
    Node* root = MakeCanvas("c", 0, c.portrait ? Vec2{720, 1280} : Vec2{1280, 720});
    // No frame is run in this test, so layout has to be asked for before sizes and conversions are
    // read.
    UiSystem::LayoutRootCanvases();
    // Pixels are y-down; design units y-up from the centre.
    const Vec2 px{c.w / 2.f + 100, c.h / 2.f - 50};
    // The pixel lies 100 right of the centre and 50 above it. At 1080x1920 that is (640, 910),
    // which comes out as about (66.7, 33.3) design units.
    const Vec2 d = UiSystem::ScreenToLocal(root, px);
    EXPECT_NEAR(d.x, 100 * c.ratio, 1e-3);
    EXPECT_NEAR(d.y, 50 * c.ratio, 1e-3);
    // The canvas covers the whole screen and keeps the reference's short side at least.
    EXPECT_NEAR(root->Size().x, c.w * c.ratio, 1e-2);
    EXPECT_NEAR(root->Size().y, c.h * c.ratio, 1e-2);
}

// The expected ratio is the larger of the two reference/screen quotients, so neither side of the
// canvas falls below its reference. For 1536x2048 they are 720/1536 = 0.469 and 1280/2048 = 0.625;
// 0.625 wins and the canvas is 960x1280. For 1080x2340 the width decides with 0.667, and the
// canvas grows to 720x1560.
INSTANTIATE_TEST_SUITE_P(Screens, PointerRule,
                         ::testing::Values(ScreenCase{720, 1280, true, 1.f},             // reference phone
                                           ScreenCase{1080, 1920, true, 720.f / 1080},   // 16:9 phone
                                           ScreenCase{1080, 2340, true, 720.f / 1080},   // long phone
                                           ScreenCase{1536, 2048, true, 1280.f / 2048},  // 4:3 tablet
                                           ScreenCase{1920, 1080, false, 1280.f / 1920},
                                           ScreenCase{2340, 1080, false, 720.f / 1080},  // long, landscape
                                           ScreenCase{2048, 1536, false, 1280.f / 2048}));

class UiTest : public HeadlessTest {};

TEST_F(UiTest, HitTestPicksTopmostTarget) {
    Node* low = MakeCanvas("low", 0);
    Node* high = MakeCanvas("high", 5);
    // a covers x from -100 to 100 and b from -50 to 150, so -80 meets a alone while 20 lies in
    // both and shows which one wins.
    Node* a = MakeBox("a", low, {0, 0}, {200, 200});
    Node* b = MakeBox("b", low, {50, 0}, {200, 200});  // later sibling: drawn over a
    Node* top = MakeBox("top", high, {300, 0}, {100, 100});
    UiSystem::LayoutRootCanvases();
    // Raycast takes screen pixels, so the design point is converted first. A miss comes back as
    // null rather than as a node.
    auto hit = [&](Vec2 designPoint) -> Node* {
        Graphic* g = UiSystem::Raycast(UiSystem::LocalToScreen(low, designPoint));
        return g ? g->GetNode() : nullptr;
    };
    EXPECT_EQ(hit({-80, 0}), a);
    EXPECT_EQ(hit({20, 0}), b);
    EXPECT_EQ(hit({300, 0}), top);
    // A graphic that is not a raycast target lets the press through.
    b->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(hit({20, 0}), a);
    // A group that does not block raycasts hides its whole subtree from input.
    b->GetComponent<Image>()->SetRaycastTarget(true);
    // The group sits on the root, above both a and b, so neither may answer. b was made a raycast
    // target again first, which leaves the group as the only reason for the null.
    low->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(hit({20, 0}), nullptr);
    low->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    // An inactive node is neither drawn nor hit.
    b->SetActive(false);
    EXPECT_EQ(hit({20, 0}), a);
    // A nested canvas with override sorting comes above a higher root canvas.
    Node* nested = Node::Create("nested", a);
    nested->AddComponent<Canvas>();
    nested->GetComponent<Canvas>()->overrideSorting = true;
    nested->GetComponent<Canvas>()->sortingOrder = 1000;
    // focus spans x 275 to 325 and top spans 250 to 350. At 300 both are candidates and the nested
    // order 1000 beats 5; at 340 only top is left.
    Node* focus = MakeBox("focus", nested, {300, 0}, {50, 50});
    EXPECT_EQ(hit({300, 0}), focus);
    EXPECT_EQ(hit({340, 0}), top);
}

// Covered: something else takes a press at the node's centre. What it is a part of (a button)
// and the button's other parts are no cover; a dim over it is, until it goes or lets presses
// through.
TEST_F(UiTest, ANodeIsCoveredWhenSomethingElseTakesItsPress) {
    Node* table = MakeCanvas("table", 0);
    Node* button = MakeBox("button", table, {0, -500}, {120, 100});
    // The icon carries no graphic, so a press at its centre lands on the label or on the button's
    // own image, both of which belong to the same button.
    Node* icon = Node::Create("icon", button);
    icon->SetSize({60, 60});
    MakeBox("label", button, {0, 0}, {120, 30});  // drawn over the icon
    UiSystem::LayoutRootCanvases();
    EXPECT_FALSE(UiSystem::Covered(icon));
    EXPECT_FALSE(UiSystem::Covered(button));
    EXPECT_FALSE(UiSystem::Covered(icon)) << "the button's label over its icon";
    Node* panels = MakeCanvas("panels", 10);
    // As large as the reference, so it reaches the button down at y -500, and its canvas order 10
    // puts it over the table's 0.
    Node* dim = MakeBox("dim", panels, {0, 0}, {720, 1280});
    EXPECT_TRUE(UiSystem::Covered(icon));
    EXPECT_TRUE(UiSystem::Covered(button));
    panels->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_FALSE(UiSystem::Covered(icon));
    panels->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    // Blocking was switched back on just before, so it is the dim's absence alone that uncovers
    // the icon here.
    dim->SetActive(false);
    EXPECT_FALSE(UiSystem::Covered(icon));
    // Only the parent is switched off; the icon counts as not shown because its ancestor is
    // inactive.
    button->SetActive(false);
    EXPECT_FALSE(UiSystem::Covered(icon)) << "not shown, so not covered";
}

TEST_F(UiTest, ButtonClicksOnlyWhenReleasedOverItself) {
    Node* c = MakeCanvas("c");
    Node* n = MakeBox("btn", c, {0, 0}, {200, 100});
    auto* button = n->AddComponent<Button>();
    int clicks = 0, presses = 0, releases = 0;
    button->onClick.Add([&] { ++clicks; });
    button->onPress.Add([&] { ++presses; });
    button->onRelease.Add([&] { ++releases; });
    Frame();
    const Vec2 centre = PixelOf(n);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    // Pressed scale while held.
    Press(centre);
    Frame();
    EXPECT_LT(n->LocalScale().x, 1.f);
    // The button is 100 high and reaches only 50 units from its centre, so 400 is well outside.
    // The press ends without a click, and the scale must return to exactly 1.
    Release(PixelOf(c, {0, 400}));
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(n->LocalScale().x, 1.f);
    // Not interactable: nothing.
    button->SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DragOnScrollViewCancelsTheChildButtonsClick) {
    Node* c = MakeCanvas("c");
    Node* view = MakeBox("view", c, {0, 0}, {400, 400});
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollView>();
    Node* content = Node::Create("content", view);
    // Anchors and pivot at the top centre hang the content from the view's upper edge, which is
    // 200 units above the centre of a view 400 high. With 1200 units of content, 800 can be
    // scrolled.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({400, 1200});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    Node* item = MakeBox("item", content, {0, -100}, {300, 80});
    int clicks = 0;
    item->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    Frame();
    const Vec2 start = PixelOf(item);
    Press(start);
    // A frame between press and move lets the button take the press first, so the drag has
    // something to cancel.
    Frame();
    MoveTo(start + Vec2{0, -150});  // finger moves up: content scrolls up
    Frame();
    Release(start + Vec2{0, -150});
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(content->LocalPosition().y, 200 - 1.f);
    // Elastic: pulled beyond the top, it springs back.
    scroll->SetNormalizedPosition({0, 0});
    Frame();
    const Vec2 top = PixelOf(item);
    Press(top);
    Frame();
    MoveTo(top + Vec2{0, 200});
    Frame();
    Release(top + Vec2{0, 200});
    // Frames are a sixtieth of a second, so the spring has two seconds to settle to within 0.001.
    Frame(120);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 1e-3);
    // A plain tap still clicks.
    Tap(PixelOf(item));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, NumericInputFieldTakesDigitsOnly) {
    Node* c = MakeCanvas("c");
    Node* n = MakeBox("field", c, {0, 0}, {300, 80});
    auto* field = n->AddComponent<InputField>();
    auto* text = Node::Create("text", n)->AddComponent<Text>();
    field->SetTextComponent(text);
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 7;
    std::string ended;
    field->onEndEdit.Add([&](const std::string& s) { ended = s; });
    Frame();
    Tap(PixelOf(n));
    EXPECT_TRUE(field->IsFocused());
    // The letters are dropped before the limit is applied: the digits are 12345678, and the first
    // seven stay. Were the letters counted, fewer digits would fit.
    Input::Instance().PushText("12a3x45678");
    Frame();
    EXPECT_EQ(field->GetText(), "1234567");
    // Each key gets its own frame, so Backspace has shortened the text to 123456 before Enter ends
    // the edit and hands it to onEndEdit.
    Input::Instance().PushEditKey(EditKey::Backspace);
    Frame();
    Input::Instance().PushEditKey(EditKey::Enter);
    Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, "123456");
}

// The limit counts characters, not bytes, and what is typed later is cut the same way.
TEST_F(UiTest, InputFieldKeepsTheFirstCharactersUpToItsLimit) {
    Node* c = MakeCanvas("c");
    Node* n = MakeBox("field", c, {0, 0}, {300, 80});
    auto* field = n->AddComponent<InputField>();
    field->SetTextComponent(Node::Create("text", n)->AddComponent<Text>());
    // Characters of one, two, three and four bytes and then b: 5 characters in 11 bytes. The
    // literal is split because a hex escape takes every hex digit that follows, and b is one.
    const std::string mixed =
        "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"
        "b";  // a é € 𝄞 b
    struct Case {
        // 0 means no limit, as the third case shows: the whole text stays and c is added, while
        // the tab and the newline are dropped.
        int limit;
        std::vector<std::string> typed;  // one frame each
        std::string kept;
    };
    // With limit 4 the mixed text keeps 10 bytes, and with limit 2 it keeps 3, never half a
    // character. After "ab" two places are left, so "cdef" adds only "cd".
    const Case cases[] = {
        {4, {mixed}, "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"},
        {2, {mixed}, "a\xC3\xA9"},
        {0, {mixed, "\tc\n"}, mixed + "c"},
        {4, {"ab", "cdef"}, "abcd"},
        {10, {std::string(1'000'000, '7')}, std::string(10, '7')},
    };
    for (const Case& k : cases) {
        // One field serves all cases, so the text of the previous one is cleared before the new
        // limit and typing.
        field->SetText("");
        field->characterLimit = k.limit;
        Frame();
        Tap(PixelOf(n));
        ASSERT_TRUE(field->IsFocused());
        for (const std::string& t : k.typed) {
            Input::Instance().PushText(t);
            Frame();
        }
        EXPECT_EQ(field->GetText(), k.kept) << k.limit;
        // Drops the focus so that the next case's tap has to gain it again.
        field->DeactivateInputField();
    }
}

TEST_F(UiTest, DrawIssuesOneCallPerSpriteAndCachesText) {
    Node* c = MakeCanvas("c");
    Bitmap bm(8, 8);
    auto sprite = SpriteRegistry::MakeSprite(bm);
    for (int i = 0; i < 50; ++i)
        MakeBox("b", c, {0, i * 10.f - 250}, {80, 118})->GetComponent<Image>()->SetSprite(sprite);
    auto* text = Node::Create("t", c)->AddComponent<Text>();
    text->GetNode()->SetSize({400, 60});
    text->SetText("Score 120");
    engine->Render();
    // 50 images and one text. Sharing a sprite does not merge the images into fewer calls.
    EXPECT_EQ(engine->GetRenderer()->Stats().drawCalls, 51);
    EXPECT_EQ(text->RasterCount(), 1);
    engine->Render();
    engine->Render();
    EXPECT_EQ(text->RasterCount(), 1);
    // RasterCount adds up over the text's life, while the renderer's stats tell about the latest
    // render, which reused the cached picture.
    EXPECT_EQ(engine->GetRenderer()->Stats().textRasters, 0);
    text->SetText("Score 125");
    engine->Render();
    EXPECT_EQ(text->RasterCount(), 2);
}

TEST_F(UiTest, RenderedPixelsShowColoursWhereNodesAre) {
    Node* c = MakeCanvas("c");
    Node* red = MakeBox("red", c, {-200, 0}, {100, 100});
    red->GetComponent<Image>()->SetColor(Color(1, 0, 0));
    Node* half = MakeBox("half", c, {200, 0}, {100, 100});
    half->GetComponent<Image>()->SetColor(Color(0, 0, 1));
    half->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    engine->clearColor = Color::Black();
    engine->Render();
    Bitmap frame;
    ASSERT_TRUE(engine->GetRenderer()->ReadPixels(frame));
    // On a 720x1280 frame the centre is pixel (360, 640), so design x -200 is column 160, the
    // middle of the red box.
    const uint8_t* r = frame.At(360 - 200, 640);
    EXPECT_GT(r[0], 240);
    EXPECT_LT(r[1], 10);
    const uint8_t* b = frame.At(360 + 200, 640);
    // Blue at half alpha over the black clear colour gives about 255 * 0.5 = 128; the margin
    // allows for rounding.
    EXPECT_NEAR(b[2], 128, 8);
    const uint8_t* bg = frame.At(360, 640);
    EXPECT_LT(bg[0] + bg[1] + bg[2], 10);
}

// A phone smaller than the design: 0.625 pixels a unit, so slice edges fall between pixels.
class UiSmallScreenTest : public HeadlessTest {
protected:
    // 450/720 and 800/1280 are both 0.625, so the canvas keeps exactly its reference size.
    UiSmallScreenTest() : HeadlessTest(450, 800) {}
};

TEST_F(UiSmallScreenTest, NineSlicesLeaveNoGapsBetweenThemAtAnyScale) {
    Node* c = MakeCanvas("c");
    Bitmap bm(30, 30);
    // White in every channel, so over a black background any dark pixel inside a box is a gap
    // between slices.
    std::fill(bm.pixels.begin(), bm.pixels.end(), uint8_t{255});
    auto sprite = SpriteRegistry::MakeSprite(bm, 1, SpriteBorder{10, 10, 10, 10});
    std::vector<Node*> boxes;
    for (int i = 0; i < 6; ++i) {
        // Fractional positions and sizes put the slice edges at different subpixel offsets: the
        // second box is 71.9 units wide, about 44.9 pixels. The boxes stay inside the frame, so At
        // is asked only for existing pixels, and they do not overlap, so none can hide a gap in
        // another.
        Node* n = MakeBox("b", c, {-250 + i * 101.3f, 37.7f * i - 100}, {64 + 7.9f * i, 86 + 3.1f * i});
        auto* image = n->GetComponent<Image>();
        image->SetSprite(sprite);
        image->SetType(Image::Type::Sliced);
        boxes.push_back(n);
    }
    engine->clearColor = Color::Black();
    engine->Render();
    Bitmap frame;
    ASSERT_TRUE(engine->GetRenderer()->ReadPixels(frame));
    for (Node* n : boxes) {
        const Rect r = n->LocalRect();
        // The y axis flips on the way to pixels, so the rectangle's Min has the larger screen y.
        // The loops therefore sort the corners with min and max.
        const Vec2 a = UiSystem::LocalToScreen(n, r.Min()), b = UiSystem::LocalToScreen(n, r.Max());
        int dark = 0;
        // One pixel in from every edge, where rounding may go either way.
        for (int y = static_cast<int>(std::min(a.y, b.y)) + 1; y < static_cast<int>(std::max(a.y, b.y)) - 1;
             ++y)
            for (int x = static_cast<int>(std::min(a.x, b.x)) + 1;
                 x < static_cast<int>(std::max(a.x, b.x)) - 1; ++x)
                if (frame.At(x, y)[0] < 200) ++dark;
        EXPECT_EQ(dark, 0) << "box at " << n->LocalPosition().x;
    }
}

TEST(ScreenTest, LockedFamilyKeepsShapeLetterboxed) {
    // Screen is one shared instance. Resetting it here and at the end keeps other tests' sizes and
    // locks out of this one, and this one's out of theirs.
    Screen::Reset();
    Screen& s = Screen::Instance();
    s.SetOutputSize(720, 1280);
    int events = 0;
    // Added after the first SetOutputSize, so only changes from here on are counted.
    s.OnSizeChanged().Add([&](int, int) { ++events; });
    s.SetAutorotate(true, true, false, false);  // portrait only
    s.SetOutputSize(1280, 720);                 // the window turns landscape
    EXPECT_TRUE(s.IsPortraitShape());
    EXPECT_EQ(events, 0);
    // The 720x1280 shape is fitted into a window 720 high: the scale is 720 / 1280 = 0.5625, and
    // the width becomes 720 * 0.5625 = 405.
    EXPECT_NEAR(s.Viewport().h, 720, 1e-3);
    EXPECT_NEAR(s.Viewport().w, 405, 1e-3);
    // A window pixel maps into the letterboxed screen.
    const Vec2 p = s.OutputToScreen({640, 360});
    EXPECT_NEAR(p.x, 360, 1e-3);
    EXPECT_NEAR(p.y, 640, 1e-3);
    // Lifting the lock reports the new shape.
    s.SetAutorotate(true, true, true, true);
    EXPECT_FALSE(s.IsPortraitShape());
    EXPECT_EQ(events, 1);
    Screen::Reset();
}

TEST_F(UiTest, ParticleBurstPlaysAfterItsDelayAndDies) {
    Node* c = MakeCanvas("c");
    Node* n = Node::Create("fx", c);
    auto* fx = n->AddComponent<ParticleBurst>();
    fx->settings.count = 12;
    // Equal bounds take the chance out of the lifetime, so the moment the last particle dies is
    // known.
    fx->settings.lifetimeMin = fx->settings.lifetimeMax = 0.5f;
    fx->Play(0.15f);
    Frame(6);  // 0.1 s
    EXPECT_EQ(fx->AliveCount(), 0u);
    EXPECT_TRUE(fx->IsPlaying());
    // Ten frames make about 0.167 s, just past the delay of 0.15 s, and the whole burst is out at
    // once. Until then IsPlaying is already true with nothing alive.
    Frame(4);
    EXPECT_EQ(fx->AliveCount(), 12u);
    engine->Render();
    // The twelve particles go out in a single call, and nothing else on the canvas draws.
    EXPECT_EQ(engine->GetRenderer()->Stats().drawCalls, 1);
    // The total is now about 0.83 s, past the 0.65 s of delay plus lifetime.
    Frame(40);
    EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(UiTest, TemplatesBuildByPathAndReportUnknownOnes) {
    Templates::Register("Prefabs/Probe", [](Node* parent) { return Node::Create("Probe", parent); });
    Node* c = MakeCanvas("c");
    Node* made = Templates::Instantiate("Prefabs/Probe", c);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), c);
    // Has to exist before the failing call, whose error it is there to catch.
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/Missing is null", LogLevel::Error));
}

TEST(UiEngines, PicturesOfAnEarlierRendererAreNeverDrawnAgain) {
    // Declared outside the block so that the sprite object outlives the first engine and its
    // renderer.
    SpritePtr old;
    {
        EngineOptions o;
        Engine first(o);
        ASSERT_TRUE(first.Start());
        Bitmap bm(4, 4);
        old = SpriteRegistry::Instance().Add("Test", "stale", bm);
        // Makes sure the sprite really had a texture under the first renderer; otherwise the null
        // further down would prove nothing.
        ASSERT_TRUE(old->LiveTexture());
    }
    EngineOptions o;
    Engine second(o);
    ASSERT_TRUE(second.Start());
    second.GetWorld().Scenes().Register("S", [](Scene&) {});
    second.GetWorld().Scenes().Load("S");
    // Holding the pointer keeps the sprite, not its texture, and the registry no longer gives it
    // out under its old key.
    EXPECT_EQ(old->LiveTexture(), nullptr);
    EXPECT_EQ(SpriteRegistry::Instance().Get("Test", "stale"), nullptr);
    Node* c = MakeCanvas("c");
    // An image with a stale sprite is skipped altogether; it does not fall back to the plain box
    // that an image without a sprite draws.
    MakeBox("b", c, {0, 0}, {100, 100})->GetComponent<Image>()->SetSprite(old);
    second.Render();
    EXPECT_EQ(second.GetRenderer()->Stats().drawCalls, 0);
    SpriteRegistry::Instance().Remove("Test", "stale");
}

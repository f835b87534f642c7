/*
 * Checks that redrawing only what changed leaves the same pixels as drawing the whole frame. A
 * comparison changes the scene, steps a frame, calls Render and reads the pixels, then calls
 * Invalidate, renders again and reads a second picture to set against the first. The first picture
 * and its statistics have to be taken before Invalidate, because the second Render replaces them.
 * The fixture's tests share a hand-built scene that has already been drawn once; the last test
 * runs the real table in an Engine of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "app/AppGameRoot.h"
#include "app/BackKeyManager.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "device/PhoneScreenChange.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "media/look/LookGenerator.h"
#include "table/NewGamePage.h"
#include "table/TableScene.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Headless.h"

namespace vt {
namespace {

// A picture with soft edges and a gradient, so filtering and blending show in every pixel.
SpritePtr Card(int hue) {
    Bitmap b(40, 60);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            uint8_t* p = b.At(x, y);
            // Distance to the nearest side, 0 on the border. Alpha grows from it as 60, 110, 160,
            // 210 and, from the fifth pixel inwards, 255 (60 + 4 * 50 = 260, capped).
            const int edge = std::min({x, y, b.width - 1 - x, b.height - 1 - y});
            // Red wraps around within a byte: hue 3 at x 39 gives 405 % 256 = 149. Green and blue
            // need no wrap at this size, ending at 236 and 138.
            p[0] = static_cast<uint8_t>((hue * 70 + x * 5) % 256);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = static_cast<uint8_t>(255 - x * 3);
            p[3] = static_cast<uint8_t>(std::min(255, 60 + edge * 50));
        }
    return SpriteRegistry::MakeSprite(b, 1);
}

// A resting table of overlapping pictures, a masked strip, a rotated picture and a clock.
class PartialRedrawTest : public test::HeadlessTest {
protected:
    PartialRedrawTest() {
        Node* c = Node::Create("c");
        c->AddComponent<Canvas>();
        c->AddComponent<CanvasScaler>();
        Node* bg = Node::Create("bg", c);
        bg->SetStretch();
        bg->AddComponent<Image>(Card(9));
        for (int i = 0; i < 120; ++i) {
            Node* n = Node::Create("card", c);
            n->SetSize({80, 118});
            // Eight columns and fifteen rows. Columns are 90 apart for cards 80 wide, rows only 40
            // apart for cards 118 high, so each column is a stack of overlapping cards. Card 50 is
            // in column 2, row 6, at (-135, 160).
            n->SetLocalPosition({-315.f + (i % 8) * 90.f, 400.f - (i / 8) * 40.f});
            n->AddComponent<Image>(Card(i % 4));
            cards.push_back(n);
        }
        strip = Node::Create("strip", c);
        strip->SetSize({300, 100});
        strip->SetLocalPosition({0, -500});
        strip->AddComponent<RectMask>();
        for (int i = 0; i < 6; ++i) {
            Node* n = Node::Create("inside", strip);
            n->SetSize({80, 118});
            // Centres run from -150 to 150 in a strip 300 wide, so the first and last pictures
            // straddle the mask's sides and are cut by it.
            n->SetLocalPosition({-150.f + i * 60.f, 0});
            n->AddComponent<Image>(Card(i));
        }
        tilted = Node::Create("tilted", c);
        tilted->SetSize({120, 120});
        tilted->SetLocalPosition({200, -300});
        // Turned by 20 degrees, the 120 unit square needs an upright box of about 154 units, so a
        // redraw area taken from its plain size would miss the corners.
        tilted->SetRotation(20);
        tilted->AddComponent<Image>(Card(2));
        clock = Node::Create("clock", c)->AddComponent<Text>();
        clock->GetNode()->SetSize({200, 60});
        clock->GetNode()->SetLocalPosition({0, 600});
        clock->SetText("00:41");
        // The tests need a finished first frame: a partial redraw builds on the pixels already
        // there, and one test expects its very first Render to find nothing to do.
        Frame();
        engine->Render();
    }
    Bitmap Pixels() {
        Bitmap b;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(engine->GetRenderer()->ReadPixels(b));
        return b;
    }
    // In order of creation, so an index gives the grid place; tests also reach the canvas through
    // the parent of the first card.
    std::vector<Node*> cards;
    Node* strip = nullptr;
    Node* tilted = nullptr;
    Text* clock = nullptr;
};

TEST_F(PartialRedrawTest, RedrawingWhatChangedGivesTheFullFrame) {
    const int screen = 720 * 1280;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in this order on one scene and are not undone, so each starts from the state
    // the one before left behind.
    const std::vector<Case> cases = {
        {"the clock ticks", [&] { clock->SetText("00:42"); }},
        {"a card moves",
         [&] {
             // The fractions put the card between whole units, at (-101.5, 88.75). Both the place
             // it left and the place it reached have to be redrawn.
             cards[50]->SetLocalPosition(cards[50]->LocalPosition() + Vec2{33.5f, -71.25f});
         }},
        {"a card fades", [&] { cards[90]->AddComponent<CanvasGroup>()->SetAlpha(0.35f); }},
        {"a card goes", [&] { cards[17]->SetActive(false); }},
        {"a card comes on top",
         [&] {
             Node* n = Node::Create("new", cards[0]->Parent());
             n->SetSize({80, 118});
             n->SetLocalPosition({-100.3f, 120.6f});
             n->AddComponent<Image>(Card(1));
         }},
        {"a picture pulses", [&] { tilted->SetLocalScale(1.07f); }},
        {"a masked picture slides out",
         [&] {
             // At x 190 the 80 wide picture begins at 150, just where the strip ends. Nothing of
             // it shows any more, yet the area it used to fill must still be redrawn.
             strip->Child(5)->SetLocalPosition({190, 30});
         }},
        {"a colour changes", [&] { cards[119]->GetComponent<Image>()->SetColor(Color(1, 0.5f, 0.5f)); }},
        {"two far apart",
         [&] {
             clock->SetText("00:43");
             cards[3]->SetRotation(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Frame();
        EXPECT_TRUE(engine->Render());
        // A copy, since the whole redraw below overwrites the renderer's statistics.
        const RenderStats partial = engine->GetRenderer()->Stats();
        const Bitmap redrawn = Pixels();
        EXPECT_FALSE(partial.fullRedraw);
        // A third of the screen is 307200 pixels. The lower bound that follows catches a change
        // that went unnoticed.
        EXPECT_LT(partial.redrawnPixels, screen / 3);
        EXPECT_GT(partial.redrawnPixels, 0);
        // Without this the next Render would find nothing changed and draw nothing, and the
        // picture would be compared with itself.
        engine->GetRenderer()->Invalidate();
        EXPECT_TRUE(engine->Render());
        EXPECT_TRUE(engine->GetRenderer()->Stats().fullRedraw);
        const Bitmap full = Pixels();
        ASSERT_EQ(redrawn.pixels.size(), full.pixels.size());
        int worst = 0;
        for (size_t i = 0; i < full.pixels.size(); ++i)
            worst = std::max(
                worst, std::abs(static_cast<int>(redrawn.pixels[i]) - static_cast<int>(full.pixels[i])));
        // The largest difference in any one colour byte; up to 2 steps of 255 are allowed for
        // rounding.
        EXPECT_LE(worst, 2);
    }
}

// Under the dim behind a panel (a flat rectangle over the whole screen) a pulse or a tick
// redraws its own area, drawing the dim cut to it, with the full frame's pixels.
TEST_F(PartialRedrawTest, AChangeUnderAFullScreenDimRedrawsItsArea) {
    // A button in a bar along the bottom, clear of the cards.
    Node* button = Node::Create("button", cards[0]->Parent());
    button->SetSize({100, 100});
    // Reaches from -640, the bottom edge, up to -540, and starts at x 200, right of the masked
    // strip that ends at 150.
    button->SetLocalPosition({250, -590});
    button->AddComponent<Image>(Card(1));
    Node* dim = Node::Create("dim", cards[0]->Parent());
    // Created after the button and before the panel, so it covers the first and lies under the
    // second.
    dim->SetStretch();
    dim->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.55f));
    Node* panel = Node::Create("panel", cards[0]->Parent());
    panel->SetSize({500, 400});
    panel->AddComponent<Image>(Card(3));
    Frame();
    // Draws the three new nodes now, so that the steps below measure only the pulse and the tick.
    EXPECT_TRUE(engine->Render());
    const int screen = 720 * 1280;
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        button->SetLocalScale(1 + 0.03f * step);
        clock->SetText("00:5" + std::to_string(step));
        Frame();
        EXPECT_TRUE(engine->Render());
        const RenderStats partial = engine->GetRenderer()->Stats();
        EXPECT_FALSE(partial.fullRedraw);
        // At most 23040 pixels. Counting the dim's full rectangle as changed would come to 921600
        // and fail here.
        EXPECT_LT(partial.redrawnPixels, screen / 40);
        const Bitmap redrawn = Pixels();
        engine->GetRenderer()->Invalidate();
        EXPECT_TRUE(engine->Render());
        const Bitmap full = Pixels();
        ASSERT_EQ(redrawn.pixels.size(), full.pixels.size());
        int worst = 0;
        for (size_t i = 0; i < full.pixels.size(); ++i)
            worst = std::max(
                worst, std::abs(static_cast<int>(redrawn.pixels[i]) - static_cast<int>(full.pixels[i])));
        EXPECT_LE(worst, 2);
    }
}

TEST_F(PartialRedrawTest, AnUnchangedFrameDrawsNothingAndAResizeDrawsAll) {
    EXPECT_FALSE(engine->Render());
    EXPECT_EQ(engine->GetRenderer()->Stats().redrawnPixels, 0);
    // One call for the background, 120 cards, 6 masked pictures, the tilted one and the clock:
    // 129, still reported though this Render drew nothing.
    EXPECT_EQ(engine->GetRenderer()->Stats().drawCalls, 129);
    // No Frame follows, so Render itself has to notice the new colour.
    engine->clearColor = Color(0.2f, 0.3f, 0.4f, 1);
    EXPECT_TRUE(engine->Render());
    EXPECT_TRUE(engine->GetRenderer()->Stats().fullRedraw);
    // A turn of the screen moves everything: drawn whole.
    engine->SetScreenSize(1280, 720);
    Frame();
    EXPECT_TRUE(engine->Render());
    EXPECT_TRUE(engine->GetRenderer()->Stats().fullRedraw);
}

// The real table drawn frame by frame as the desktop loop does, through a deal's flights and
// ticks of the clock: every frame matches the same frame drawn whole.
TEST(PartialRedrawTable, EveryFrameOfADealMatchesTheWholeFrame) {
    // Declared before the engine and therefore destroyed after it.
    vantile::testsupport::TempStore store;
    EngineOptions o;
    o.assetsDir = VANTILE_TEST_ASSETS;
    Engine engine(o);
    ASSERT_TRUE(engine.Start());
    engine.GetWorld().Scenes().Register("T", [](Scene&) {});
    engine.GetWorld().Scenes().Load("T");
    vantile::look::LookGenerator::Options art;
    art.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
    art.filter = vantile::look::LookGenerator::InUseFilter(0, 0);
    vantile::look::LookGenerator(std::move(art)).BuildAll();
    // This state is static and outlives an engine, so it is reset before the table is built and
    // again at the end.
    vantile::PhoneScreenChange::ResetStatics();
    vantile::AppGameRoot::Create();
    vantile::BackKeyManager::Init();
    Node::Create("PhoneScreenChange")->AddComponent<vantile::PhoneScreenChange>();
    vantile::RegisterTableTemplates();
    vantile::PlayerData::Instance().NotFirstGame = true;
    vantile::NewGamePage* table = vantile::BuildTableScene();
    engine.Step(30);
    table->StartChosenGame(1);
    int partial = 0;
    for (int frame = 0; frame < 240; ++frame) {
        engine.Step();
        if (frame % 20 == 19)
            table->View().clockValueNumber->SetText("00:" + std::to_string(10 + frame / 20));
        engine.Render();
        if (!engine.GetRenderer()->Stats().fullRedraw) ++partial;
        // Compares every twelfth frame, 20 in all, so errors of up to twelve redraws can add up
        // before they are looked for. Frame 59 is both a clock change and a comparison, which
        // tests a tick directly.
        if (frame % 12 != 11) continue;
        Bitmap drawn, whole;
        ASSERT_TRUE(engine.GetRenderer()->ReadPixels(drawn));
        engine.GetRenderer()->Invalidate();
        engine.Render();
        ASSERT_TRUE(engine.GetRenderer()->ReadPixels(whole));
        int worst = 0;
        for (size_t i = 0; i < whole.pixels.size(); ++i)
            worst = std::max(worst,
                             std::abs(static_cast<int>(drawn.pixels[i]) - static_cast<int>(whole.pixels[i])));
        EXPECT_LE(worst, 2) << "frame " << frame;
    }
    // If nearly every frame were drawn whole, the comparisons above would pass without testing
    // anything.
    EXPECT_GT(partial, 100);
    engine.GetWorld().Scenes().Clear();
    vantile::PhoneScreenChange::ResetStatics();
    SpriteRegistry::Instance().Clear();
}

}  // namespace
}  // namespace vt

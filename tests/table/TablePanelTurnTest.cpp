// Every panel opened in landscape, turned to portrait while open and turned back: after each step
// its canvas follows the screen, and its title, close button and entries lie inside the screen.
// The last step closes it through a press on its close button, as a finger would. VANTILE_LOOK_OUT
// keeps the pictures of each step.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AlertPanel.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "table/AutoCompeltePanel.h"
#include "table/NewGamePanel.h"
#include "table/NumberPanel.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

struct PanelCase {
    const char* name;  // also the pictures' prefix
    int width, height;
    // The nodes that must be on screen, under the panel's root; the first is the one to close it.
    std::vector<const char*> nodes;
};

std::ostream& operator<<(std::ostream& os, const PanelCase& c) {
    return os << c.name << "-" << c.width << "x" << c.height;
}

class TablePanelTurnTest : public testsupport::TableFixture, public ::testing::WithParamInterface<PanelCase> {
protected:
    TablePanelTurnTest() : TableFixture(GetParam().width, GetParam().height, true, false) {
        testsupport::UploadTableArt();
        AlertPanel::RegisterTemplate();
        Build();
    }
    ~TablePanelTurnTest() override { testsupport::ForgetTableArt(); }

    // The panel's root node, opened the way the game opens it.
    vt::Node* Open(const std::string& name) {
        if (name == "NewGamePanel") {
            NewGamePanel::Instance()->Show();
            return NewGamePanel::Instance()->GetNode();
        }
        if (name == "NumberPanel") {
            NewGamePanel::Instance()->OnClick(3);
            Frame();
            return NumberPanel::Instance() ? NumberPanel::Instance()->GetNode() : nullptr;
        }
        if (name == "AlertPanel") {
            AlertPanel* alert = AlertPanel::Instance();
            if (alert) alert->Show(AlertStatus::NetFailAlert);
            return alert ? alert->GetNode() : nullptr;
        }
        AutoCompeltePanel* offer = AutoCompeltePanel::Open();
        if (offer) offer->Show();
        return offer ? offer->GetNode() : nullptr;
    }

    void ExpectOnScreen(vt::Node* root, const std::string& step) {
        const PanelCase& c = GetParam();
        const vt::Vec2 size = vt::Screen::Instance().Size();
        const std::string file = std::string("panel-") + c.name + "-" + std::to_string(c.width) + "x" +
                                 std::to_string(c.height) + "-" + step + ".png";
        const std::string picture = (testsupport::LookOutDir() / file).string();
        ASSERT_TRUE(engine->Screenshot(picture));
        // The picture is of the turned screen, not of the one the run started with.
        SDL_Surface* shot = IMG_Load(picture.c_str());
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(vt::Vec2(static_cast<float>(shot->w), static_cast<float>(shot->h)), size);
        SDL_FreeSurface(shot);
        if (!std::getenv("VANTILE_LOOK_OUT")) std::filesystem::remove(picture);

        const bool portrait = size.y > size.x;
        EXPECT_EQ(root->GetComponent<vt::CanvasScaler>()->IsPortraitReference(), portrait) << step;
        const vt::Rect screen{0, 0, size.x, size.y};
        for (const char* path : c.nodes) {
            vt::Node* n = root->Find(path);
            ASSERT_NE(n, nullptr) << path;
            EXPECT_TRUE(n->ActiveInHierarchy()) << step << ": " << path;
            const vt::Rect r = testsupport::ScreenRect(n);
            // Half a pixel for rounding at the edges.
            const vt::Rect inside{-0.5f, -0.5f, screen.w + 1, screen.h + 1};
            EXPECT_TRUE(inside.Contains(r.Min()) && inside.Contains(r.Max()))
                << step << ": " << path << " at " << r.x << " " << r.y << " " << r.w << " " << r.h << " on "
                << size.x << "x" << size.y;
        }
    }
};

TEST_P(TablePanelTurnTest, StaysOnScreenThroughATurnAndBack) {
    const PanelCase& c = GetParam();
    SettleStart();
    vt::Node* root = Open(c.name);
    ASSERT_NE(root, nullptr);
    // Past the slide of the sheets.
    Seconds(0.7f);
    ExpectOnScreen(root, "open");
    engine->SetScreenSize(c.height, c.width);
    Seconds(0.7f);
    ExpectOnScreen(root, "turned");
    engine->SetScreenSize(c.width, c.height);
    Seconds(0.7f);
    ExpectOnScreen(root, "back");

    // Still pressable where it is drawn: a press on the close button closes it.
    vt::Node* close = root->Find(c.nodes.front());
    Tap(testsupport::ScreenRect(close).Center());
    Seconds(0.7f);
    if (c.name == std::string("NumberPanel"))
        EXPECT_EQ(NumberPanel::Instance(), nullptr);
    else
        EXPECT_FALSE(close->ActiveInHierarchy());
}

const std::vector<const char*> kMenu = {"Menu/btnClose",   "Menu/Title",     "Menu/btnRandom",
                                        "Menu/btnRestart", "Menu/btnChoose", "Menu/btnDaily"};
const std::vector<const char*> kNumber = {"Panel/btnClose",   "Panel/Title",     "Panel/Desc",
                                          "Panel/NumberText", "Panel/btnRandom", "Panel/btnEasy",
                                          "Panel/btnNormal",  "Panel/btnHard",   "Panel/btnOK"};
const std::vector<const char*> kAlert = {"Frame/BtnOk", "Frame/TitleText"};
const std::vector<const char*> kOffer = {"Panel/btnNo", "Panel/Title", "Panel/Desc", "Panel/btnYes"};

INSTANTIATE_TEST_SUITE_P(Panels, TablePanelTurnTest,
                         ::testing::Values(PanelCase{"NewGamePanel", 800, 450, kMenu},
                                           PanelCase{"NewGamePanel", 1280, 720, kMenu},
                                           PanelCase{"NumberPanel", 800, 450, kNumber},
                                           PanelCase{"NumberPanel", 1280, 720, kNumber},
                                           PanelCase{"AlertPanel", 800, 450, kAlert},
                                           PanelCase{"AlertPanel", 1280, 720, kAlert},
                                           PanelCase{"AutoCompeltePanel", 800, 450, kOffer},
                                           PanelCase{"AutoCompeltePanel", 1280, 720, kOffer}),
                         [](const auto& p) {
                             return std::string(p.param.name) + "_" + std::to_string(p.param.width) + "x" +
                                    std::to_string(p.param.height);
                         });

}  // namespace

// Every language in both orientations: the table and each panel drawn with the game's pictures,
// and every label shown on them fits its place, whole words on each line, the bottom bar's
// labels apart and clear of the screen's edge. VANTILE_LOOK_OUT keeps the pictures.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "app/AlertPanel.h"
#include "app/ui/UiKit.h"
#include "engine/resources/Fonts.h"
#include "engine/ui/Button.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "table/AutoCompeltePanel.h"
#include "table/NewGamePanel.h"
#include "table/NumberPanel.h"
#include "tests/support/LineRules.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

// Runs one parameterised test for each pair of language and orientation. The fixture sets the
// language, the pictures and the alert's template up before the table is built; the test then
// opens the screens in turn and hands each to the same check. That check collects the visible
// labels from the node trees, compares drawn sizes in local units, then measures single words in
// screen pixels. The language is shared state outside the fixture, so the destructor resets it.
struct Case {
    const char* language;
    bool landscape;
};

// Gives "French_landscape" and the like, used both in the picture's name and as the test's name.
// GoogleTest needs the latter unique and made of letters, digits and underscores.
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.language << (c.landscape ? "_landscape" : "_portrait");
}

// A break between two CJK characters is a normal line break, not one inside a word.
bool HasCjk(const std::string& word) {
    // In UTF-8 these bytes lead the three-byte characters from U+3000 up. Continuation bytes end
    // at BF and never match; accented Latin and Cyrillic letters have lower lead bytes, so their
    // words are still measured. The unsigned type matters: a signed char would be negative here.
    for (unsigned char ch : word)
        if (ch >= 0xE3 && ch <= 0xEF) return true;
    return false;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// An inactive node cuts off its whole subtree, while a node with an empty or undrawn text is only
// left out itself and its children are still visited.
void VisibleTexts(vt::Node* n, std::vector<vt::Text*>& out) {
    if (!n->ActiveInHierarchy()) return;
    if (auto* t = n->GetComponent<vt::Text>(); t && !t->GetText().empty() && t->DrawnFontSize() > 0)
        out.push_back(t);
    for (size_t i = 0; i < n->ChildCount(); ++i) VisibleTexts(n->Child(i), out);
}

// The corners may swap order on the way to the screen, so each axis takes the smaller value as
// origin: y of 700 and 660 gives y 660, height 40.
vt::Rect ScreenBox(const vt::Node* n, const vt::Rect& r) {
    const vt::Vec2 a = vt::UiSystem::LocalToScreen(n, r.Min()), b = vt::UiSystem::LocalToScreen(n, r.Max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Strict comparisons, so boxes that only touch do not overlap: x 0 with width 10 is apart from x
// 10.
bool Overlap(const vt::Rect& a, const vt::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class TableTextsTest : public testsupport::TableFixture, public ::testing::WithParamInterface<Case> {
protected:
    TableTextsTest()
        : TableFixture(GetParam().landscape ? 1280 : 720, GetParam().landscape ? 720 : 1280, true, false) {
        DeviceLanguage::SetLanguage(GetParam().language);
        LanguageService::RefreshLanguage();
        testsupport::UploadTableArt();
        AlertPanel::RegisterTemplate();
        Build();
    }
    ~TableTextsTest() override {
        testsupport::ForgetTableArt();
        DeviceLanguage::Reset();
        LanguageService::RefreshLanguage();
    }

    // Draws the screen, keeps its picture when asked, and checks every label shown on it.
    void Check(const std::string& screen) {
        SCOPED_TRACE(screen);
        std::ostringstream name;
        name << "texts_" << GetParam() << "_" << screen << ".png";
        const std::string path = (testsupport::LookOutDir() / name.str()).string();
        ASSERT_TRUE(engine->Screenshot(path));
        // The picture is written in every run, since the screenshot is also what draws the labels,
        // and stays only if the variable is set.
        if (!std::getenv("VANTILE_LOOK_OUT")) std::filesystem::remove(path);

        std::vector<vt::Text*> texts;
        for (const auto& root : engine->GetWorld().Scenes().Active()->Roots())
            VisibleTexts(root.get(), texts);
        for (const auto& root : engine->GetWorld().Scenes().Persistent().Roots())
            VisibleTexts(root.get(), texts);
        // Without this, a screen that showed no labels would pass with nothing checked.
        ASSERT_FALSE(texts.empty());
        for (vt::Text* t : texts) {
            const vt::Node* n = t->GetNode();
            // Both are in the node's local units, so the slack converts 1.5 pixels to them: a
            // place 300 wide shown on 200 pixels allows 2.25.
            const vt::Rect place = n->LocalRect(), drawn = t->DrawnRect();
            const std::string what = n->Path() + " \"" + t->GetText() + "\"";
            // One pixel of rounding either way.
            const float slack = place.w / std::max(1.f, testsupport::ScreenRect(n).w) * 1.5f;
            EXPECT_LE(drawn.w, place.w + slack) << what << " is wider than its place";
            EXPECT_LE(drawn.h, place.h + slack) << what << " is taller than its place";
            if (!t->Wrap()) continue;
            EXPECT_EQ(testsupport::LabelLineFault(*t), "") << what;
            // Pixels per local unit, the inverse of the ratio in the slack: a font size of 20 at
            // scale 2 is measured at 40 pixels.
            const float scale = testsupport::ScreenRect(n).w / place.w;
            const int px = static_cast<int>(std::lround(t->DrawnFontSize() * scale));
            // A word wider than its place can only be wrapped by splitting it, so each is measured
            // alone.
            for (const std::string& word : Words(t->GetText())) {
                if (HasCjk(word)) continue;
                TTF_Font* f = vt::Fonts::ForText(t->Font(), px, word);
                int w = 0, h = 0;
                ASSERT_NE(f, nullptr);
                ASSERT_EQ(TTF_SizeUTF8(f, word.c_str(), &w, &h), 0);
                EXPECT_LE(w, static_cast<int>(place.w * scale) + 1)
                    << what << ": \"" << word << "\" is broken";
            }
        }
    }

    void CheckBottomBar() {
        const float height = static_cast<float>(GetParam().landscape ? 720 : 1280);
        std::vector<vt::Rect> labels;
        int size = 0;
        for (vt::Button* b : {table->View().btnSetting, table->View().btnMoreGame, table->View().btnDaily,
                              table->View().btnStartGame, table->View().btnHint, table->View().btnPopStep}) {
            const vt::Node* n = b->GetNode()->Find("Text");
            const vt::Text* t = n->GetComponent<vt::Text>();
            // One size along the bar, set by its longest word.
            if (size == 0) size = t->DrawnFontSize();
            EXPECT_EQ(t->DrawnFontSize(), size) << t->GetText();
            const vt::Rect r = ScreenBox(n, t->DrawnRect());
            // Each label is compared with those before it, which covers every pair.
            for (const vt::Rect& other : labels) EXPECT_FALSE(Overlap(r, other)) << t->GetText();
            EXPECT_GE(height - (r.y + r.h), 8) << t->GetText() << " is too near the screen's edge";
            labels.push_back(r);
        }
    }
};

TEST_P(TableTextsTest, EveryLabelFitsItsPlaceOnEveryScreen) {
    SettleStart();
    DealAndWait(1);
    Frame(2);
    Check("table");
    CheckBottomBar();

    NewGamePanel::Instance()->Show();
    Frame(40);
    Check("menu");
    // This choice leads to the number panel, which is hidden again below so that its labels stay
    // out of the next check.
    NewGamePanel::Instance()->OnClick(3);
    Frame(40);
    Check("number");
    NumberPanel::Instance()->Hide();
    Frame(40);

    AutoCompeltePanel::Open()->Show();
    Frame(40);
    Check("finish");
    AutoCompeltePanel::Instance()->Hide();
    Frame(40);

    AlertPanel::Instance()->Show(AlertStatus::NetFailAlert);
    Frame(10);
    Check("alert");
    vt::Text* ok =
        ui::ButtonLabel(AlertPanel::Instance()->GetNode()->FindDeep("BtnOk")->GetComponent<vt::Button>());
    ASSERT_NE(ok, nullptr);
    // Fitting is not enough here: the label must also be the current language's own text.
    EXPECT_EQ(ok->GetText(), LanguageService::Instance().GetTextFromFile("UI", "UI.OK"));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TableTextsTest,
    ::testing::Values(Case{"English", false}, Case{"English", true}, Case{"Chinese", false},
                      Case{"Chinese", true}, Case{"Traditional", false}, Case{"Traditional", true},
                      Case{"French", false}, Case{"French", true}, Case{"German", false},
                      Case{"German", true}, Case{"Spanish", false}, Case{"Spanish", true},
                      Case{"Italian", false}, Case{"Italian", true}, Case{"Portuguese", false},
                      Case{"Portuguese", true}, Case{"Russian", false}, Case{"Russian", true}),
    [](const ::testing::TestParamInfo<Case>& i) {
        std::ostringstream s;
        s << i.param;
        return s.str();
    });

}  // namespace

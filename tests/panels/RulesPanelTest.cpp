// The rules guide over the real table: the page walk with its buttons, dots, pictures and tips,
// the slide in and out, the banner for each opener and orientation, the back key, a guide asked
// for again while it slides away, and every language's pages on screen in both orientations.
// VANTILE_LOOK_OUT keeps the pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/ui/PanelRoom.h"
#include "app/ui/UiKit.h"
#include "engine/platform/Screen.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "panels/Panels.h"
#include "panels/RulesPanel.h"
#include "tests/support/LineRules.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

// The guide's own pictures besides the table's: its steps and its dots.
bool GuideArt(const look::SpriteEntry& e) {
    if (testsupport::TableArt(e)) return true;
    return e.directory == "Setting" && (e.name.rfind("guide_step", 0) == 0 || e.name.rfind("dot", 0) == 0);
}

const std::map<std::string, vt::Bitmap>& GuideArtBitmaps() {
    static const std::unique_ptr<look::LookGenerator> art = testsupport::DrawArt(GuideArt);
    return art->Bitmaps();
}

void UploadGuideArt() {
    for (const look::SpriteEntry& e : look::AllSprites()) {
        auto it = GuideArtBitmaps().find(e.Key());
        if (it == GuideArtBitmaps().end()) continue;
        const float b = e.border * e.pixelsPerUnit;
        vt::SpriteRegistry::Instance().Add(e.directory, e.name, it->second, e.pixelsPerUnit,
                                           vt::SpriteBorder{b, b, b, b});
    }
}

void ForgetGuideArt() {
    for (const look::SpriteEntry& e : look::AllSprites())
        if (GuideArt(e)) vt::SpriteRegistry::Instance().Remove(e.directory, e.name);
}

class RulesPanelTest : public testsupport::TableFixture {
protected:
    explicit RulesPanelTest(int width = 720, int height = 1280, bool returningPlayer = true,
                            const char* language = nullptr)
        : TableFixture(width, height, returningPlayer, false), art_(language != nullptr) {
        if (language) {
            DeviceLanguage::SetLanguage(language);
            LanguageService::RefreshLanguage();
            UploadGuideArt();
        }
        TableServices::Get().bannerShow = [this](bool on) { banner.push_back(on); };
        // A first launch here is the one that asks no question (its own tests ask it).
        if (!returningPlayer) AppConfig::Override("NewPlayerQuestion", "off");
        // As the game registers it at start-up.
        RegisterPanelsContent();
        Build();
    }
    ~RulesPanelTest() override {
        AppConfig::ResetOverrides();
        if (!art_) return;
        ForgetGuideArt();
        DeviceLanguage::Reset();
        LanguageService::RefreshLanguage();
    }

    // Opened as the settings open it: made from the template with no data, past its slide.
    RulesPanel* OpenFromSettings() {
        SettleStart();
        banner.clear();
        BasePanel::OpenPanel(RulesPanel::TemplatePath);
        Frame();
        Seconds(RulesPanel::kSlideSeconds);
        return RulesPanel::Instance();
    }
    // A press and release at the middle of the node, through the pointer.
    void Press(const std::string& path) {
        RulesPanel* p = RulesPanel::Instance();
        ASSERT_NE(p, nullptr);
        vt::Node* n = p->GetNode()->Find(path);
        ASSERT_NE(n, nullptr) << path;
        ASSERT_TRUE(n->ActiveInHierarchy()) << path;
        Tap(testsupport::ScreenRect(n).Center());
        Frame(2);
    }
    void Turn(int width, int height) {
        engine->SetScreenSize(width, height);
        Seconds(0.5f);
    }
    static std::string Help(const std::string& key) {
        return LanguageService::Instance().GetFromFile("Help", key, "<missing " + key + ">");
    }

    std::vector<bool> banner;

private:
    bool art_ = false;
};

class RulesFirstLaunchTest : public RulesPanelTest {
protected:
    RulesFirstLaunchTest() : RulesPanelTest(720, 1280, false) {}
};

class RulesLandscapeTest : public RulesPanelTest {
protected:
    RulesLandscapeTest() : RulesPanelTest(1280, 720) {}
};

// Next and previous through the pointer, page by page to the end and back: the buttons' states,
// the pages' contents, the marker, the pictures and tips, and the closing button on the last page.
TEST_F(RulesPanelTest, PagesWalkToTheClosingButtonAndBack) {
    RulesPanel* p = OpenFromSettings();
    ASSERT_NE(p, nullptr);
    const int last = p->LastPage();
    ASSERT_EQ(p->PointList.size(), p->StepImgList.size() + 1);
    ASSERT_GE(last, 2);
    struct Seen {
        bool left, right, first, other, closing;
    };
    auto seen = [p] {
        return Seen{p->BtnLeft->Interactable(), p->BtnRight->Interactable(), p->FirstPanel->ActiveSelf(),
                    p->OtherPanel->ActiveSelf(), p->CloseButton->ActiveSelf()};
    };
    auto expectPage = [&](int page, Seen want) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(p->nextStep, page);
        const Seen s = seen();
        EXPECT_EQ(s.left, want.left);
        EXPECT_EQ(s.right, want.right);
        EXPECT_EQ(s.first, want.first);
        EXPECT_EQ(s.other, want.other);
        EXPECT_EQ(s.closing, want.closing);
        EXPECT_EQ(p->SelectPointImage->AnchoredPosition(),
                  p->PointList[static_cast<size_t>(page)]->AnchoredPosition());
        if (page == 0) return;
        EXPECT_EQ(p->GuideImage->GetSprite(), p->StepImgList[static_cast<size_t>(page - 1)]);
        EXPECT_EQ(TextOf(p->TipText), Help("Guide" + std::to_string(page)));
    };

    expectPage(0, {false, true, true, false, false});
    EXPECT_EQ(
        TextOf(p->GetNode()->Find("Panel/Frame/FirstPanel/Scroll/Content/Intro")->GetComponent<vt::Text>()),
        Help("Rules.Intro"));
    // The rules scroll under a finger.
    auto* scroll = p->IntroScroll->GetComponent<vt::ScrollView>();
    const vt::Vec2 middle = testsupport::ScreenRect(p->IntroScroll).Center();
    vt::test::HeadlessTest::Press(middle);
    for (int step = 1; step <= 10; ++step) {
        Frame();
        MoveTo(middle - vt::Vec2{0, 30.f * static_cast<float>(step)});
    }
    Frame();
    Release(middle - vt::Vec2{0, 300});
    Seconds(0.5f);
    EXPECT_GT(scroll->NormalizedPosition().y, 0.2f);
    // The disabled previous button takes no press.
    Press("Panel/Frame/btnLeft");
    expectPage(0, {false, true, true, false, false});
    for (int page = 1; page < last; ++page) {
        Press("Panel/Frame/btnRight");
        expectPage(page, {true, true, false, true, false});
    }
    Press("Panel/Frame/btnRight");
    expectPage(last, {true, false, false, true, true});
    EXPECT_EQ(TextOf(ui::ButtonLabel(p->CloseButton->GetComponent<vt::Button>())), Help("Rules.Start"));
    Press("Panel/Frame/btnRight");
    expectPage(last, {true, false, false, true, true});
    // Called past the end (no button can), it stays on the last page.
    p->OnClick(2);
    expectPage(last, {true, false, false, true, true});

    Press("Panel/Frame/btnLeft");
    expectPage(last - 1, {true, true, false, true, false});
    for (int page = last - 2; page >= 1; --page) {
        Press("Panel/Frame/btnLeft");
        expectPage(page, {true, true, false, true, false});
    }
    Press("Panel/Frame/btnLeft");
    expectPage(0, {false, true, true, false, false});

    // To the end again, and the closing button closes.
    for (int page = 1; page <= last; ++page) Press("Panel/Frame/btnRight");
    Press("Panel/Frame/btnStart");
    Seconds(RulesPanel::kSlideSeconds + 0.1f);
    EXPECT_EQ(RulesPanel::Instance(), nullptr);
}

// The slide in on its curve and the mask's fade; the back key slides it out on its curve, and it
// is gone at the end with its back-key entry; turning while it slides out changes nothing.
TEST_F(RulesPanelTest, SlidesInAndTheBackKeySlidesItOutAndDestroysIt) {
    SettleStart();
    const size_t entries = BackKeyManager::Init().Stack.size();
    BasePanel::OpenPanel(RulesPanel::TemplatePath);
    const float d = RulesPanel::kSlideDistance;
    // Frame k of the slide (it moves in the frame it starts) at 60 frames a second.
    auto at = [](vt::Ease ease, int k) { return vt::EaseValue(ease, static_cast<float>(k) / 60.f); };
    Frame();
    RulesPanel* p = RulesPanel::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(BackKeyManager::Init().Stack.size(), entries + 1);
    EXPECT_EQ(p->MaskImage->GetColor().r, 0);
    EXPECT_LT(p->MaskImage->GetColor().a, 0.05f);
    for (int k = 1; k <= 61; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        EXPECT_NEAR(p->PanelTransform->AnchoredPosition().y, -d + d * at(vt::Ease::OutBack, k), 0.5f);
        if (k == 30) {
            EXPECT_NEAR(p->MaskImage->GetColor().a, RulesPanel::kMaskAlpha, 0.01f);
        }
        Frame();
    }
    EXPECT_EQ(p->PanelTransform->AnchoredPosition().y, 0);

    engine->InjectBackKey();
    Frame();
    ASSERT_EQ(RulesPanel::Instance(), p);
    EXPECT_TRUE(p->Closing());
    for (int k = 1; k <= 30; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        EXPECT_NEAR(p->PanelTransform->AnchoredPosition().y, -d * at(vt::Ease::InBack, k), 0.5f);
        Frame();
    }
    engine->SetScreenSize(1280, 720);
    Seconds(0.2f);
    ASSERT_EQ(RulesPanel::Instance(), p);
    EXPECT_EQ(p->PanelTransform->LocalScale(), vt::Vec2(1, 1));
    EXPECT_EQ(BackKeyManager::Init().Stack.size(), entries + 1);
    // A second back key while it slides is the same close: gone at the end of the first.
    engine->InjectBackKey();
    Seconds(0.3f);
    EXPECT_EQ(RulesPanel::Instance(), nullptr);
    EXPECT_EQ(BackKeyManager::Init().Stack.size(), entries);
}

// The new player's guide comes from the table's first deal with no banner, in either
// orientation; the settings' guide shows it in portrait only.
TEST_F(RulesFirstLaunchTest, TheNewPlayersGuideNeverShowsTheBanner) {
    PlayerData::Instance().NeedGuide = true;
    SettleStart();
    Frame(2);
    RulesPanel* p = RulesPanel::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->showAd);
    Seconds(RulesPanel::kSlideSeconds);
    Turn(1280, 720);
    Turn(720, 1280);
    ASSERT_FALSE(banner.empty());
    for (bool shown : banner) EXPECT_FALSE(shown);
    EXPECT_EQ(p->PanelTransform->LocalScale(), vt::Vec2(1, 1));
}

TEST_F(RulesFirstLaunchTest, NoGuideForANewPlayerWhoDidNotAskForIt) {
    PlayerData::Instance().NeedGuide = false;
    SettleStart();
    Frame(2);
    EXPECT_EQ(RulesPanel::Instance(), nullptr);
}

TEST_F(RulesPanelTest, TheSettingsGuideShowsTheBannerInPortraitAndHidesItInLandscape) {
    RulesPanel* p = OpenFromSettings();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->showAd);
    EXPECT_EQ(banner, std::vector<bool>{true});
    EXPECT_EQ(p->PanelTransform->LocalScale(), vt::Vec2(1, 1));
    Turn(1280, 720);
    EXPECT_EQ(banner.back(), false);
    EXPECT_EQ(p->PanelTransform->LocalScale(),
              vt::Vec2(RulesPanel::kLandscapeScale, RulesPanel::kLandscapeScale));
    Turn(720, 1280);
    EXPECT_EQ(banner.back(), true);
}

TEST_F(RulesLandscapeTest, OpenedInLandscapeItIsDrawnAt85PercentWithoutTheBanner) {
    RulesPanel* p = OpenFromSettings();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->PanelTransform->LocalScale(),
              vt::Vec2(RulesPanel::kLandscapeScale, RulesPanel::kLandscapeScale));
    EXPECT_EQ(banner, std::vector<bool>{false});
    // On screen: the frame measures 85 % of its design size, and less again where that is still
    // taller than the room between the top bar and the banner's strip.
    const vt::Rect frame = testsupport::ScreenRect(p->FrameTransform);
    const float unit = vt::Screen::Instance().Size().y / 720.f;
    const float fitted = p->FrameTransform->LocalScale().x;
    EXPECT_LT(fitted, 1);
    EXPECT_NEAR(frame.w, p->FrameTransform->Size().x * RulesPanel::kLandscapeScale * fitted * unit, 1);
    EXPECT_NEAR(frame.h, (720 - ui::TopBarRoom(true) - ui::BannerRoom(true)) * unit, 1);
}

// Asked for again while it slides away: by the table it comes back up, by another panel a new
// one takes over; either way one guide and one back-key entry.
TEST_F(RulesPanelTest, AGuideAskedForWhileSlidingAwayIsTheOnlyOneWithOneBackKeyEntry) {
    RulesPanel* p = OpenFromSettings();
    ASSERT_NE(p, nullptr);
    const size_t entries = BackKeyManager::Init().Stack.size();
    PlayerData::Instance().NeedGuide = true;

    p->OnClick(0);
    Seconds(0.3f);
    table->ShowGuide();
    Frame();
    ASSERT_EQ(RulesPanel::Instance(), p);
    EXPECT_FALSE(p->Closing());
    EXPECT_FALSE(p->showAd);
    EXPECT_EQ(p->nextStep, 0);
    Seconds(RulesPanel::kSlideSeconds + 0.1f);
    EXPECT_EQ(RulesPanel::Instance(), p);
    EXPECT_NEAR(p->PanelTransform->AnchoredPosition().y, 0, 0.01f);
    EXPECT_EQ(BackKeyManager::Init().Stack.size(), entries);

    p->OnClick(0);
    Seconds(0.3f);
    BasePanel::OpenPanel(RulesPanel::TemplatePath);
    Frame(2);
    RulesPanel* again = RulesPanel::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Closing());
    EXPECT_EQ(BackKeyManager::Init().Stack.size(), entries);
    Seconds(RulesPanel::kSlideSeconds + 0.1f);
    EXPECT_EQ(RulesPanel::Instance(), again);
    engine->InjectBackKey();
    Seconds(RulesPanel::kSlideSeconds + 0.1f);
    EXPECT_EQ(RulesPanel::Instance(), nullptr);
    EXPECT_EQ(BackKeyManager::Init().Stack.size(), entries - 1);
}

// Every language's first page and a step page in both orientations: on screen, the texts in
// their places, the pictures drawn (not the stand-in shape).
using testsupport::LookCase;

class RulesLookTest : public RulesPanelTest, public ::testing::WithParamInterface<LookCase> {
protected:
    RulesLookTest()
        : RulesPanelTest(GetParam().landscape ? 1280 : 720, GetParam().landscape ? 720 : 1280, true,
                         GetParam().language) {}

    void Picture(const std::string& step) {
        std::ostringstream name;
        name << "rules_" << GetParam() << "_" << step;
        testsupport::KeepShot(*engine, name.str());
    }
    static void ExpectInside(const vt::Node* n, const vt::Rect& box, const std::string& what) {
        const vt::Rect r = testsupport::ScreenRect(n);
        EXPECT_TRUE(r.x >= box.x - 0.5f && r.y >= box.y - 0.5f && r.x + r.w <= box.x + box.w + 0.5f &&
                    r.y + r.h <= box.y + box.h + 0.5f)
            << what << " at " << r.x << " " << r.y << " " << r.w << " " << r.h;
    }
    static bool Overlap(const vt::Rect& a, const vt::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    // Every shown text fits its place.
    static void ExpectTextsFit(const vt::Node* n) {
        if (!n->ActiveInHierarchy()) return;
        if (const auto* t = n->GetComponent<vt::Text>(); t && !t->GetText().empty()) {
            const vt::Rect place = n->LocalRect(), drawn = t->DrawnRect();
            EXPECT_LE(drawn.w, place.w + 1.5f) << n->Path() << " \"" << t->GetText() << "\"";
            EXPECT_LE(drawn.h, place.h + 1.5f) << n->Path() << " \"" << t->GetText() << "\"";
            EXPECT_EQ(testsupport::LabelLineFault(*t), "") << n->Path();
        }
        for (size_t i = 0; i < n->ChildCount(); ++i) ExpectTextsFit(n->Child(i));
    }
    void CheckOnScreen(const RulesPanel& p) {
        const vt::Vec2 size = vt::Screen::Instance().Size();
        const vt::Rect screen{0, 0, size.x, size.y};
        ExpectInside(p.FrameTransform, screen, "the frame");
        const vt::Rect frame = testsupport::ScreenRect(p.FrameTransform);
        for (const char* path : {"Panel/Frame/Title", "Panel/Frame/btnClose", "Panel/Frame/btnLeft",
                                 "Panel/Frame/btnRight", "Panel/Frame/Points"})
            ExpectInside(p.GetNode()->Find(path), frame, path);
        ExpectTextsFit(p.GetNode());
    }
};

TEST_P(RulesLookTest, PagesOnScreenInEveryLanguage) {
    RulesPanel* p = OpenFromSettings();
    ASSERT_NE(p, nullptr);
    for (size_t i = 0; i < p->StepImgList.size(); ++i)
        EXPECT_NE(p->StepImgList[i].get(), ui::RoundedSprite().get()) << "no picture for step " << i + 1;
    Seconds(0.2f);
    Picture("intro");
    CheckOnScreen(*p);
    // The rules read from their start and scroll to their end.
    const vt::Node* scroll = p->IntroScroll;
    const vt::Node* intro = scroll->Find("Content/Intro");
    const auto* introText = intro->GetComponent<vt::Text>();
    EXPECT_EQ(introText->GetText(), Help("Rules.Intro"));
    EXPECT_GE(intro->Size().y, introText->PreferredHeight());
    EXPECT_NEAR(testsupport::ScreenRect(intro).y, testsupport::ScreenRect(scroll).y, 1);
    scroll->GetComponent<vt::ScrollView>()->SetNormalizedPosition({0, 1});
    Frame(2);
    Picture("intro_end");
    const vt::Rect view = testsupport::ScreenRect(scroll), drawn = testsupport::ScreenRect(intro);
    EXPECT_LE(drawn.y + drawn.h, view.y + view.h + 1) << "the end of the rules is out of reach";
    ExpectTextsFit(p->GetNode());

    const vt::Rect closeRect = testsupport::ScreenRect(p->GetNode()->Find("Panel/Frame/btnStart"));
    for (int page = 1; page <= p->LastPage(); ++page) {
        p->OnClick(2);
        Frame(2);
        SCOPED_TRACE("page " + std::to_string(page));
        Picture("step" + std::to_string(page));
        CheckOnScreen(*p);
        const vt::Rect picture = testsupport::ScreenRect(p->GuideImage->GetNode());
        const vt::Rect tip = testsupport::ScreenRect(p->TipText->GetNode());
        EXPECT_FALSE(Overlap(picture, tip));
        EXPECT_FALSE(Overlap(tip, closeRect));
        EXPECT_FALSE(Overlap(picture, closeRect));
    }
    ExpectInside(p->CloseButton, testsupport::ScreenRect(p->FrameTransform), "the closing button");

    // Turned while open, the last page is laid out again for the other orientation.
    const vt::Vec2 size = vt::Screen::Instance().Size();
    engine->SetScreenSize(static_cast<int>(size.y), static_cast<int>(size.x));
    Seconds(0.5f);
    Picture("turned");
    CheckOnScreen(*p);
    const vt::Rect picture = testsupport::ScreenRect(p->GuideImage->GetNode());
    const vt::Rect tip = testsupport::ScreenRect(p->TipText->GetNode());
    EXPECT_FALSE(Overlap(picture, tip));
    ExpectInside(p->CloseButton, testsupport::ScreenRect(p->FrameTransform), "the closing button");
}

INSTANTIATE_TEST_SUITE_P(Languages, RulesLookTest,
                         ::testing::Values(LookCase{"English", false}, LookCase{"English", true},
                                           LookCase{"German", false}, LookCase{"German", true},
                                           LookCase{"Russian", false}, LookCase{"Russian", true},
                                           LookCase{"Chinese", false}, LookCase{"Chinese", true},
                                           LookCase{"French", false}, LookCase{"Italian", true},
                                           LookCase{"Portuguese", false}, LookCase{"Spanish", true},
                                           LookCase{"Traditional", false}),
                         testsupport::LookCaseName);

}  // namespace

// The first launch's question over the real table: each answer and the back key set what the
// player wants, close it and begin the one easy first deal without an advertisement, with the
// guide for a yes; a deal asked for at start-up is not asked over; every language on screen in
// both orientations (VANTILE_LOOK_OUT keeps the pictures); and the question through the binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/AppConfig.h"
#include "app/BackKeyManager.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "app/effects/ScaleEffects.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "media/look/LookGenerator.h"
#include "media/look/SpriteCatalogue.h"
#include "panels/NewPlayerPanel.h"
#include "panels/Panels.h"
#include "panels/RulesPanel.h"
#include "table/TableServices.h"
#include "tests/support/GameRun.h"
#include "tests/support/Process.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

// The question's picture besides the table's own art.
bool QuestionArt(const look::SpriteEntry& e) { return e.directory == "Setting" && e.name == "guide_step1"; }

class NewPlayerPanelTest : public testsupport::TableFixture {
protected:
    explicit NewPlayerPanelTest(int width = 720, int height = 1280, const char* language = nullptr)
        : TableFixture(width, height, false, false), language_(language != nullptr) {
        if (language) {
            DeviceLanguage::SetLanguage(language);
            LanguageService::RefreshLanguage();
            testsupport::UploadTableArt();
            static const std::unique_ptr<look::LookGenerator> art = testsupport::DrawArt(QuestionArt);
            testsupport::UploadArt(art->Bitmaps());
        }
        TableServices::Get().bannerShow = [this](bool on) { banner.push_back(on); };
        TableServices::Get().showInterstitial = [this](const std::string&) {
            ++ads;
            return true;
        };
        // Far enough into the game for an advertisement, were the first deal to try one.
        PlayerData::Instance().TotalPlayCount = 50;
    }
    ~NewPlayerPanelTest() override {
        if (!language_) return;
        testsupport::ForgetTableArt();
        for (const look::SpriteEntry& e : look::AllSprites())
            if (QuestionArt(e)) vt::SpriteRegistry::Instance().Remove(e.directory, e.name);
        DeviceLanguage::Reset();
        LanguageService::RefreshLanguage();
    }
    // As the game registers it at start-up, then the table's first frame.
    NewPlayerPanel* Start() {
        RegisterPanelsContent();
        Build();
        return NewPlayerPanel::Instance();
    }
    void Press(vt::Node* n) {
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(n->ActiveInHierarchy()) << n->Path();
        Tap(testsupport::ScreenRect(n).Center());
        Frame(2);
    }
    static bool EasyDeal() {
        const auto& easy = AppConfig::EasyString();
        return std::find(easy.begin(), easy.end(), GameData::Instance().RandomNumber) != easy.end();
    }
    static bool BackKeyHeld() { return BackKeyManager::Init().Contains("NewPlayerPanel"); }

    std::vector<bool> banner;
    int ads = 0;

private:
    bool language_ = false;
};

class NewPlayerLandscapeTest : public NewPlayerPanelTest {
protected:
    NewPlayerLandscapeTest() : NewPlayerPanelTest(1280, 720) {}
};

enum class Way { Yes, No, BackKey, CalledYes, BothAtOnce };
struct AnswerCase {
    const char* name;
    Way way;
    bool wantedBefore;
    bool settleFirst;  // answered after the table's opening pass, or in its first frame (before
                       // the question has popped in far enough to be tapped)
    bool wantedAfter;
};

std::ostream& operator<<(std::ostream& os, const AnswerCase& c) { return os << c.name; }

class NewPlayerAnswerTest : public NewPlayerPanelTest, public ::testing::WithParamInterface<AnswerCase> {};

// Each way out, early and late: what the player wants is stored as asked, the question goes with
// both its registrations, the one first deal is easy and tries no advertisement, and the guide
// comes (without its banner) only for a yes.
TEST_P(NewPlayerAnswerTest, ClosesTheQuestionAndBeginsTheOneEasyFirstDeal) {
    const AnswerCase& c = GetParam();
    PlayerData::Instance().NeedGuide = c.wantedBefore;
    NewPlayerPanel* p = Start();
    ASSERT_NE(p, nullptr);
    // Started only once answered: a game left while it asks asks again.
    EXPECT_FALSE(PlayerData::Instance().NotFirstGame);
    EXPECT_TRUE(BackKeyHeld());
    if (c.settleFirst) {
        SettleStart();
        // Nothing is dealt behind the question.
        ASSERT_EQ(NewPlayerPanel::Instance(), p);
        for (const auto& column : table->DealCardsTotalList) EXPECT_TRUE(column.empty());
        EXPECT_EQ(vt::Audio::Instance().PlayCount("deal"), 0);
    }
    const size_t turnHandlers = PhoneScreenChange::OnOrientationChange().Count();
    vt::Audio::Instance().ClearRecord();
    switch (c.way) {
        case Way::Yes:
            Press(p->BtnYes->GetNode());
            break;
        case Way::No:
            Press(p->BtnNo->GetNode());
            break;
        case Way::BackKey:
            engine->InjectBackKey();
            Frame(2);
            break;
        case Way::CalledYes:
            p->OnClick(1);
            Frame(2);
            break;
        case Way::BothAtOnce:
            p->OnClick(1);
            p->OnClick(2);
            Frame(2);
            break;
    }
    EXPECT_EQ(NewPlayerPanel::Instance(), nullptr);
    EXPECT_FALSE(BackKeyHeld());
    EXPECT_EQ(PlayerData::Instance().NeedGuide, c.wantedAfter);
    RulesPanel* guide = RulesPanel::Instance();
    EXPECT_EQ(guide != nullptr, c.wantedAfter);
    if (guide) {
        EXPECT_FALSE(guide->showAd);
    }
    // The question's orientation handler went with it; the guide holds one of its own.
    EXPECT_EQ(PhoneScreenChange::OnOrientationChange().Count(), turnHandlers - 1 + (guide ? 1 : 0));
    Seconds(2.5f);
    EXPECT_TRUE(EasyDeal()) << GameData::Instance().RandomNumber;
    EXPECT_EQ(GameData::Instance().state, GameState::Playing);
    EXPECT_EQ(ColumnValues(0).size(), 7u);
    EXPECT_EQ(vt::Audio::Instance().PlayCount("deal"), 1);
    EXPECT_EQ(ads, 0);
    for (bool shown : banner) EXPECT_FALSE(shown);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NewPlayerAnswerTest,
    ::testing::Values(AnswerCase{"Yes", Way::Yes, false, true, true},
                      AnswerCase{"No", Way::No, true, true, false},
                      AnswerCase{"BackKeyKeepsNo", Way::BackKey, false, true, false},
                      AnswerCase{"BackKeyKeepsYes", Way::BackKey, true, true, true},
                      AnswerCase{"YesInTheFirstFrame", Way::CalledYes, false, false, true},
                      AnswerCase{"TwoAnswersInOneFrame", Way::BothAtOnce, false, true, true}),
    [](const ::testing::TestParamInfo<AnswerCase>& param) { return param.param.name; });

// The New Game button pulses behind the question (no deal yet), but under the question's dim it
// rests: an idle window draws no frame at all instead of the whole dimmed screen sixty times a
// second. Once the dim is gone it pulses again.
TEST_F(NewPlayerPanelTest, TheNewGamePulseRestsUnderTheQuestionsDim) {
    NewPlayerPanel* p = Start();
    ASSERT_NE(p, nullptr);
    SettleStart();
    Seconds(1.5f);  // the question's entrance
    ScaleEff* pulse = table->View().btnNewGameEffect;
    ASSERT_NE(pulse, nullptr);
    ASSERT_TRUE(pulse->IsEnable) << "no deal yet: New Game invites a press";
    engine->Render();
    const vt::Vec2 scale = pulse->GetNode()->LocalScale();
    int drawn = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        drawn += engine->Render() ? 1 : 0;
    }
    EXPECT_EQ(drawn, 0) << "frames drawn in 2 s with the question up";
    EXPECT_EQ(pulse->GetNode()->LocalScale(), scale);

    // The question gone (hidden here, so that no deal stops the pulse), it runs on.
    p->GetNode()->SetActive(false);
    Frame(10);
    EXPECT_NE(pulse->GetNode()->LocalScale(), scale);
    EXPECT_TRUE(engine->Render());
    p->GetNode()->SetActive(true);
}

// A deal named at start-up (the command line's --deal) is the first game: the question, whose
// closing would deal again, is not asked over it.
TEST_F(NewPlayerPanelTest, ADealAskedForAtStartUpIsDealtWithoutTheQuestion) {
    PlayerData::Instance().TotalPlayCount = 0;  // its deal would try an advertisement
    NewGamePage::RequestDealAtStart(1234);
    NewPlayerPanel* p = Start();
    EXPECT_EQ(p, nullptr);
    SettleStart();
    // Were it asked, its answer would deal a second game over the one asked for.
    if (p) p->OnClick(2);
    Seconds(2.5f);
    EXPECT_EQ(GameData::Instance().RandomNumber, 1234);
    EXPECT_EQ(GameData::Instance().state, GameState::Playing);
    EXPECT_EQ(vt::Audio::Instance().PlayCount("deal"), 1);
    EXPECT_TRUE(PlayerData::Instance().NotFirstGame);
}

// Turned while it is up, the question is laid out again for the new shape, still on screen.
TEST_F(NewPlayerLandscapeTest, TurnedWhileUpItIsLaidOutAgainOnScreen) {
    NewPlayerPanel* p = Start();
    ASSERT_NE(p, nullptr);
    Seconds(0.5f);
    for (bool landscape : {true, false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        if (landscape != PhoneScreenChange::IsLandscape()) {
            engine->SetScreenSize(landscape ? 1280 : 720, landscape ? 720 : 1280);
            Seconds(0.5f);
        }
        const vt::Vec2 size = vt::Screen::Instance().Size();
        testsupport::ExpectInside(p->PanelFrame, {0, 0, size.x, size.y}, "the question");
        const vt::Rect picture = testsupport::ScreenRect(p->Picture->GetNode());
        const vt::Rect desc = testsupport::ScreenRect(p->DescText->GetNode());
        // Landscape: the picture beside the question; portrait: above it.
        if (landscape) {
            EXPECT_LE(picture.x + picture.w, desc.x);
        } else {
            EXPECT_LE(picture.y + picture.h, desc.y);
        }
    }
    ASSERT_EQ(NewPlayerPanel::Instance(), p);
}

// Both orientations in every language: the card on screen, its parts apart, every text within
// its place and the answers readable.
using testsupport::LookCase;

class NewPlayerLookTest : public NewPlayerPanelTest, public ::testing::WithParamInterface<LookCase> {
protected:
    NewPlayerLookTest()
        : NewPlayerPanelTest(GetParam().landscape ? 1280 : 720, GetParam().landscape ? 720 : 1280,
                             GetParam().language) {}
};

bool Apart(const vt::Rect& a, const vt::Rect& b) {
    return a.x + a.w <= b.x + 0.5f || b.x + b.w <= a.x + 0.5f || a.y + a.h <= b.y + 0.5f ||
           b.y + b.h <= a.y + 0.5f;
}

TEST_P(NewPlayerLookTest, TheCardIsOnScreenWithItsPartsApartAndItsTextsInPlace) {
    NewPlayerPanel* p = Start();
    ASSERT_NE(p, nullptr);
    SettleStart();
    std::ostringstream name;
    name << "newplayer_" << GetParam();
    testsupport::KeepShot(*engine, name.str());

    const vt::Vec2 size = vt::Screen::Instance().Size();
    testsupport::ExpectInside(p->PanelFrame, {0, 0, size.x, size.y}, "the card");
    const vt::Rect frame = testsupport::ScreenRect(p->PanelFrame);
    vt::Node* parts[] = {p->TitleText->GetNode(), p->Picture->GetNode(), p->DescText->GetNode(),
                         p->BtnYes->GetNode(), p->BtnNo->GetNode()};
    for (size_t i = 0; i < std::size(parts); ++i) {
        testsupport::ExpectInside(parts[i], frame, parts[i]->Path());
        for (size_t j = i + 1; j < std::size(parts); ++j)
            EXPECT_TRUE(Apart(testsupport::ScreenRect(parts[i]), testsupport::ScreenRect(parts[j])))
                << parts[i]->Path() << " and " << parts[j]->Path();
    }
    testsupport::ExpectTextsFit(p->GetNode());
    EXPECT_EQ(TextOf(p->TitleText), LanguageService::Instance().GetFromFile("UI", "NewPlayer.Title", "?"));
    EXPECT_EQ(TextOf(p->DescText), LanguageService::Instance().GetFromFile("UI", "NewPlayer.Desc", "?"));
    // Shrunk to fit, an answer stays big enough to read at a glance.
    for (vt::Button* b : {p->BtnYes, p->BtnNo})
        EXPECT_GE(ui::ButtonLabel(b)->DrawnFontSize(), 24) << TextOf(ui::ButtonLabel(b));
    EXPECT_GE(p->DescText->DrawnFontSize(), 24);
}

INSTANTIATE_TEST_SUITE_P(Languages, NewPlayerLookTest,
                         ::testing::Values(LookCase{"English", false}, LookCase{"English", true},
                                           LookCase{"German", false}, LookCase{"German", true},
                                           LookCase{"Russian", false}, LookCase{"Russian", true},
                                           LookCase{"Chinese", false}, LookCase{"Chinese", true},
                                           LookCase{"French", false}, LookCase{"Spanish", true},
                                           LookCase{"Portuguese", false}, LookCase{"Italian", true},
                                           LookCase{"Traditional", false}),
                         testsupport::LookCaseName);

// Through the binary on a fresh data folder, with the question switched on as a player's game
// has it: it stands over the table, "Show Me" leads to the guide, and closing the guide leaves an
// easy deal to play. The next launch asks no more; one after a launch left unanswered asks again.
using NewPlayerRun = testsupport::GameRun;

TEST_F(NewPlayerRun, TheQuestionLeadsAFirstLaunchToTheGuideAndAnEasyDeal) {
    auto run = [this](const std::string& script) { return Play(script, "--set NewPlayerQuestion=on"); };
    // Left while it asks (the game quits with the question up): the next start asks again,
    // rather than open on an empty table.
    vt::test::RunResult left = run("wait 150\nexpect NewPlayerPanel/Panel/Title\n");
    ASSERT_EQ(left.status, 0) << left.out;
    EXPECT_FALSE(PlayerData::Instance().NotFirstGame);

    vt::test::RunResult first =
        run("wait 150\n"
            "expect NewPlayerPanel/Panel/Title\n"
            "expect NewPlayerPanel/Panel/btnNo\n"
            "expect-not RulesPanel/Panel/Frame\n"
            "tap NewPlayerPanel/Panel/btnYes\n"
            "wait 90\n"
            "expect-not NewPlayerPanel/Panel\n"
            "expect RulesPanel/Panel/Frame/FirstPanel\n"
            "tap RulesPanel/Panel/Frame/btnClose\n"
            "wait 80\n"
            "expect-not RulesPanel/Panel/Frame\n"
            "move 1a\n");
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_TRUE(PlayerData::Instance().NeedGuide);
    const auto& easy = AppConfig::EasyString();
    EXPECT_NE(std::find(easy.begin(), easy.end(), GameData::Instance().RandomNumber), easy.end())
        << GameData::Instance().RandomNumber;
    EXPECT_EQ(GameData::Instance().state, GameState::Playing);
    EXPECT_GE(GameData::Instance().steps, 1);  // the move, and any safe cards that went up after it

    vt::test::RunResult second =
        run("wait 150\n"
            "expect-not NewPlayerPanel/Panel\n"
            "expect-not RulesPanel/Panel/Frame\n");
    ASSERT_EQ(second.status, 0) << second.out;
}

// A headless first launch asks nothing unless told to, and its log says so rather than call the
// question missing from the build.
TEST_F(NewPlayerRun, AHeadlessFirstLaunchSaysTheQuestionIsOff) {
    const vt::test::RunResult r = Play("wait 150\nexpect-not NewPlayerPanel/Panel\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(Has(r.out, "NewPlayerPanel is not in this build")) << r.out;
    EXPECT_TRUE(Has(r.out, "new player: the first-launch question is off")) << r.out;
    EXPECT_TRUE(PlayerData::Instance().NotFirstGame);
}

}  // namespace

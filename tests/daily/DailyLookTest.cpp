// The daily win panel and the year view as a player sees them, in both orientations and in the
// languages with the longest words and with other scripts: everything on screen and every text
// inside its place. VANTILE_LOOK_OUT keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/CommonSetting.h"
#include "daily/Daily.h"
#include "daily/DailyChallengeWinPanel.h"
#include "daily/YearPanel.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "media/look/LookGenerator.h"
#include "media/look/SpriteCatalogue.h"
#include "tests/daily/DailySupport.h"
#include "tests/support/LineRules.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

// One run of the suite. The type is local to this file through the unnamed namespace, so it does
// not clash with a type of the same name elsewhere.
struct LookCase {
    const char* language;
    bool landscape;
};

std::ostream& operator<<(std::ostream& os, const LookCase& c) {
    return os << c.language << (c.landscape ? "_landscape" : "_portrait");
}

// Limits the drawing to the folders these screens use, since the generator runs again for each
// test.
bool DailyArt(const look::SpriteEntry& e) {
    return e.directory == "GameOver" || e.directory == "Setting" || e.directory == "DailyChallenge" ||
           e.directory == "Moregame";
}

class DailyWinLookTest : public testsupport::TableFixture, public ::testing::WithParamInterface<LookCase> {
protected:
    // GetParam() is static, so it can already be used for the base class's arguments. The table
    // starts in its final orientation instead of being turned later.
    DailyWinLookTest()
        : TableFixture(GetParam().landscape ? 1280 : 720, GetParam().landscape ? 720 : 1280, true, false) {
        DeviceLanguage::SetLanguage(GetParam().language);
        LanguageService::RefreshLanguage();
        testsupport::UploadTableArt();
        look::LookGenerator::Options o;
        o.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
        o.filter = DailyArt;
        look::LookGenerator(std::move(o)).BuildAll();
        // Registers 64 silent samples, about 3 ms at 22050 Hz, under the names that are missing;
        // clips already present are kept.
        for (const char* clip : {"fireboom", "addcoins"})
            if (!vt::Audio::Instance().Has(clip))
                vt::Audio::Instance().Add(clip, std::vector<int16_t>(64), 22050);
        AppGameRoot::ServiceHooks().rewardVideoReady = [] { return true; };
        RegisterDailyContent();
        Build();
        SettleStart();
    }
    // Hooks, services, art and language are shared by the process, so they are put back for the
    // tests that follow. The texts are refreshed last, once the language is reset.
    ~DailyWinLookTest() override {
        AppGameRoot::ServiceHooks() = {};
        TableServices::Reset();
        testsupport::ForgetTableArt();
        DeviceLanguage::Reset();
        LanguageService::RefreshLanguage();
    }
    void Picture(const std::string& what) {
        std::ostringstream name;
        name << "daily_" << what << "_" << GetParam() << ".png";
        const std::string path = (testsupport::LookOutDir() / name.str()).string();
        ASSERT_TRUE(engine->Screenshot(path));
        if (!std::getenv("VANTILE_LOOK_OUT")) std::filesystem::remove(path);
    }
    void ExpectOnScreen(const vt::Node* n) {
        const vt::Vec2 size = vt::Screen::Instance().Size();
        const vt::Rect r = testsupport::ScreenRect(n);
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= size.x + 0.5f && r.y + r.h <= size.y + 0.5f)
            << n->Path() << " at " << r.x << " " << r.y << " " << r.w << " " << r.h;
    }
    // Every shown text inside its place, and every shown button on screen.
    void ExpectFits(const vt::Node* n) {
        // A hidden node ends the walk, as nothing below it can be shown either.
        if (!n->ActiveInHierarchy()) return;
        if (const auto* t = n->GetComponent<vt::Text>(); t && !t->GetText().empty()) {
            // Compares sizes, not positions, with 1.5 units of slack. An empty label has nothing
            // to measure and is passed over above.
            const vt::Rect place = n->LocalRect(), drawn = t->DrawnRect();
            EXPECT_LE(drawn.w, place.w + 1.5f) << n->Path() << " \"" << t->GetText() << "\"";
            EXPECT_LE(drawn.h, place.h + 1.5f) << n->Path() << " \"" << t->GetText() << "\"";
            // An empty string means that no fault was found in the line breaks.
            EXPECT_EQ(testsupport::LabelLineFault(*t), "") << n->Path();
        }
        if (n->GetComponent<vt::Button>()) ExpectOnScreen(n);
        for (size_t i = 0; i < n->ChildCount(); ++i) ExpectFits(n->Child(i));
    }
    testsupport::TimeServer server;
};

// Plays a real win through to its panel, then opens the year view over the same record. The month
// count goes from 9 to 10 by the win itself, which proves that the panel was reached through the
// recording of the day and not just shown.
TEST_P(DailyWinLookTest, WinPanelAndYearViewFitTheScreen) {
    ASSERT_TRUE(server.Synchronise([this] { Frame(); }));
    PlayerData& player = PlayerData::Instance();
    player.MonthDailyInfoDic["20241"] = 31;
    player.MonthDailyInfoDic["20242"] = 22;
    player.MonthDailyInfoDic["20243"] = 9;  // the win below gives March its first cup
    player.GameBestStep = 70;               // this win's moves are no record
    rig.DealAndWait(4711);
    GameData& game = GameData::Instance();
    game.DailyChallenge = true;
    game.DailyDateTime = DateTime(2024, 3, 15);
    game.steps = 96;
    game.playTotalTime = 245;
    // The dealt cards are cleared and the four foundations filled with 13 cards each, 52 in all,
    // so CheckIsWin() finds a finished game.
    table->ClearLists();
    for (int f = 0; f < 4; ++f) FillFoundation(f, static_cast<rules::Suit>(f), 13);
    CommonSetting::Instance().WinAnimation = false;
    ASSERT_TRUE(table->CheckIsWin());
    // The panel comes some frames after the win. The wait ends at 300 frames, and the ASSERT below
    // reports a panel that never came.
    for (int i = 0; i < 300 && !DailyChallengeWinPanel::Instance(); ++i) Frame();
    DailyChallengeWinPanel* p = DailyChallengeWinPanel::Instance();
    ASSERT_NE(p, nullptr);
    // The first picture shows the panel while it opens; positions and texts are checked after it
    // has come to rest.
    Seconds(0.4f);
    Picture("win_open");
    Seconds(2);
    Picture("win");
    ExpectOnScreen(p->PanelTransform);
    ExpectFits(p->GetNode());
    EXPECT_TRUE(p->RubyImage->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(PlayerData::Instance().MonthDailyInfoDic.at("20243"), 10);
    p->OnClick(0);
    Frame(10);

    YearPanel* y = YearPanel::Open();
    ASSERT_NE(y, nullptr);
    Seconds(0.5f);
    Picture("year");
    // The year view has a separate panel for landscape, so the one to measure depends on the case.
    ExpectOnScreen(GetParam().landscape ? y->LandscapePanelTransform : y->Panel);
    ExpectFits(y->GetNode());
    // Index 1 is February, which has 22 days on record.
    y->MonthItemList[1]->OnClick();
    Frame(2);
    Picture("year_february");
    ExpectFits(y->GetNode());
}

// The server's date is set before the clock is synchronised with it, so the year view opens with
// all twelve months begun. The counts cover all cup levels, for example 0 for March, 12 for
// February, 20 for April, and full months of 31 in January and 30 in September.
TEST_P(DailyWinLookTest, YearViewInDecemberHoldsAllTwelveMonths) {
    server.SetDate("Thu, 05 Dec 2024 12:00:00 GMT");
    ASSERT_TRUE(server.Synchronise([this] { Frame(); }));
    const int counts[12] = {31, 12, 0, 20, 31, 5, 10, 25, 30, 0, 30, 3};
    for (int m = 1; m <= 12; ++m)
        PlayerData::Instance().MonthDailyInfoDic["2024" + std::to_string(m)] = counts[m - 1];
    YearPanel* y = YearPanel::Open();
    ASSERT_NE(y, nullptr);
    Seconds(0.5f);
    Picture("year_december");
    ExpectOnScreen(GetParam().landscape ? y->LandscapePanelTransform : y->Panel);
    ExpectFits(y->GetNode());
    for (MonthItem* tile : GetParam().landscape ? y->LandscapeMonthItemList : y->MonthItemList)
        ExpectOnScreen(tile->GetNode());
}

INSTANTIATE_TEST_SUITE_P(Languages, DailyWinLookTest,
                         ::testing::Values(LookCase{"English", false}, LookCase{"English", true},
                                           LookCase{"German", false}, LookCase{"German", true},
                                           LookCase{"Russian", false}, LookCase{"Russian", true},
                                           LookCase{"Chinese", false}, LookCase{"Chinese", true}),
                         [](const ::testing::TestParamInfo<LookCase>& param) {
                             // Uses the same text as the picture names, such as
                             // "Russian_portrait", so a failed test points to its pictures.
                             std::ostringstream s;
                             s << param.param;
                             return s.str();
                         });

}  // namespace

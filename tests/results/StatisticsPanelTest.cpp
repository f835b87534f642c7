// The statistics panel over the real table and the real store on disk: its texts for new and
// long-time players, the record's correction, the reset with its confirmation, the back key,
// both orientations, and every language's captions in their places. VANTILE_LOOK_OUT keeps the
// pictures.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/AlertPanel.h"
#include "app/CommonSetting.h"
#include "app/Security.h"
#include "app/SerializerHelper.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Fonts.h"
#include "engine/ui/Text.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "results/Results.h"
#include "results/StatisticsPanel.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

// Puts figures into the shared PlayerData, opens the panel through the table's own handler, and
// compares the strings in its text nodes with expected ones. Most panel tests gather those strings
// into one struct, so a single helper can check a whole page. Where saving matters, the store is
// restarted, so that what was written can be told from what was only changed in memory. The rate
// and time texts are also tested without a panel, straight from numbers. The look tests reuse the
// panel fixture with a language and real art, then measure node rectangles and glyph widths before
// and after a turn of the screen.
struct ShownTexts {
    std::string won, lost, shortest, longest, average, fewest, most, noUndo, best, streak, longestStreak;
};

// A player of many deals: two of three won, with times over an hour.
void LongTimePlayer(PlayerData& p) {
    // The figures are picked so that the divisors differ: three deals played and two won give
    // different averages and a rate that needs rounding. This fills memory only; a test that
    // restarts the store has to call Save first.
    p.PlayCounts = 3;
    p.GameWonCounts = 2;
    p.GameBestTime = 75;
    p.GameLongTime = 3725;
    p.GameTotalTime = 3800;
    p.GameBestStep = 84;
    p.GameLongStep = 131;
    p.GameNoPopCounts = 1;
    p.GameHighScore = 14520;
    p.GameWinStreak = 2;
    p.GameBestStreak = 2;
}

// Builds the table with the results content registered, and leaves opening the panel to each test
// so that it can set the record first. With no language given, no art is uploaded and the language
// is left alone.
class StatisticsPanelTest : public testsupport::TableFixture {
protected:
    // The language is chosen and refreshed before the art is uploaded and the table built, so both
    // start out in that language. Registration also comes before Build, and SettleStart lets the
    // opening of the table finish before a test acts.
    explicit StatisticsPanelTest(int width = 720, int height = 1280, const char* language = nullptr)
        : TableFixture(width, height, true, false), art_(language != nullptr) {
        if (language) {
            DeviceLanguage::SetLanguage(language);
            LanguageService::RefreshLanguage();
            testsupport::UploadTableArt();
        }
        // As the game registers it at start-up.
        RegisterResultsContent();
        Build();
        SettleStart();
    }

    // Opened the way the table's handler opens it, past the frame that shows it.
    StatisticsPanel* Open() {
        // The instance is looked up only after two frames, and callers assert it is not null
        // before using it. Calling this with the panel already up is allowed, and one test relies
        // on it.
        table->OnStatisticsRelease();
        Frame(2);
        return StatisticsPanel::Instance();
    }
    // A press and release at the middle of the node, through the pointer.
    void Press(const std::string& path) {
        // The asserts here leave only this helper, not the calling test, so a missing node is
        // reported and the test runs on. The 0.4 s wait lets the press take effect and the box
        // finish opening or closing, which the callers check right after.
        StatisticsPanel* p = StatisticsPanel::Instance();
        ASSERT_NE(p, nullptr);
        vt::Node* n = p->GetNode()->Find(path);
        ASSERT_NE(n, nullptr) << path;
        ASSERT_TRUE(n->ActiveInHierarchy()) << path;
        Tap(testsupport::ScreenRect(n).Center());
        Seconds(0.4f);
    }
    // The values are matched to the struct by position alone. All are strings, so swapping two
    // lines here or two members there would still compile and compare the wrong figures.
    static ShownTexts Read(const StatisticsPanel& p) {
        return {TextOf(p.WonText1),         TextOf(p.LostText1),         TextOf(p.ShortWinTimeText1),
                TextOf(p.LongWinTimeText1), TextOf(p.AvgWinTimeText1),   TextOf(p.FewWinMoveText1),
                TextOf(p.LongWinMoveText1), TextOf(p.NoPopActionText1),  TextOf(p.HighStandardScoreText1),
                TextOf(p.WinStreakText1),   TextOf(p.LongWinStreakText1)};
    }
    // Language and art outlive the fixture, so a test that set them has to put them back or the
    // next test in the process would inherit them. The device language is reset first, since the
    // refresh afterwards has to pick up the restored value.
    ~StatisticsPanelTest() override {
        if (!art_) return;
        testsupport::ForgetTableArt();
        DeviceLanguage::Reset();
        LanguageService::RefreshLanguage();
    }
    // With no deal played the won text is a bare 0, with no percentage after it, and the times
    // keep their minutes and seconds form.
    static void ExpectAllZero(const ShownTexts& s) {
        EXPECT_EQ(s.won, "0");
        EXPECT_EQ(s.lost, "0");
        for (const std::string* t : {&s.shortest, &s.longest, &s.average}) EXPECT_EQ(*t, "00:00");
        for (const std::string* t : {&s.fewest, &s.most, &s.noUndo, &s.best, &s.streak, &s.longestStreak})
            EXPECT_EQ(*t, "0");
    }

private:
    // True when the constructor was given a language; it tells the destructor that there is
    // something to undo.
    bool art_ = false;
};

// The confirmation box and its dim must both start hidden, or they would cover a freshly opened
// panel.
TEST_F(StatisticsPanelTest, NewPlayerReadsZeroWithoutARate) {
    StatisticsPanel* p = Open();
    ASSERT_NE(p, nullptr);
    ExpectAllZero(Read(*p));
    EXPECT_FALSE(p->MessagePanelTransform->ActiveSelf());
    EXPECT_FALSE(p->MessagePanelMask->ActiveSelf());
}

TEST_F(StatisticsPanelTest, LongTimePlayerAveragesTheWinTimeOverEveryCountedDeal) {
    LongTimePlayer(PlayerData::Instance());
    StatisticsPanel* p = Open();
    ASSERT_NE(p, nullptr);
    const ShownTexts s = Read(*p);
    // 2 of 3 is 66.7 %, rounded to 67. The lost count is not stored but comes from 3 - 2 = 1.
    EXPECT_EQ(s.won, "2 (67%)");
    EXPECT_EQ(s.lost, "1");
    EXPECT_EQ(s.shortest, "01:15");
    // 3725 s is one hour, 2 minutes and 5 seconds; the hours appear only once they are needed, as
    // the 75 s above shows.
    EXPECT_EQ(s.longest, "01:02:05");
    // 3800 / 3 is 1266 whole seconds, or 21 minutes and 6 seconds. Dividing by the two wins would
    // give 1900 s and read 31:40.
    EXPECT_EQ(s.average, "21:06");  // 3800 / 3, not / 2
    EXPECT_EQ(s.fewest, "84");
    EXPECT_EQ(s.most, "131");
    EXPECT_EQ(s.noUndo, "1");
    EXPECT_EQ(s.best, "14520");
    EXPECT_EQ(s.streak, "2");
    EXPECT_EQ(s.longestStreak, "2");
}

TEST_F(StatisticsPanelTest, PlayCountBelowTheWinsIsRaisedInMemoryUntilTheNextSave) {
    PlayerData& player = PlayerData::Instance();
    // Four wins in one deal cannot be, so the panel counts four deals: the rate becomes 100 %,
    // none are lost, and the average is 400 / 4 = 100 s. With the count left at 1 the average
    // would read 06:40.
    player.GameWonCounts = 4;
    player.PlayCounts = 1;
    player.GameTotalTime = 400;
    ASSERT_TRUE(player.Save());
    StatisticsPanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(TextOf(p->WonText1), "4 (100%)");
    EXPECT_EQ(TextOf(p->LostText1), "0");
    EXPECT_EQ(TextOf(p->AvgWinTimeText1), "01:40");
    EXPECT_EQ(PlayerData::Instance().PlayCounts, 4);
    // Not written by the panel: the store still has the old count.
    store.Restart();
    EXPECT_EQ(PlayerData::Instance().PlayCounts, 1);
}

TEST_F(StatisticsPanelTest, ResetAfterConfirmingKeepsCoinsChargesDailyProgressAndGamesStarted) {
    PlayerData& player = PlayerData::Instance();
    LongTimePlayer(player);
    player.TotalPlayCount = 41;
    player.Magic = 7;
    player.MonthDailyInfoDic["202412"] = 10;
    // This key does not fit in 32 bits, so it also checks that the day keys keep their full width
    // through saving and loading.
    player.DayDailyInfoDic[638700000000000000] = 1;
    ASSERT_TRUE(player.Save());
    CommonSetting::Instance().Coin = 1250;
    ASSERT_TRUE(CommonSetting::Instance().Save());

    StatisticsPanel* p = Open();
    ASSERT_NE(p, nullptr);
    Press("Panel/btnReset");
    EXPECT_TRUE(p->MessagePanelMask->ActiveSelf());
    // Full scale shows that the opening of the box has run to its end within the wait in Press.
    EXPECT_EQ(p->MessagePanelTransform->LocalScale(), vt::Vec2(1, 1));
    Press("MessagePanel/btnConfirm");
    EXPECT_FALSE(p->MessagePanelTransform->ActiveSelf());
    EXPECT_FALSE(p->MessagePanelMask->ActiveSelf());
    // The same panel is read again without reopening, so the reset has to refresh the texts
    // already on show.
    ExpectAllZero(Read(*p));
    // Already in the file: a game killed now keeps the reset.
    {
        // A separate handle on the store file reads what is on disk. PlayerData::Instance() would
        // show the reset even if it had not been written yet.
        auto file = vt::Prefs::OpenFile(store.StorePath());
        auto xml = Security::Decrypt(file->GetString("PlayerData"));
        ASSERT_TRUE(xml.has_value());
        auto onDisk = SerializerHelper::Deserialize<PlayerData>(*xml);
        ASSERT_NE(onDisk, nullptr);
        EXPECT_EQ(onDisk->GameWonCounts, 0);
        EXPECT_EQ(onDisk->TotalPlayCount, 41);
    }
    Press("Panel/btnClose");
    EXPECT_EQ(StatisticsPanel::Instance(), nullptr);

    // Stored at once: a new run reads the reset record.
    store.Restart();
    const PlayerData& again = PlayerData::Instance();
    EXPECT_EQ(again.TotalPlayCount, 41);
    EXPECT_EQ(again.Magic, 7);
    EXPECT_EQ(again.MonthDailyInfoDic.at("202412"), 10);
    EXPECT_EQ(again.DayDailyInfoDic.at(638700000000000000), 1);
    EXPECT_EQ(CommonSetting::Instance().Coin, 1250);
    p = Open();
    ASSERT_NE(p, nullptr);
    ExpectAllZero(Read(*p));
}

TEST_F(StatisticsPanelTest, CancelAndBackKeyResetNothing) {
    LongTimePlayer(PlayerData::Instance());
    ASSERT_TRUE(PlayerData::Instance().Save());
    StatisticsPanel* p = Open();
    ASSERT_NE(p, nullptr);
    Press("Panel/btnReset");
    // The box's dim takes presses meant for the panel under it.
    Tap(testsupport::ScreenRect(p->GetNode()->Find("Panel/btnClose")).Center());
    // If the press had reached the close button, these frames would let the panel go, and the
    // instance check below would catch it.
    Frame(2);
    ASSERT_EQ(StatisticsPanel::Instance(), p);
    Press("MessagePanel/btnCancel");
    EXPECT_FALSE(p->MessagePanelTransform->ActiveSelf());
    EXPECT_EQ(TextOf(p->WonText1), "2 (67%)");

    // The back key with the box open closes the whole panel, and only it.
    Press("Panel/btnReset");
    engine->InjectBackKey();
    Frame(2);
    EXPECT_EQ(StatisticsPanel::Instance(), nullptr);
    // The one entry left was there before the panel opened, so a single back press must remove the
    // panel's entry and nothing beneath it.
    EXPECT_EQ(BackKeyManager::Init().Stack.size(), 1u);
    store.Restart();
    EXPECT_EQ(PlayerData::Instance().GameWonCounts, 2);
    EXPECT_EQ(PlayerData::Instance().PlayCounts, 3);
}

TEST_F(StatisticsPanelTest, ASecondOpenWhileShownKeepsOneBackKeyEntry) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(Open(), nullptr);
    // One entry from before and one for the panel. A second entry for the same panel would make
    // three, and would still be on the stack after the panel had closed.
    EXPECT_EQ(BackKeyManager::Init().Stack.size(), 2u);
    engine->InjectBackKey();
    Frame(2);
    EXPECT_EQ(StatisticsPanel::Instance(), nullptr);
    EXPECT_EQ(BackKeyManager::Init().Stack.size(), 1u);
}

// The rate in single precision, halves rounded up: where double precision would read otherwise.
TEST(StatisticsTextsTest, WinRateInSinglePrecision) {
    struct Case {
        int won, played;
        const char* text;
    };
    // With no deals played there is no rate, even when wins are recorded. The order of the
    // arithmetic matters too: the division comes before the multiplication by 100. Taken the other
    // way, 2100 / 40 is exactly 52.5 and 5300 / 200 exactly 26.5, which would read 53 and 27
    // instead of 52 and 26.
    const Case cases[] = {
        {0, 0, "0"},           {5, 0, "5"},
        {0, 4, "0 (0%)"},      {2, 3, "2 (67%)"},
        {3, 7, "3 (43%)"},     {1, 3, "1 (33%)"},
        {1, 8, "1 (13%)"},     {3, 8, "3 (38%)"},
        {1, 200, "1 (1%)"},    {199, 200, "199 (100%)"},
        {21, 40, "21 (52%)"},  // 52.4999962 in single precision, 52.5 in double
        {23, 40, "23 (58%)"},  // 57.5 in single precision, just below in double
        {53, 200, "53 (26%)"}, {7, 7, "7 (100%)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatisticsTexts::WonText(c.won, c.played), c.text) << c.won << " of " << c.played;
}

TEST(StatisticsTextsTest, LargeCountsAndTimes) {
    // A record of its own, not the shared one, so no store or table is needed. Wins at the top of
    // the int range would overflow if multiplied by 100 as integers. The total time is one less
    // than the count, so the average truncates to 0, and 100 hours must show three digits and not
    // wrap into days.
    PlayerData p;
    p.PlayCounts = 2147483647;
    p.GameWonCounts = 2147483647;
    p.GameTotalTime = 2147483646;
    p.GameLongTime = 360000;  // 100 hours
    const StatisticsTexts t = StatisticsTexts::Refresh(p);
    EXPECT_EQ(t.Won, "2147483647 (100%)");
    EXPECT_EQ(t.Lost, "0");
    EXPECT_EQ(t.AvgWinTime, "00:00");
    EXPECT_EQ(t.LongWinTime, "100:00:00");
}

// Both orientations: the list takes its width, the rows sit inside it and every row is on the
// screen; the confirmation box too. Turning while open re-lays it.
struct LookCase {
    const char* language;
    // The orientation the test starts in; it turns to the other one halfway through.
    bool landscape;
    bool longTime;
};

std::ostream& operator<<(std::ostream& os, const LookCase& c) {
    // Used for both the test's name and its picture's, for example German_landscape_long. Google
    // Test takes only letters, digits and underscores in a name, so a language must not contain
    // spaces or hyphens.
    return os << c.language << (c.landscape ? "_landscape" : "_portrait") << (c.longTime ? "_long" : "_new");
}

class StatisticsLookTest : public StatisticsPanelTest, public ::testing::WithParamInterface<LookCase> {
protected:
    // GetParam is static and already set when the fixture is constructed, so the base class can be
    // given its size and language from it here.
    StatisticsLookTest()
        : StatisticsPanelTest(GetParam().landscape ? 1280 : 720, GetParam().landscape ? 720 : 1280,
                              GetParam().language) {}

    void Picture(const std::string& step) {
        std::ostringstream name;
        name << "statistics_" << GetParam() << "_" << step << ".png";
        const std::string path = (testsupport::LookOutDir() / name.str()).string();
        ASSERT_TRUE(engine->Screenshot(path));
        // The screenshot is taken and must succeed in every run; the file is kept only on request.
        if (!std::getenv("VANTILE_LOOK_OUT")) std::filesystem::remove(path);
    }
    void ExpectInside(const vt::Node* n, const vt::Rect& box, const std::string& what) {
        // Half a pixel of slack on each side keeps rounding in the layout from failing the check.
        const vt::Rect r = testsupport::ScreenRect(n);
        EXPECT_TRUE(r.x >= box.x - 0.5f && r.y >= box.y - 0.5f && r.x + r.w <= box.x + box.w + 0.5f &&
                    r.y + r.h <= box.y + box.h + 0.5f)
            << what << " at " << r.x << " " << r.y << " " << r.w << " " << r.h;
    }
    // A wrapped text breaks between words only: each word fits the width on its own.
    static void ExpectWholeWords(const vt::Text& t) {
        const vt::Node* n = t.GetNode();
        // Screen pixels per local unit. The font is opened at the pixel size this gives, so the
        // measured word and the scaled line width below are in the same unit.
        const float scale = testsupport::ScreenRect(n).w / n->LocalRect().w;
        const int px = static_cast<int>(std::lround(t.DrawnFontSize() * scale));
        std::istringstream in(t.GetText());
        for (std::string word; in >> word;) {
            TTF_Font* f = vt::Fonts::ForText(t.Font(), px, word);
            int w = 0, h = 0;
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(TTF_SizeUTF8(f, word.c_str(), &w, &h), 0);
            // CJK text breaks between any two characters; its words are whole lines.
            if (static_cast<unsigned char>(word[0]) >= 0xE3) continue;
            // The renderer breaks a word wider than the line by a single pixel.
            EXPECT_LE(static_cast<float>(w), n->LocalRect().w * scale) << n->Path() << ": \"" << word << "\"";
        }
    }
    // Every caption and value fits its place.
    void ExpectTextsFit(const vt::Node* n) {
        // Hidden branches are skipped whole, so the confirmation box is measured only while it is
        // open.
        if (!n->ActiveInHierarchy()) return;
        if (const auto* t = n->GetComponent<vt::Text>(); t && !t->GetText().empty()) {
            const vt::Rect place = n->LocalRect(), drawn = t->DrawnRect();
            EXPECT_LE(drawn.w, place.w + 1.5f) << n->Path() << " \"" << t->GetText() << "\"";
            EXPECT_LE(drawn.h, place.h + 1.5f) << n->Path() << " \"" << t->GetText() << "\"";
            if (t->Wrap()) ExpectWholeWords(*t);
        }
        for (size_t i = 0; i < n->ChildCount(); ++i) ExpectTextsFit(n->Child(i));
    }
    // The orientation is passed in, not taken from the parameter, because the second call comes
    // after the turn. The screen size is likewise read afresh on each call.
    void CheckLayout(const StatisticsPanel& p, bool landscape) {
        EXPECT_EQ(p.ListTransform->Size().x, landscape ? 1000.f : 680.f);
        const vt::Vec2 size = vt::Screen::Instance().Size();
        const vt::Rect screen{0, 0, size.x, size.y};
        ExpectInside(p.PanelFrame, screen, "the panel");
        const vt::Rect list = testsupport::ScreenRect(p.ListTransform);
        for (const vt::Node* row : p.Rows) ExpectInside(row, list, row->Path());
        for (const char* path : {"Panel/btnClose", "Panel/btnReset", "Panel/Title"})
            ExpectInside(p.GetNode()->Find(path), screen, path);
        ExpectTextsFit(p.GetNode());
    }
};

TEST_P(StatisticsLookTest, RowsAndBoxOnScreenInBothOrientations) {
    if (GetParam().longTime) {
        LongTimePlayer(PlayerData::Instance());
        // Wide figures that still fit together: 1021 of 1287 reads 1021 (79%), and 306300 / 1287
        // gives 237 s, or 03:57. They replace the small ones in memory before the panel opens, and
        // are not saved.
        PlayerData::Instance().GameHighScore = 1234567;
        PlayerData::Instance().PlayCounts = 1287;
        PlayerData::Instance().GameWonCounts = 1021;
        PlayerData::Instance().GameTotalTime = 306300;
    }
    StatisticsPanel* p = Open();
    ASSERT_NE(p, nullptr);
    Seconds(0.3f);
    Picture("open");
    CheckLayout(*p, GetParam().landscape);

    Press("Panel/btnReset");
    Picture("confirm");
    const vt::Vec2 size = vt::Screen::Instance().Size();
    for (const char* path : {"MessagePanel", "MessagePanel/btnCancel", "MessagePanel/btnConfirm"})
        ExpectInside(p->GetNode()->Find(path), {0, 0, size.x, size.y}, path);
    // The walk over the whole panel ran with the box hidden, so its texts are measured here while
    // it is open.
    ExpectTextsFit(p->MessagePanelTransform);
    Press("MessagePanel/btnCancel");

    // Height and width change places, so 720 x 1280 becomes 1280 x 720. The panel stays open
    // throughout, and the half second gives it time to lay itself out again.
    engine->SetScreenSize(static_cast<int>(size.y), static_cast<int>(size.x));
    Seconds(0.5f);
    Picture("turned");
    CheckLayout(*p, !GetParam().landscape);
}

INSTANTIATE_TEST_SUITE_P(Languages, StatisticsLookTest,
                         ::testing::Values(LookCase{"English", false, false}, LookCase{"English", true, true},
                                           LookCase{"English", false, true}, LookCase{"German", false, true},
                                           LookCase{"German", true, true}, LookCase{"Russian", false, true},
                                           LookCase{"Russian", true, true}, LookCase{"Chinese", false, true},
                                           LookCase{"Chinese", true, false}, LookCase{"French", false, true},
                                           LookCase{"Italian", true, true},
                                           LookCase{"Portuguese", false, true},
                                           LookCase{"Spanish", true, true},
                                           LookCase{"Traditional", false, true}),
                         [](const ::testing::TestParamInfo<LookCase>& param) {
                             // Reuses the output operator for the name. Names must differ within
                             // the suite, so a new case may not repeat all three values of an
                             // existing one.
                             std::ostringstream s;
                             s << param.param;
                             return s.str();
                         });

}  // namespace

// The month calendar of the daily challenge: the month worked out from the record, and the panel
// over the real table and the real store on disk, opened the way the table opens it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/AlertPanel.h"
#include "app/AppConfig.h"
#include "app/DateTime.h"
#include "app/ui/UiKit.h"
#include "daily/Daily.h"
#include "daily/DailyCalendar.h"
#include "daily/DailyChallengePanel.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageService.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

// Days are recorded under the ticks of their midnight, so the key carries no time of day. A
// calendar built at 9:00 or 20:00 still finds its days by it.
int64_t Key(int y, int m, int d) { return DateTime(y, m, d).Ticks(); }

// Columns count from Sunday as 0, which puts a Saturday in column 6. A day's slot is firstWeekday
// plus its index in cells: the 31st has index 30, so slot 36, and 36 / 7 leaves row 5, column 1.
// That sixth row is the most a month can need. The month is not current because the second date,
// the one standing for now, lies in September.
TEST(DailyCalendarTest, AMonthStartingOnSaturdayPutsTheFirstInColumnSixAndTheLastInRowFive) {
    PlayerData player;
    // August 2020 begins on a Saturday and has 31 days.
    const CalendarMonth m = BuildCalendarMonth(DateTime(2020, 8, 10), DateTime(2020, 9, 3), player);
    ASSERT_EQ(m.cells.size(), 31u);
    EXPECT_EQ(m.firstWeekday, 6);
    EXPECT_EQ(m.cells[0].row, 0);
    EXPECT_EQ(m.cells[0].column, 6);
    EXPECT_EQ(m.cells[30].row, 5);
    EXPECT_EQ(m.cells[30].column, 1);
    EXPECT_EQ(m.Rows(), 6);
    EXPECT_FALSE(m.current);
}

// The search runs back from today and stops at the first day without a status. Statuses 1 and 2
// both count as completed. In the third case the 15th and the 14th are passed over and the 13th is
// taken, whatever is recorded for the 12th.
TEST(DailyCalendarTest, DefaultDayIsTheLatestPlayableDayNotCompleted) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> done;  // day, status
        int defaultDay;
    };
    const Case cases[] = {
        {"nothing done", {}, 15},
        {"today done, yesterday not", {{15, 1}}, 14},
        {"today and yesterday done", {{15, 1}, {14, 2}, {12, 1}}, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData player;
        for (auto [day, status] : c.done) player.DayDailyInfoDic[Key(2024, 3, day)] = status;
        const CalendarMonth m =
            BuildCalendarMonth(DateTime(2024, 3, 15, 9), DateTime(2024, 3, 15, 9), player);
        EXPECT_TRUE(m.current);
        EXPECT_EQ(m.defaultDay, c.defaultDay);
        // Cells are indexed from 0, so cells[14] is the 15th, today, and cells[15] is tomorrow,
        // which cannot be played yet.
        EXPECT_TRUE(m.cells[14].playable);
        EXPECT_FALSE(m.cells[15].playable);
    }
}

// With no open day left to offer, the default falls back on the last day of the month. February
// 2024 has 29 days, so a count of 29 is a full month and earns cup 3, although the same count
// would give 2 in a month of 30.
TEST(DailyCalendarTest, AFullyDonePreviousMonthDefaultsToItsLastDayWithEveryDayPlayable) {
    PlayerData player;
    for (int d = 1; d <= 29; ++d) player.DayDailyInfoDic[Key(2024, 2, d)] = d % 2 ? 1 : 2;
    // The month's key is the year followed by the month without a leading zero: "20242" is
    // February 2024.
    player.MonthDailyInfoDic["20242"] = 29;
    const CalendarMonth m = BuildCalendarMonth(DateTime(2024, 2, 15), DateTime(2024, 3, 15), player);
    EXPECT_EQ(m.defaultDay, 29);
    for (const CalendarDay& d : m.cells) EXPECT_TRUE(d.playable) << d.day;
    EXPECT_EQ(m.count, 29);
    EXPECT_EQ(m.cup, 3);
}

// The last argument is the key of the day whose crown is still in the air. The record already
// holds 1 for the 15th, but the cell must read 0 until the crown lands, and the default day
// follows the cell: it is 15, where the bare record would give 13. The 14th keeps its status, so
// the exception covers that single day.
TEST(DailyCalendarTest, TheDayWhoseCrownIsFlyingReadsNotCompleted) {
    PlayerData player;
    player.DayDailyInfoDic[Key(2024, 3, 15)] = 1;
    player.DayDailyInfoDic[Key(2024, 3, 14)] = 2;
    const CalendarMonth m =
        BuildCalendarMonth(DateTime(2024, 3, 15), DateTime(2024, 3, 15, 20), player, Key(2024, 3, 15));
    EXPECT_EQ(m.cells[14].status, 0);
    EXPECT_EQ(m.cells[13].status, 2);
    EXPECT_EQ(m.defaultDay, 15);
}

// The first two cups come at fixed counts, 10 and 20, while the third needs the whole month. That
// is why 30 gives level 2 in a month of 31 days and level 3 in a month of 30. The pairs sit on
// both sides of each threshold.
TEST(DailyCalendarTest, CupLevels) {
    struct Case {
        int count, days, level;
    };
    const Case cases[] = {{0, 31, 0},  {9, 31, 0},  {10, 31, 1}, {19, 31, 1}, {20, 31, 2},
                          {30, 31, 2}, {31, 31, 3}, {30, 30, 3}, {29, 30, 2}, {28, 28, 3}};
    for (const Case& c : cases) EXPECT_EQ(CupLevel(c.count, c.days), c.level) << c.count << "/" << c.days;
}

// The panel as the table opens it, on a device clock of the test's choosing.
class DailyPanelTest : public testsupport::TableFixture {
protected:
    // The clock, the texts, the alert template, the daily content and the time status are all in
    // place before Build() and SettleStart() bring the table up. A derived fixture that wants
    // another language or screen shape changes it after this, but before Open().
    DailyPanelTest() : TableFixture(720, 1280, true, false), clock(60) {
        clock.SetLocalNow(2024, 3, 15, 10, 0);
        // The texts of this engine's asset folder, whatever an earlier test left built.
        LanguageService::RefreshLanguage();
        AlertPanel::RegisterTemplate();
        RegisterDailyContent();
        // A fixed answer keeps the tests independent of a real network.
        TableServices::Get().networkTime = [] { return NetworkTimeStatus::Valid; };
        Build();
        SettleStart();
    }
    // Goes through the table's own challenge button handler instead of creating the panel, so the
    // opening path is tested too. The result may be null if nothing opened, hence the ASSERT_NE
    // after the calls.
    DailyChallengePanel* Open() {
        table->OnChallengeRelease();
        Frame(2);
        return DailyChallengePanel::Instance();
    }
    // Taps the middle of the node on screen, so the press takes the way of a player's touch and a
    // covered or misplaced button shows up as a failure. The path is relative to the panel's root.
    // A failed ASSERT here leaves just this helper: the test is marked failed but goes on after
    // the call.
    void Press(const std::string& path) {
        DailyChallengePanel* p = DailyChallengePanel::Instance();
        ASSERT_NE(p, nullptr);
        vt::Node* n = p->GetNode()->Find(path);
        ASSERT_NE(n, nullptr) << path;
        ASSERT_TRUE(n->ActiveInHierarchy()) << path;
        Tap(testsupport::ScreenRect(n).Center());
        Frame(5);
    }
    // Day 1 is at index 0. The panel must exist, and day must lie within the month shown.
    DailyChallengeItem* Cell(int day) {
        return DailyChallengePanel::Instance()->DailyChallengeItemList[day - 1];
    }

    // As a member of this class it is built after TableFixture and destroyed before it. A test may
    // move it again before opening the panel, as the January test does.
    ScopedTestClock clock;
};

// The text is worked out from the two numbers alone, with the fixture supplying the language. The
// gold line depends on the month's length: at 20 of 30 there are 30 - 20 = 10 days to go, and the
// two cups already won change their wording.
TEST_F(DailyPanelTest, CupInformationAtNoCompletionCountsEveryDayToGo) {
    EXPECT_EQ(
        DailyChallengePanel::CupInfoText(0, 31),
        "Days left for the Bronze Cup: 10\nDays left for the Silver Cup: 20\nDays left for the Gold Cup: 31");
    EXPECT_EQ(DailyChallengePanel::CupInfoText(20, 30),
              "You won the Bronze Cup!\nYou won the Silver Cup!\nDays left for the Gold Cup: 10");
}

// The two completed statuses have a picture each, and a cell must show one without the other. With
// the 3rd and the 4th done, the bar reads 2 of March's 31 days, and today, the 15th, is chosen
// because it is still open.
TEST_F(DailyPanelTest, LateAndOnDateMarksTodayAndTheFutureDays) {
    PlayerData& player = PlayerData::Instance();
    player.DayDailyInfoDic[Key(2024, 3, 3)] = 1;
    player.DayDailyInfoDic[Key(2024, 3, 4)] = 2;
    player.MonthDailyInfoDic["20243"] = 2;
    DailyChallengePanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Cell(3)->CompleteIcon1->ActiveSelf());
    EXPECT_FALSE(Cell(3)->CompleteIcon2->ActiveSelf());
    EXPECT_TRUE(Cell(4)->CompleteIcon2->ActiveSelf());
    EXPECT_FALSE(Cell(4)->CompleteIcon1->ActiveSelf());
    EXPECT_TRUE(Cell(15)->selected);
    EXPECT_TRUE(Cell(15)->Button->Interactable());
    EXPECT_FALSE(Cell(16)->Button->Interactable());
    EXPECT_EQ(Cell(16)->NumberBg->GetColor(), AppConfig::Color0Alpha0);
    EXPECT_EQ(TextOf(p->MonthBarText), "2/31");
    EXPECT_EQ(TextOf(p->MonthTitle), "March");
    EXPECT_EQ(TextOf(p->DateText), "March 15");
    // March is the current month on the test clock, so there is no later month to turn to.
    EXPECT_FALSE(p->BtnRight->Interactable());
    EXPECT_TRUE(p->BtnLeft->Interactable());

    // A completed day offers a replay.
    Press("Middle/Days/Day3");
    // Choosing a completed day changes the texts and moves the selection: the 15th has to lose its
    // mark, or two days would look chosen.
    EXPECT_EQ(TextOf(p->PlayText), "Replay");
    EXPECT_EQ(TextOf(p->NotOpenYetText), "Completed");
    EXPECT_EQ(Cell(3)->NumberBg->GetColor(), AppConfig::DailyChallengeCompleteClickColor);
    EXPECT_FALSE(Cell(15)->selected);
}

// Stepping back from month 1 must lower the year as well. The past December has no completed day,
// so its last day, the 31st, is chosen. On the way back January is the current month again and the
// choice returns to today, the 20th.
TEST_F(DailyPanelTest, JanuarysPreviousMonthIsDecemberOfTheYearBefore) {
    clock.SetLocalNow(2025, 1, 20, 10, 0);
    DailyChallengePanel* p = Open();
    ASSERT_NE(p, nullptr);
    Press("Middle/btnLeft");
    EXPECT_EQ(p->ReferDateTime.Year(), 2024);
    EXPECT_EQ(p->ReferDateTime.Month(), 12);
    EXPECT_EQ(TextOf(p->MonthTitle), "December");
    EXPECT_EQ(p->ChooseTime(), DateTime(2024, 12, 31));
    EXPECT_TRUE(Cell(31)->Button->Interactable());
    EXPECT_TRUE(p->BtnRight->Interactable());
    Press("Middle/btnRight");
    EXPECT_EQ(p->ReferDateTime.Month(), 1);
    EXPECT_EQ(p->ChooseTime(), DateTime(2025, 1, 20));
}

// The deal number belongs to the date, so a day played again, even after a restart, must bring the
// same cards. It is stored under the date with a padded month, "20240312", unlike the month
// counts, which use "20243".
TEST_F(DailyPanelTest, ADaysDealIsKeptPerDateAcrossLaunches) {
    DailyChallengePanel* p = Open();
    ASSERT_NE(p, nullptr);
    Press("Middle/Days/Day12");
    Press("Bottom1/btnPlay");
    EXPECT_FALSE(p->GetNode()->ActiveSelf());
    EXPECT_TRUE(GameData::Instance().DailyChallenge);
    EXPECT_EQ(GameData::Instance().DailyDateTime, DateTime(2024, 3, 12));
    const int deal = GameData::Instance().RandomNumber;
    // The fallback of -1 makes a missing entry differ from the number dealt.
    EXPECT_EQ(vt::Prefs::Instance().GetInt("DailyChallenge/20240312", -1), deal);
    // Hiding the panel must take its back key entry with it; the one left was there without the
    // panel.
    EXPECT_EQ(BackKeyManager::Init().Stack.size(), 1u);

    // A new run deals the same number for that day.
    store.Restart();
    EXPECT_EQ(vt::Prefs::Instance().GetInt("DailyChallenge/20240312", -1), deal);
    // Overwrites the number still in memory, so the final comparison can hold only if the deal was
    // read back from the store.
    GameData::Instance().RandomNumber = -5;
    p = Open();
    ASSERT_NE(p, nullptr);
    Press("Middle/Days/Day12");
    Press("Bottom1/btnPlay");
    EXPECT_EQ(GameData::Instance().RandomNumber, deal);
}

// Two back keys are needed, one for the alert lying over the panel and one for the panel itself.
// With nothing completed in a month of 31 days, the gold cup is 31 days away.
TEST_F(DailyPanelTest, BackKeyHidesAndTheCupsAlertCountsTheDaysToGo) {
    DailyChallengePanel* p = Open();
    ASSERT_NE(p, nullptr);
    Press("btnCups");
    AlertPanel* alert = AlertPanel::Current();
    ASSERT_NE(alert, nullptr);
    ASSERT_NE(alert->TitleText, nullptr);
    EXPECT_NE(alert->TitleText->GetText().find("Gold Cup: 31"), std::string::npos)
        << alert->TitleText->GetText();
    engine->InjectBackKey();
    Frame(2);
    engine->InjectBackKey();
    Frame(2);
    EXPECT_FALSE(p->GetNode()->ActiveSelf());
    EXPECT_EQ(BackKeyManager::Init().Stack.size(), 1u);
}

// The return from a first completion: the day and the bar show the state before it until the
// crown lands, then the mark and the new count; the tenth day brings the first cup.
TEST_F(DailyPanelTest, CrownFlightLandsOnTheWonDayAndTheTenthDayBringsTheFirstCup) {
    // The win is already in the record before the panel is shown: ten days marked and a count of
    // 10. What the panel shows at first, 9/31 and a bare tenth day, is therefore held back by the
    // panel and not read from the data.
    PlayerData& player = PlayerData::Instance();
    for (int d = 1; d <= 10; ++d) player.DayDailyInfoDic[Key(2024, 3, d)] = 1;
    player.MonthDailyInfoDic["20243"] = 10;
    GameData::Instance().DailyDateTime = DateTime(2024, 3, 10);
    DailyChallengePanel* p = Open();
    ASSERT_NE(p, nullptr);
    // The panel must exist before ShowByWinPanel() can be called on it, so it is opened once and
    // hidden again.
    p->Hide();
    vt::Node* crown = ui::MakeImage(p->GetNode(), "CrownImage", ui::SpriteOr("DailyChallenge", "crown"),
                                    {280, 224}, {0, 300})
                          ->GetNode();
    p->ShowByWinPanel(DateTime(2024, 3, 10));
    Frame(2);
    EXPECT_FALSE(Cell(10)->CompleteIcon1->ActiveSelf());
    EXPECT_EQ(TextOf(p->MonthBarText), "9/31");
    // The crown was made as a child of the panel's root; by now it has been moved under the won
    // day's cell, which is its target.
    EXPECT_EQ(crown->Parent(), Cell(10)->GetNode());
    EXPECT_NE(p->GetNode()->Find("TempCurrentCup"), nullptr);
    EXPECT_FALSE(p->CurrentCup->GetNode()->ActiveSelf());
    // By now the crown has landed: the mark, the count and the new cup switch over. The crown and
    // the old cup get one more second to disappear before the test looks for leftovers.
    Seconds(1.3f);
    EXPECT_TRUE(Cell(10)->CompleteIcon1->ActiveSelf());
    EXPECT_EQ(TextOf(p->MonthBarText), "10/31");
    EXPECT_TRUE(p->CurrentCup->GetNode()->ActiveSelf());
    Seconds(1.0f);
    EXPECT_EQ(p->GetNode()->Find("Middle/Days/Day10/CrownImage"), nullptr);
    EXPECT_EQ(p->GetNode()->Find("TempCurrentCup"), nullptr);
    EXPECT_EQ(p->CurrentCup->GetNode()->LocalScale(), vt::Vec2(1, 1));
}

// The cup changes on the 10th, the 20th and the last day of the month only, with the cup before
// it left in its place for a while.
TEST_F(DailyPanelTest, TheCupChangesOnTheTenthTwentiethAndLastCompletedDay) {
    // The picture left over is the cup for one day less. For a count of 10 that is level 0, for 20
    // it is level 1, and for 31 it is level 2, since 30 of March's 31 days is still the second
    // cup. The counts 9, 11 and 30 leave the level as it was, so nothing may be laid over the cup.
    struct Case {
        int count;
        const char* before;  // the picture left over the new cup, or null
    };
    const Case cases[] = {{9, nullptr}, {10, "cup0"},  {11, nullptr},
                          {20, "cup1"}, {30, nullptr}, {31, "cup2"}};
    // A picture of each cup, told apart by identity.
    for (int cup = 0; cup <= 3; ++cup)
        vt::SpriteRegistry::Instance().Add("DailyChallenge", "cup" + std::to_string(cup), vt::Bitmap(4, 4));
    DailyChallengePanel* p = Open();
    ASSERT_NE(p, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        p->Hide();
        PlayerData::Instance().MonthDailyInfoDic["20243"] = c.count;
        // The day stays the same and has no entry in the day record, so the cases differ in the
        // month's count alone.
        GameData::Instance().DailyDateTime = DateTime(2024, 3, 2);
        p->ShowByWinPanel(DateTime(2024, 3, 2));
        Frame(2);
        vt::Node* temp = p->GetNode()->Find("TempCurrentCup");
        ASSERT_EQ(temp != nullptr, c.before != nullptr);
        if (temp) {
            EXPECT_EQ(temp->GetComponent<vt::Image>()->GetSprite(), ui::SpriteOr("DailyChallenge", c.before));
            EXPECT_FALSE(p->CurrentCup->GetNode()->ActiveSelf());
        }
        // Long enough for the whole change to end before the next case hides the panel and starts
        // over.
        Seconds(3.5f);
        EXPECT_EQ(p->GetNode()->Find("TempCurrentCup"), nullptr);
        EXPECT_TRUE(p->CurrentCup->GetNode()->ActiveSelf());
        // One entry remains when the panel is hidden, and the shown panel adds one. A round that
        // left an entry behind would make the number grow from case to case.
        EXPECT_EQ(BackKeyManager::Init().Stack.size(), 2u);
    }
    EXPECT_EQ(p->CurrentCup->GetSprite(), ui::SpriteOr("DailyChallenge", "cup3"));
    // The registry is shared by the whole process, so the four pictures are taken out again.
    for (int cup = 0; cup <= 3; ++cup)
        vt::SpriteRegistry::Instance().Remove("DailyChallenge", "cup" + std::to_string(cup));
}

}  // namespace

namespace {

// The calendar's own pictures and the icons on its buttons.
bool CalendarOwnArt(const look::SpriteEntry& e) {
    // Searching from position 0 with rfind tests for a prefix. The same filter picks what is drawn
    // and what the fixture's destructor removes, so the two sets agree.
    return e.directory == "DailyChallenge" || (e.directory == "Setting" && e.name.rfind("icon_", 0) == 0);
}

// Drawn once for every shot.
const std::map<std::string, vt::Bitmap>& CalendarArt() {
    // The generator stays alive in the static, so the bitmaps can be looked up by all the language
    // cases after a single drawing.
    static const std::unique_ptr<look::LookGenerator> art = testsupport::DrawArt(CalendarOwnArt);
    return art->Bitmaps();
}

struct LookCase {
    const char* language;
    bool landscape;
};

// Gives names such as "German_landscape", used both in picture names and as test names. Test names
// must be unique and may hold just letters, digits and underscores, so a new language has to be
// spelled that way.
std::ostream& operator<<(std::ostream& os, const LookCase& c) {
    return os << c.language << (c.landscape ? "_landscape" : "_portrait");
}

// A fresh month, ten days done with the first cup, and the crown on its way to the tenth: every
// block on the screen, no text out of its box, in both orientations and the long languages.
class DailyLookTest : public DailyPanelTest, public ::testing::WithParamInterface<LookCase> {
protected:
    // The base class has already built the table upright, so language and art are changed here,
    // before the panel is first opened. Catalogue entries without a drawn bitmap are skipped.
    DailyLookTest() {
        DeviceLanguage::SetLanguage(GetParam().language);
        LanguageService::RefreshLanguage();
        testsupport::UploadTableArt();
        for (const look::SpriteEntry& e : look::AllSprites()) {
            auto it = CalendarArt().find(e.Key());
            if (it == CalendarArt().end()) continue;
            // The catalogue gives the border in units and the sprite wants pixels: a border of 8
            // at 2 pixels per unit becomes 16 on all four sides.
            const float b = e.border * e.pixelsPerUnit;
            vt::SpriteRegistry::Instance().Add(e.directory, e.name, it->second, e.pixelsPerUnit,
                                               vt::SpriteBorder{b, b, b, b});
        }
        // Landscape is reached by turning a running table, with half a second for the layout to
        // follow.
        if (GetParam().landscape) {
            engine->SetScreenSize(1280, 720);
            Seconds(0.5f);
        }
    }
    // Sprites and language are global to the process and would reach later tests. The texts are
    // refreshed after the language is reset, so that they follow it.
    ~DailyLookTest() override {
        testsupport::ForgetTableArt();
        for (const look::SpriteEntry& e : look::AllSprites())
            if (CalendarOwnArt(e)) vt::SpriteRegistry::Instance().Remove(e.directory, e.name);
        DeviceLanguage::Reset();
        LanguageService::RefreshLanguage();
    }
    // Saves for example "daily_German_landscape_crown.png". Without VANTILE_LOOK_OUT the file is
    // deleted again, but the screenshot must still succeed.
    void Picture(const std::string& step) {
        std::ostringstream name;
        name << "daily_" << GetParam() << "_" << step << ".png";
        const std::string path = (testsupport::LookOutDir() / name.str()).string();
        ASSERT_TRUE(engine->Screenshot(path));
        if (!std::getenv("VANTILE_LOOK_OUT")) std::filesystem::remove(path);
    }
    // Half a pixel of slack allows for rounding at the edges. The play button and the month bar
    // exist separately for the two orientations, so the paths are chosen by the case.
    void ExpectOnScreen(const DailyChallengePanel& p) {
        const vt::Vec2 size = vt::Screen::Instance().Size();
        const bool landscape = GetParam().landscape;
        for (const char* path : {"Top/Title", "Top/btnClose", "Middle/btnLeft", "Middle/btnRight",
                                 "Middle/MonthTitle", "Middle/Days/Day31", "btnCups", "btnYear", "CurrentCup",
                                 landscape ? "Bottom2/btnPlay" : "Bottom1/btnPlay",
                                 landscape ? "MonthBarForLandscape" : "MonthBarForVectical"}) {
            const vt::Node* n = p.GetNode()->Find(path);
            ASSERT_NE(n, nullptr) << path;
            EXPECT_TRUE(n->ActiveInHierarchy()) << path;
            const vt::Rect r = testsupport::ScreenRect(n);
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= size.x + 0.5f &&
                        r.y + r.h <= size.y + 0.5f)
                << path << " at " << r.x << " " << r.y << " " << r.w << " " << r.h;
        }
        testsupport::ExpectTextsFit(p.GetNode());
        // The title sits in the frame with air above it and below it; the day tiles keep from
        // the frame's side.
        const float unit = vt::UiSystem::PixelsPerUnit(p.GetNode());
        // Distances are divided by the pixels per unit, so the limits hold for both screen shapes.
        // Y grows downwards: a title at 100 with height 60 and a month row at 190 leave 30 pixels,
        // which is 20 units at 1.5 pixels per unit, within 4 to 50.
        const vt::Rect frame = testsupport::ScreenRect(p.PanelFrame);
        const vt::Rect title = testsupport::ScreenRect(p.GetNode()->Find("Top/Title"));
        const vt::Rect month = testsupport::ScreenRect(p.GetNode()->Find("Middle/btnLeft"));
        EXPECT_GE((title.y - frame.y) / unit, 16);
        EXPECT_LE((month.y - title.y - title.h) / unit, 50);
        EXPECT_GE((month.y - title.y - title.h) / unit, 4);
        // March 2024 begins on a Friday, so the 3rd is the first Sunday and stands in the leftmost
        // column, nearest to the frame's side.
        const vt::Rect first = testsupport::ScreenRect(p.GetNode()->Find("Middle/Days/Day3"));
        EXPECT_GE((first.x - frame.x) / unit, 20);
    }
};

TEST_P(DailyLookTest, FreshMonthTenDaysAndTheCrownInFlight) {
    DailyChallengePanel* p = Open();
    ASSERT_NE(p, nullptr);
    Seconds(0.3f);
    Picture("fresh");
    ExpectOnScreen(*p);
    p->Hide();

    PlayerData& player = PlayerData::Instance();
    // Mixes both completed marks in one picture: the 3rd, 6th and 9th get status 2, the others 1.
    for (int d = 1; d <= 10; ++d) player.DayDailyInfoDic[Key(2024, 3, d)] = d % 3 ? 1 : 2;
    player.MonthDailyInfoDic["20243"] = 10;
    GameData::Instance().DailyDateTime = DateTime(2024, 3, 10);
    ui::MakeImage(p->GetNode(), "CrownImage", ui::SpriteOr("DailyChallenge", "crown"), {280, 224}, {0, 200});
    p->ShowByWinPanel(DateTime(2024, 3, 10));
    // Catches the crown before it lands; the three seconds after it let the flight and the cup
    // change finish, so the layout is checked at rest.
    Seconds(0.8f);
    Picture("crown");
    Seconds(3.f);
    Picture("ten_days");
    ExpectOnScreen(*p);
    EXPECT_EQ(TextOf(p->MonthBarText), "10/31");
}

INSTANTIATE_TEST_SUITE_P(Languages, DailyLookTest,
                         ::testing::Values(LookCase{"English", false}, LookCase{"English", true},
                                           LookCase{"German", false}, LookCase{"German", true},
                                           LookCase{"Russian", false}, LookCase{"Russian", true},
                                           LookCase{"Chinese", false}, LookCase{"Chinese", true}),
                         [](const ::testing::TestParamInfo<LookCase>& param) {
                             // Names the tests by language and orientation instead of by a bare
                             // index, so a failure can be matched to its picture.
                             std::ostringstream s;
                             s << param.param;
                             return s.str();
                         });

}  // namespace

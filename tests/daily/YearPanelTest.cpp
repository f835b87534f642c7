// The year view over the real table and store: which months show, in which places, with which
// cups, and the chosen month's days still needed; the clock from a loopback time server, or the
// device's clock (December, January) while none answers.
#include <gtest/gtest.h>

#include "app/PlayerData.h"
#include "daily/Daily.h"
#include "daily/DailyRecords.h"
#include "daily/YearPanel.h"
#include "engine/platform/Platform.h"
#include "engine/resources/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "localisation/LanguageService.h"
#include "media/look/LookGenerator.h"
#include "media/look/SpriteCatalogue.h"
#include "tests/daily/DailySupport.h"
#include "tests/table/TableLookSupport.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

// Checks the year view by opening the real panel under a chosen date and comparing its month
// tiles, cups and texts with expected values. The constructor generates the trophy pictures,
// registers the daily content, then builds and settles the table, so a test body only sets a clock
// and monthly day counts before calling Open. Tile places are recomputed through Slot, pictures
// are compared through Is, and labels are looked up by key so that no test depends on their
// wording. The faked clock belongs to the shared Platform instance, which the destructor resets so
// that a date cannot leak into later tests.
class YearPanelTest : public testsupport::TableFixture {
protected:
    YearPanelTest() : TableFixture(720, 1280, true, false) {
        // The trophies' own pictures, so that each name is a picture of its own.
        look::LookGenerator::Options o;
        o.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
        o.filter = [](const look::SpriteEntry& e) { return e.directory == "DailyChallenge"; };
        look::LookGenerator(std::move(o)).BuildAll();
        RegisterDailyContent();
        Build();
        SettleStart();
    }
    ~YearPanelTest() override { vt::Platform::Instance().ClearFakeTime(); }

    // The device's clock at noon UTC of a day (no time server answers).
    static void DeviceDay(int year, int month, int day) {
        // With a zero offset the local date equals the UTC date given here.
        vt::Platform::Instance().SetFakeLocalOffset(0);
        // Ticks are 100 ns units, so the distance from 1970 divided by 10 is in microseconds.
        vt::Platform::Instance().SetFakeNow(
            (DateTime(year, month, day, 12, 0, 0).Ticks() - DateTime(1970, 1, 1).Ticks()) / 10);
    }
    YearPanel* Open() {
        YearPanel* p = YearPanel::Open();
        Frame(2);
        return p;
    }
    // Slots fill row by row: slot 11 with 3 per row is column 2, row 3, and with 4 per row column
    // 3, row 2, both counted from 0.
    static vt::Vec2 Slot(vt::Vec2 first, vt::Vec2 step, int perRow, int slot) {
        return first + vt::Vec2{step.x * (slot % perRow), step.y * (slot / perRow)};
    }
    // Compares with the registered sprite itself; a missing image or an empty sprite counts as no
    // match.
    static bool Is(const vt::Image* i, const std::string& name) {
        return i && i->GetSprite() &&
               i->GetSprite() == vt::SpriteRegistry::Instance().Get("DailyChallenge", name);
    }
    static std::string Ui(const std::string& key) {
        return LanguageService::Instance().GetTextFromFile("UI", key);
    }
};

TEST_F(YearPanelTest, MarchShowsTheYearsMonthsNewestFirstWithTheirCups) {
    testsupport::TimeServer server;
    // The callback runs frames while the synchronisation is under way.
    ASSERT_TRUE(server.Synchronise([this] { Frame(); }));
    PlayerData& player = PlayerData::Instance();
    // Keys are the year followed by the month without padding, so 20241 is January 2024 and 202411
    // is November.
    player.MonthDailyInfoDic["20241"] = 31;  // every day: gold
    player.MonthDailyInfoDic["20242"] = 20;  // silver, 9 days from gold in a 29-day February
    player.MonthDailyInfoDic["20243"] = 10;  // the first cup
    player.MonthDailyInfoDic["20232"] = 29;  // last year's: not this view's
    ASSERT_TRUE(player.Save());
    store.Restart();

    YearPanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->TitleText->GetText(), Ui("MonthPanel.Title"));
    struct Tile {
        int month, slot, cup;
        const char* plate;
        const char* bg;
    };
    // With March newest, the slot is 3 minus the month, which puts all three tiles in the first
    // row of either layout.
    const Tile tiles[] = {{3, 0, 1, "bg_cup_red", "bg_month_green"},
                          {2, 1, 2, "bg_cup_red", "bg_month_green"},
                          {1, 2, 3, "bg_cup_red", "bg_month_blue"}};
    for (const Tile& t : tiles) {
        // The lists are indexed by month minus one, whatever place the tile takes on screen.
        MonthItem* item = p->MonthItemList[t.month - 1];
        ASSERT_TRUE(item->GetNode()->ActiveSelf()) << t.month;
        EXPECT_EQ(item->GetNode()->AnchoredPosition(), Slot(p->firstPos, YearPanel::kPortraitStep, 3, t.slot))
            << t.month;
        EXPECT_EQ(item->currentStep, t.cup) << t.month;
        EXPECT_TRUE(Is(item->CupIcon, "cup" + std::to_string(t.cup))) << t.month;
        EXPECT_TRUE(Is(item->ImageBg->GetNode()->GetComponent<vt::Image>(), t.plate)) << t.month;
        EXPECT_TRUE(Is(item->MonthBg, t.bg)) << t.month;
        EXPECT_EQ(item->DoingDesc->GetText(), "") << t.month;  // each has a cup
        MonthItem* wide = p->LandscapeMonthItemList[t.month - 1];
        EXPECT_EQ(wide->GetNode()->AnchoredPosition(),
                  Slot(p->landscapeFirstPos, YearPanel::kLandscapeStep, 4, t.slot))
            << t.month;
    }
    EXPECT_EQ(p->MonthItemList[1]->totalDay, 29);
    for (int m = 4; m <= 12; ++m) EXPECT_FALSE(p->MonthItemList[m - 1]->GetNode()->ActiveSelf()) << m;

    // March is chosen on opening: 10 of 31 days, 10 more for the silver cup.
    EXPECT_EQ(p->selectedMonth, 3);
    EXPECT_EQ(p->MonthTitle->GetText(), Ui("DailyChallenge.Month3"));
    EXPECT_EQ(p->DescText->GetText(), MonthProgressText(10, 31));
    // The literal figures are checked too, since the line above takes its expected text from
    // MonthProgressText itself.
    EXPECT_NE(p->DescText->GetText().find("10/31"), std::string::npos) << p->DescText->GetText();
    EXPECT_TRUE(Is(p->CurrentCup, "cup1"));
    EXPECT_EQ(p->LandscapeDescText->GetText(), p->DescText->GetText());

    // A press on January's cup shows its full month; on February's, the days still needed.
    Tap(testsupport::ScreenRect(p->MonthItemList[0]->ImageBg->GetNode()).Center());
    Frame(2);
    EXPECT_EQ(p->selectedMonth, 1);
    EXPECT_EQ(p->DescText->GetText(), Ui("MonthPanel.CupFinish"));
    EXPECT_TRUE(Is(p->CurrentCup, "cup3"));
    // Called directly with no frame run afterwards, so the text must change within the call.
    p->MonthItemList[1]->OnClick();
    EXPECT_EQ(p->DescText->GetText(), MonthProgressText(20, 29));
    // 29 minus 20 leaves 9; the leading space keeps the 9 of "20/29" from matching.
    EXPECT_NE(p->DescText->GetText().find(" 9"), std::string::npos) << p->DescText->GetText();

    engine->InjectBackKey();
    Frame(10);
    EXPECT_EQ(YearPanel::Instance(), nullptr);
}

TEST_F(YearPanelTest, DecemberShowsAllTwelveMonthsAndJanuaryOnlyItself) {
    DeviceDay(2024, 12, 5);
    // Set in memory only, without a save; 30 days earn the third cup here because November has no
    // more.
    PlayerData::Instance().MonthDailyInfoDic["202411"] = 30;  // a full 30-day month
    YearPanel* p = Open();
    ASSERT_NE(p, nullptr);
    for (int m = 1; m <= 12; ++m) {
        MonthItem* item = p->MonthItemList[m - 1];
        ASSERT_TRUE(item->GetNode()->ActiveSelf()) << m;
        // December takes slot 0 and January slot 11, the last of four rows.
        const int slot = 12 - m;
        EXPECT_EQ(item->GetNode()->AnchoredPosition(), Slot(p->firstPos, YearPanel::kPortraitStep, 3, slot))
            << m;
    }
    EXPECT_EQ(p->MonthItemList[10]->currentStep, 3);
    // December and October both have no days, but only the current month carries a status text.
    EXPECT_EQ(p->MonthItemList[11]->DoingDesc->GetText(), Ui("MonthPanel.DoingStatus0"));
    EXPECT_EQ(p->MonthItemList[9]->DoingDesc->GetText(), "");  // October is past
    EXPECT_EQ(p->DescText->GetText(), MonthProgressText(0, 31));
    p->OnClick(0);
    Frame(10);
    // The first panel must be gone before the clock moves into the next year and the view is
    // opened again.
    ASSERT_EQ(YearPanel::Instance(), nullptr);

    DeviceDay(2025, 1, 20);
    p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->MonthItemList[0]->GetNode()->ActiveSelf());
    EXPECT_EQ(p->MonthItemList[0]->GetNode()->AnchoredPosition(), p->firstPos);
    for (int m = 2; m <= 12; ++m) EXPECT_FALSE(p->MonthItemList[m - 1]->GetNode()->ActiveSelf()) << m;
}

TEST_F(YearPanelTest, TurningShowsTheOtherOrientationsContent) {
    DeviceDay(2024, 6, 1);
    YearPanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Panel->ActiveSelf());
    EXPECT_FALSE(p->LandscapePanelTransform->ActiveSelf());
    // Swaps the fixture's 720 by 1280 portrait screen to landscape while the panel stays open.
    engine->SetScreenSize(1280, 720);
    Seconds(0.5f);
    EXPECT_FALSE(p->Panel->ActiveSelf());
    EXPECT_TRUE(p->LandscapePanelTransform->ActiveSelf());
    EXPECT_EQ(p->LandscapeMonthTitle->GetText(), Ui("DailyChallenge.Month6"));
}

}  // namespace

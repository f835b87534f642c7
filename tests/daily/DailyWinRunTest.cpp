// A daily deal won in the real game binary: the stored game is one move from the end, the
// clock comes from a time server on 127.0.0.1, and the records are read back from the store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "app/PromotionContent.h"
#include "device/AppGameHelper.h"
#include "engine/prefs/Prefs.h"
#include "rules/Snapshot.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/daily/DailySupport.h"
#include "tests/support/Process.h"
#include "themes/ContentServer.h"

using namespace vantile;

namespace {

class DailyWinRun : public ::testing::Test {
protected:
    DailyWinRun() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-dailywin-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~DailyWinRun() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The daily deal of 15 March 2024 in play with every card home but the king of hearts,
    // alone in the first column (the table offers to finish it; the script declines and plays
    // the last move itself).
    void StoreNearlyWonDailyGame(bool winShow = false) {
        testsupport::ForgetRecords();
        vt::Prefs::Open(dir + "/prefs");
        PlayerData::Instance().NotFirstGame = true;
        ASSERT_TRUE(PlayerData::Instance().Save());
        CommonSetting::Instance().WinAnimation = winShow;
        ASSERT_TRUE(CommonSetting::Instance().Save());
        GameData& game = GameData::Instance();
        game.PokerCardOptionsLists.assign(rules::kColumnCount + rules::kFoundationCount, {});
        for (int f = 0; f < rules::kFoundationCount; ++f) {
            const int place = rules::FoundationPlace(f);
            for (int n = 1; n <= (f == 1 ? 12 : 13); ++n) {
                rules::PokerCardOptions o;
                o.Id = n - 1;
                o.CardSuit = static_cast<rules::Suit>(f);
                o.CardNumber = n;
                o.CardColumn = place;
                game.PokerCardOptionsLists[place].push_back(o);
            }
        }
        rules::PokerCardOptions king;
        king.CardSuit = rules::Suit::Heart;
        king.CardNumber = 13;
        king.CardColumn = 0;
        game.PokerCardOptionsLists[0].push_back(king);
        game.TempPokerCardList = rules::TempPokerCardListToString({});
        game.IsContinue = true;
        game.state = GameState::Playing;
        game.RandomNumber = 4711;
        game.steps = 120;
        game.playTotalTime = 300;
        game.DailyChallenge = true;
        game.DailyDateTime = DateTime(2024, 3, 15);
        ASSERT_TRUE(game.Save());
        vt::Prefs::Close();
        testsupport::ForgetRecords();
    }
    vt::test::RunResult Play(const std::string& script, const std::string& options = "") {
        std::ofstream(dir + "/script.txt") << script;
        return vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --data-dir " + dir +
                                      " --set CheckTimeUrl=" + server.Url() + "," + server.Url() + "," +
                                      server.Url() + " " + options + " --script " + dir + "/script.txt",
                                  vt::test::Errors::Merge);
    }
    std::string Records() {
        return vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " records --data-dir " + dir,
                                  vt::test::Errors::Merge)
            .out;
    }
    std::string ReadFile(const std::string& name) {
        std::ifstream in(dir + "/" + name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    testsupport::TimeServer server;
    std::string dir;
};

TEST_F(DailyWinRun, TheLastMoveOfTheDailyDealOpensTheDailyWinPanelAndBooksTheDay) {
    ASSERT_FALSE(dir.empty());
    StoreNearlyWonDailyGame();
    const auto run = Play(
        "wait 300\n"
        "tap AutoCompeltePanel/Panel/btnNo\n"
        "wait 30\n"
        "move 1h\n"
        "wait 240\n"
        "expect DailyChallengeWinPanel/Panel/btnCalendar\n"
        "expect DailyChallengeWinPanel/Panel/CrownImage/RubyImage\n"
        "shot " +
        dir +
        "/win.png\n"
        "tree " +
        dir +
        "/tree.txt\n"
        "tap DailyChallengeWinPanel/Panel/btnCalendar\n"
        "wait 60\n"
        "expect-not DailyChallengeWinPanel/Panel\n"
        "wait 120\n"
        "expect DailyChallengePanel/Middle/Days/Day15\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(std::filesystem::exists(dir + "/win.png"));
    const std::string tree = ReadFile("tree.txt");
    EXPECT_NE(tree.find("March 15"), std::string::npos) << tree;
    EXPECT_NE(tree.find("Back to Calendar"), std::string::npos) << tree;
    const std::string records = Records();
    // 15 March 2024 on its date, and the month's first day.
    EXPECT_NE(records.find("638460576000000000_1"), std::string::npos) << records;
    EXPECT_NE(records.find("20243_1"), std::string::npos) << records;
    EXPECT_NE(records.find("<GameWonCounts>1</GameWonCounts>"), std::string::npos) << records;
    // The month as the calendar shows it: the 15th completed on its date, one day counted.
    const auto daily = vt::test::RunShell(
        std::string(VANTILE_CLI_PATH) + " daily --data-dir " + dir + " 202403", vt::test::Errors::Merge);
    EXPECT_NE(daily.out.find("15*"), std::string::npos) << daily.out;
    EXPECT_NE(daily.out.find("count: 1 cup: 0"), std::string::npos) << daily.out;
}

// The whole way a player takes: the calendar from the daily button, the 15th picked and played to
// its win through the pointer, back to the calendar. The 15th's deal is stored beforehand as deal
// 1, whose winning moves are known.
TEST_F(DailyWinRun, TheFifteenthPlayedFromTheCalendarToItsWinIsBookedOnItsDate) {
    ASSERT_FALSE(dir.empty());
    testsupport::ForgetRecords();
    vt::Prefs::Open(dir + "/prefs");
    PlayerData::Instance().NotFirstGame = true;
    ASSERT_TRUE(PlayerData::Instance().Save());
    CommonSetting::Instance().WinAnimation = false;
    ASSERT_TRUE(CommonSetting::Instance().Save());
    vt::Prefs::Instance().SetInt("DailyChallenge/20240315", 1);
    ASSERT_TRUE(vt::Prefs::Instance().Save());
    vt::Prefs::Close();
    testsupport::ForgetRecords();

    std::ifstream in(std::filesystem::path(__FILE__).parent_path().parent_path() / "results" /
                     "WinDealOne.txt");
    std::stringstream moves;
    moves << in.rdbuf();
    std::string winning = moves.str();
    // The deal starts from the calendar, not at launch: its moves follow the deal's own start.
    winning.replace(winning.find("wait 240\n"), 9, "wait 120\n");
    const auto run = Play(
        "wait 300\n"
        "tap UIParent/Bottom/btnDailyChallenge\n"
        "wait 60\n"
        "tap DailyChallengePanel/Middle/Days/Day15\n"
        "wait 10\n"
        "tap DailyChallengePanel/Bottom1/btnPlay\n" +
        winning +
        "wait 300\n"
        "expect DailyChallengeWinPanel/Panel/btnCalendar\n"
        "tap DailyChallengeWinPanel/Panel/btnCalendar\n"
        "wait 180\n"
        "expect DailyChallengePanel/Middle/Days/Day15\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto daily = vt::test::RunShell(
        std::string(VANTILE_CLI_PATH) + " daily --data-dir " + dir + " 202403", vt::test::Errors::Merge);
    EXPECT_NE(daily.out.find("15*"), std::string::npos) << daily.out;
    EXPECT_NE(daily.out.find("count: 1 cup: 0"), std::string::npos) << daily.out;
    EXPECT_NE(daily.out.find("15: deal 1"), std::string::npos) << daily.out;
}

// The panel's promotion, the games fetched from the content server on 127.0.0.1: with the
// built-in pair installed it shows a served game, and its tap opens that game's store page with
// the panel's campaign (logged: a headless run opens no address).
TEST_F(DailyWinRun, ItsPromotionShowsAServedGameAndOpensItsStorePage) {
    ASSERT_FALSE(dir.empty());
    StoreNearlyWonDailyGame();
    vt::Prefs::Open(dir + "/prefs");
    vt::Prefs::Instance().SetString(AndroidPackageManager::InstalledAppsKey,
                                    "app.vantile.blockgarden,app.vantile.wordharbor");
    ASSERT_TRUE(vt::Prefs::Instance().Save());
    vt::Prefs::Close();
    PromotionContentOptions content;
    content.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
    ASSERT_TRUE(BuildPromotionContent(dir + "/host", content).error.empty());
    ContentServer host;
    host.SetLogger([](const std::string&) {});
    ASSERT_TRUE(host.Start(dir + "/host"));
    const auto run = Play(
        "wait 300\n"
        "tap AutoCompeltePanel/Panel/btnNo\n"
        "wait 30\n"
        "move 1h\n"
        "wait 240\n"
        "expect DailyChallengeWinPanel/Panel/BtnMoreGame\n"
        "tap DailyChallengeWinPanel/Panel/BtnMoreGame\n"
        "wait 10\n"
        "expect DailyChallengeWinPanel/Panel/btnCalendar\n",
        "--set WebHost=" + host.Url());
    ASSERT_EQ(run.status, 0) << run.out;
    int opened = 0;
    for (const MoreGameItem& game : PromotionCatalogue().MoreGameList)
        if (game.Name != "Vantile")
            opened +=
                run.out.find("open address (headless, not opened): market://details?id=" + game.LinkAndroid +
                             "&referrer=utm_source%3DVantile_DailyWinPanel%26") != std::string::npos;
    EXPECT_EQ(opened, 1) << run.out;
}

TEST_F(DailyWinRun, NextDealFromTheDailyWinPanelIsAnOrdinaryDeal) {
    ASSERT_FALSE(dir.empty());
    StoreNearlyWonDailyGame();
    const auto run = Play(
        "wait 300\n"
        "tap AutoCompeltePanel/Panel/btnNo\n"
        "wait 30\n"
        "move 1h\n"
        "wait 240\n"
        "tap DailyChallengeWinPanel/Panel/btnNext\n"
        "wait 300\n"
        "expect-not DailyChallengeWinPanel/Panel\n"
        "expect UIParent/Bottom/btnHint\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string records = Records();
    EXPECT_NE(records.find("<DailyChallenge>false</DailyChallenge>"), std::string::npos) << records;
    EXPECT_NE(records.find("20243_1"), std::string::npos) << records;
}

// Closed 2 s into the win show, before the daily win panel opened: the day, its month, the
// statistics and the coins are booked all the same, and the next start books none of them again.
TEST_F(DailyWinRun, ADailyWinClosedDuringItsShowKeepsTheDayOnce) {
    ASSERT_FALSE(dir.empty());
    StoreNearlyWonDailyGame(true);
    auto run = Play(
        "wait 300\n"
        "tap AutoCompeltePanel/Panel/btnNo\n"
        "wait 30\n"
        "move 1h\n"
        "wait 120\n"
        "expect-not DailyChallengeWinPanel/Panel\n",
        "--win-show 0");
    ASSERT_EQ(run.status, 0) << run.out;
    for (int start = 0; start < 2; ++start) {
        const std::string records = Records();
        for (const char* field : {"638460576000000000_1", "20243_1", "<GameWonCounts>1</GameWonCounts>",
                                  "<GameWinStreak>1</GameWinStreak>", "<Coin>100</Coin>"})
            EXPECT_NE(records.find(field), std::string::npos) << field << " at start " << start << "\n"
                                                              << records;
        run = Play("wait 300\nexpect-not DailyChallengeWinPanel/Panel\n");
        ASSERT_EQ(run.status, 0) << run.out;
    }
}

}  // namespace

// The end of a deal as a player meets it, through the real binary on a data folder of its own: a
// stored game one move from the end is finished with the pointer and the win panel opens; a
// stored game one move from a dead end opens the game-over panel, and its buttons replay, deal
// anew or let the player go on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "engine/prefs/Prefs.h"
#include "rules/Snapshot.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/rules/RulesTestUtil.h"
#include "tests/support/LineRules.h"
#include "tests/support/Process.h"

using namespace vantile;

namespace {

using vt::test::RunResult;

// Hearts up to the jack, the queen under the king in the first column: the king to a free cell
// lets both go up by themselves, and the deal is won.
rules::Position OneMoveFromTheEnd() { return rules::MakeTable({"QH KH"}, "", "KS JH KC KD"); }

// Every card on the table, none of them able to move once the 9H has taken the last free cell.
rules::Position OneMoveFromADeadEnd() {
    return rules::MakeTable(
        {"AS 3S 5S 6S KD 2C 9H", "7S 8S 9S TS JS 2D", "QS KS AH 3H 5H 2H", "6H 8H TH JH QH 2S",
         "KH AC 3C 5C 6C 4C", "8C 9C TC JC QC 4D", "KC AD 3D 5D 6D 4H", "8D 9D TD JD QD 4S"},
        "7C 7D 7H -");
}

class ResultsRun : public ::testing::Test {
protected:
    // Another process uses the store file meanwhile: this one lets go of it and reads it again.
    RunResult Outside(const std::string& command) {
        testsupport::ForgetRecords();
        vt::Prefs::Close();
        RunResult r = vt::test::RunShell(command, vt::test::Errors::Merge);
        vt::Prefs::Open(store.StorePath());
        return r;
    }
    RunResult Play(const std::string& script, const std::string& options = "") {
        const std::string path = store.Dir() + "/script.txt";
        std::ofstream(path) << script;
        // In English, unless pictures are kept in the language LANGUAGE names.
        const std::string language = Language() == "en" ? "LANGUAGE=en " : "";
        return Outside(language + VANTILE_GAME_PATH + " --headless --seed 7 --data-dir " + store.Dir() + " " +
                       options + " --script " + path);
    }
    RunResult Cli(const std::string& args) {
        return Outside(std::string(VANTILE_CLI_PATH) + " " + args + " --data-dir " + store.Dir());
    }
    // A game in progress and a returning player, written into the store as the game would.
    void Store(const rules::Position& table, int deal, int playTotalTime, bool daily = false,
               int played = 0) {
        testsupport::ForgetRecords();
        CommonSetting& settings = CommonSetting::Instance();
        settings.WinAnimation = false;  // the panel 1.5 s after the last card
        ASSERT_TRUE(settings.Save());
        PlayerData& player = PlayerData::Instance();
        player.NotFirstGame = true;
        player.MagicGuide = true;
        player.TotalPlayCount = played;
        player.PlayCounts = played;
        ASSERT_TRUE(player.Save());
        GameData& game = GameData::Instance();
        const rules::Snapshot s = rules::MakeSnapshot(table);
        game.PokerCardOptionsLists = s.Lists;
        game.TempPokerCardList = rules::TempPokerCardListToString(s.TempCells);
        game.IsContinue = true;
        game.state = GameState::Playing;
        game.RandomNumber = deal;
        game.DailyChallenge = daily;
        game.steps = 90;
        game.score = 480;
        game.playTotalTime = playTotalTime;
        ASSERT_TRUE(game.Save());
        testsupport::ForgetRecords();
    }
    std::string Records() { return Cli("records").out; }
    // A script line keeping a picture of this step when VANTILE_LOOK_OUT names a folder (in the
    // language LANGUAGE names, which the game reads too).
    static std::string Shot(const std::string& step) {
        const char* out = std::getenv("VANTILE_LOOK_OUT");
        if (!out) return "";
        return std::string("shot ") + out + "/" + Language() + "-" + step + ".png\n";
    }
    static std::string Language() {
        const char* language = std::getenv("LANGUAGE");
        return std::getenv("VANTILE_LOOK_OUT") && language ? language : "en";
    }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    testsupport::TempStore store;
};

// The win panel in Chinese, upright and turned: each of its wrapped texts as the game drew it
// (the script's "lines") breaks where a reader of Chinese expects; the record line takes two
// lines in landscape.
TEST_F(ResultsRun, TheWinPanelsChineseLinesBreakWell) {
    Store(OneMoveFromTheEnd(), 150, 125);
    const std::string script = "wait 240\nmove 1a\nwait 210\nexpect UIParent/WinPanel/Panel/btnNext\nlines " +
                               store.Dir() + "/portrait.txt\nturn landscape\nwait 40\nlines " + store.Dir() +
                               "/landscape.txt\n";
    const std::string path = store.Dir() + "/script.txt";
    std::ofstream(path) << script;
    const RunResult run = Outside(std::string("LANGUAGE=zh_CN ") + VANTILE_GAME_PATH +
                                  " --headless --seed 7 --data-dir " + store.Dir() + " --script " + path);
    ASSERT_EQ(run.status, 0) << run.out;
    int wrapped = 0;
    for (const char* file : {"portrait.txt", "landscape.txt"}) {
        std::ifstream in(store.Dir() + "/" + file);
        int labels = 0;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("UIParent/WinPanel/", 0) != 0) continue;
            ++labels;
            std::string rest = line.substr(line.find('\t') + 1), text;
            std::vector<std::string> lines;
            for (size_t at; (at = rest.find("\\n")) != std::string::npos; rest.erase(0, at + 2))
                lines.push_back(rest.substr(0, at));
            lines.push_back(rest);
            for (const std::string& l : lines) text += l;
            wrapped += lines.size() > 1;
            EXPECT_EQ(testsupport::LineFault(text, lines), "") << file << ": " << line;
        }
        EXPECT_GT(labels, 0) << file;
    }
    EXPECT_GE(wrapped, 1) << "the record line wraps in landscape";
}

TEST_F(ResultsRun, AWonDealOpensTheWinPanelAndItsNextDealStartsAnother) {
    Store(OneMoveFromTheEnd(), 150, 125);
    const RunResult run = Play(
        "wait 240\n"
        "move 1a\n"
        "wait 150\n"
        "expect UIParent/WinPanel/Panel\n"
        "expect UIParent/WinPanel/Panel/btnNext\n"
        "tree " +
        store.Dir() +
        "/win.txt\n"
        "wait 35\n" +
        Shot("win-flight") + "wait 25\n" + "tree " + store.Dir() + "/landed.txt\n" + Shot("win-portrait") +
        "turn landscape\nwait 30\n" + Shot("win-landscape") + "turn portrait\nwait 30\n" +
        "tap UIParent/WinPanel/Panel/btnNext\n"
        "wait 240\n"
        "expect-not UIParent/WinPanel/Panel\n");
    ASSERT_EQ(run.status, 0) << run.out;
    std::ifstream in(store.Dir() + "/win.txt");
    const std::string tree((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first win ever: every record falls; 480 + 20 for the two cards + 1,000,000 / 125 s.
    if (Language() == "en") {
        EXPECT_TRUE(Has(tree, "\tNew record: high score, best time and fewest moves")) << tree;
    }
    EXPECT_TRUE(Has(tree, "Yours\t") && Has(tree, "\t8500\n")) << tree;
    EXPECT_TRUE(Has(tree, "\t02:05\n")) << tree;
    // The panel's counter counted up once the label landed, and the coins are stored.
    std::ifstream landedIn(store.Dir() + "/landed.txt");
    const std::string landed((std::istreambuf_iterator<char>(landedIn)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(Has(landed, "UIParent/WinPanel/UserCoin/CoinText\t") && Has(landed, "\t100\n")) << landed;
    EXPECT_FALSE(Has(landed, "UIParent/WinPanel/CoinLabel\t")) << landed;
    EXPECT_TRUE(Has(Cli("wallet").out, "coins: 100\n"));

    const std::string records = Records();
    for (const char* field : {"<GameWonCounts>1<", "<PlayCounts>1<", "<TotalPlayCount>1<",
                              "<GameHighScore>8500<", "<GameBestTime>125<", "<GameLongTime>125<",
                              "<GameTotalTime>125<", "<GameBestStep>93<", "<GameLongStep>93<",
                              "<GameWinStreak>1<", "<GameBestStreak>1<", "<GameNoPopCounts>1<", "<Coin>100<"})
        EXPECT_TRUE(Has(records, field)) << field << "\n" << records;
    const std::string events = Cli("events").out;
    // The level event of deal 150 and the reward, at Win_Game.
    EXPECT_TRUE(Has(events, "Z Lv_end_150 id=150 result=1 step=93 magic=0 revive=0\n")) << events;
    EXPECT_TRUE(Has(events, "Z Economy_gain r1=100 place=6\n")) << events;
    // The next deal is another one, dealt and in play.
    const std::string snapshot = Cli("snapshot").out;
    EXPECT_TRUE(Has(snapshot, "state: Playing")) << snapshot;
    EXPECT_FALSE(Has(snapshot, "deal: 150\n")) << snapshot;
}

TEST_F(ResultsRun, ADeadEndOpensTheGameOverPanelToContinueThenReplayAndADailyDealStaysDaily) {
    Store(OneMoveFromADeadEnd(), 4242, 61, true);
    const RunResult run = Play(
        "wait 240\n"
        "move 1d\n"
        "wait 60\n"
        "expect UIParent/GameOverPanel/Panel\n"
        "tap UIParent/GameOverPanel/Panel/btnContinue\n"
        "wait 30\n"
        "expect-not UIParent/GameOverPanel/Panel\n"
        // Still stuck: the hint finds nothing and the kept panel comes back.
        "tap UIParent/Bottom/btnHint\n"
        "wait 60\n"
        "expect UIParent/GameOverPanel/Panel\n"
        "back\n"
        "wait 30\n"
        "expect-not UIParent/GameOverPanel/Panel\n"
        "tap UIParent/Bottom/btnHint\n"
        "wait 60\n"
        "tap UIParent/GameOverPanel/Panel/btnReplay\n"
        "wait 240\n"
        "expect-not UIParent/GameOverPanel/Panel\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string records = Records();
    for (const char* field : {"<ShowGameOverPanelCount>3<", "<PlayCounts>1<", "<TotalPlayCount>1<",
                              "<GameWinStreak>0<", "<DailyChallenge>true<", "<RandomNumber>4242<"})
        EXPECT_TRUE(Has(records, field)) << field << "\n" << records;
    // Continue counted one revive; the back key none.
    const std::string events = Cli("events Lv_end_10000").out;
    EXPECT_TRUE(Has(events, "Z Lv_end_10000 id=4242 result=2 step=91 next=2 magic=0 revive=1\n")) << events;
    EXPECT_TRUE(Has(Cli("snapshot").out, "deal: 4242\n"));
}

TEST_F(ResultsRun, ANewDealFromTheGameOverPanelIsAnOrdinaryDeal) {
    Store(OneMoveFromADeadEnd(), 4242, 61, true, 3);
    const RunResult run = Play(
        "wait 240\n"
        "move 1d\n"
        "wait 60\n"
        "wait 30\n" +
        Shot("lost-portrait") + "turn landscape\nwait 30\n" + Shot("lost-landscape") +
        "turn portrait\nwait 30\n" +
        "tap UIParent/GameOverPanel/Panel/btnNewGame\n"
        "wait 240\n"
        "expect-not UIParent/GameOverPanel/Panel\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string records = Records();
    for (const char* field : {"<ShowGameOverPanelCount>1<", "<PlayCounts>4<", "<DailyChallenge>false<"})
        EXPECT_TRUE(Has(records, field)) << field << "\n" << records;
    EXPECT_FALSE(Has(records, "<RandomNumber>4242<")) << records;
    const std::string events = Cli("events Lv_end_10000").out;
    EXPECT_TRUE(Has(events, "Z Lv_end_10000 id=4242 result=2 step=91 next=1 magic=0 revive=0\n")) << events;
}

// Keep Trying shakes the magic button the same way every time, and the random deals after it
// stay random: two runs of other seeds deal two other deals.
TEST_F(ResultsRun, KeepTryingLeavesTheNextRandomDealsToTheRunsSeed) {
    std::vector<std::string> deals;
    for (const char* seed : {"8", "9"}) {
        Store(OneMoveFromADeadEnd(), 4242, 61, false, 3);
        const RunResult run = Play(
            "wait 240\n"
            "move 1d\n"
            "wait 60\n"
            "tap UIParent/GameOverPanel/Panel/btnContinue\n"
            "wait 60\n"
            "tap UIParent/Bottom/btnStartGame\n"
            "wait 40\n"
            "tap NewGamePanel/Menu/btnRandom\n"
            "wait 240\n",
            std::string("--seed ") + seed);
        ASSERT_EQ(run.status, 0) << run.out;
        const std::string records = Records();
        const size_t at = records.find("<RandomNumber>");
        ASSERT_NE(at, std::string::npos) << records;
        deals.push_back(records.substr(at, records.find('<', at + 1) - at));
        EXPECT_NE(deals.back(), "<RandomNumber>4242") << records;
    }
    EXPECT_NE(deals[0], deals[1]);
}

}  // namespace

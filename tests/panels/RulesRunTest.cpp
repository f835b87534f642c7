// The rules guide through the real binary on a data folder of its own: a new player who asked
// for the guide meets it at the first launch, walks it to its last page with the pointer and
// starts playing from there.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/PlayerData.h"
#include "tests/support/GameRun.h"
#include "tests/support/LineRules.h"

using namespace vantile;

namespace {

using RulesRun = testsupport::GameRun;

TEST_F(RulesRun, ANewPlayerWhoAskedForTheGuideWalksItToTheEndAndPlays) {
    testsupport::ForgetRecords();
    PlayerData& player = PlayerData::Instance();
    player.NotFirstGame = false;
    player.NeedGuide = true;
    ASSERT_TRUE(player.Save());
    Keep();

    std::string script =
        "wait 150\n"
        "expect RulesPanel/Panel/Frame/FirstPanel\n"
        "expect-not RulesPanel/Panel/Frame/btnStart\n";
    for (int page = 1; page <= 6; ++page) script += "tap RulesPanel/Panel/Frame/btnRight\nwait 5\n";
    script +=
        "expect RulesPanel/Panel/Frame/OtherPanel/GuideImage\n"
        "tap RulesPanel/Panel/Frame/btnStart\n"
        "wait 80\n"
        "expect-not RulesPanel/Panel/Frame\n"
        "move 1a\n";
    const vt::test::RunResult run = Play(script);
    ASSERT_EQ(run.status, 0) << run.out;
}

// The guide in Chinese, portrait and landscape: each step's tip as the game drew it (the script's
// "lines"), broken where a reader of Chinese expects: no "把 52" left alone, no line starting
// with "，" or "。", no lone character at the end.
TEST_F(RulesRun, ChineseTipsBreakBetweenCharactersAndKeepNumbersWithTheirWords) {
    const std::string tip = "RulesPanel/Panel/Frame/OtherPanel/TipText\t";
    for (const char* orientation : {"", "--landscape"}) {
        SCOPED_TRACE(*orientation ? "landscape" : "portrait");
        testsupport::ForgetRecords();
        PlayerData& player = PlayerData::Instance();
        player.NotFirstGame = false;
        player.NeedGuide = true;
        ASSERT_TRUE(player.Save());
        Keep();
        std::string script = "wait 150\n";
        for (int page = 1; page <= 6; ++page)
            script += "tap RulesPanel/Panel/Frame/btnRight\nwait 5\nlines " + store.Dir() + "/step" +
                      std::to_string(page) + ".txt\n";
        const std::string path = store.Dir() + "/script.txt";
        std::ofstream(path) << script;
        const vt::test::RunResult run =
            Outside("LANGUAGE=zh_CN " + std::string(VANTILE_GAME_PATH) + " --headless --data-dir " +
                    store.Dir() + " " + orientation + " --script " + path);
        ASSERT_EQ(run.status, 0) << run.out;
        int wrapped = 0;
        for (int page = 1; page <= 6; ++page) {
            std::ifstream in(store.Dir() + "/step" + std::to_string(page) + ".txt");
            std::vector<std::string> lines;
            for (std::string line; std::getline(in, line);) {
                if (line.rfind(tip, 0) != 0) continue;
                std::string rest = line.substr(tip.size());
                for (size_t at; (at = rest.find("\\n")) != std::string::npos; rest.erase(0, at + 2))
                    lines.push_back(rest.substr(0, at));
                lines.push_back(rest);
            }
            ASSERT_FALSE(lines.empty()) << "no tip on page " << page;
            std::string text;
            for (const std::string& l : lines) text += l;
            EXPECT_NE(text.find("牌"), std::string::npos) << "page " << page << " in Chinese";
            if (lines.size() > 1) ++wrapped;
            EXPECT_EQ(testsupport::LineFault(text, lines), "") << "page " << page;
        }
        EXPECT_GE(wrapped, 4) << "the tips are drawn in lines";
    }
}

}  // namespace

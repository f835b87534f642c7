// The analytics file through the real game and vantile-cli events: a deal chosen through the
// new-game menu is recorded, runs append, debug mode writes nothing, and the command filters by
// name, skips a torn line and never makes a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/Process.h"

namespace {

using vt::test::RunResult;

class EventsRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-events-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        dir_ = pattern;
        data_ = dir_ + "/data";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Chooses deal N through the new-game menu and its number panel.
    RunResult ChooseDeal(int deal, const std::string& args = "") {
        {
            std::ofstream out(dir_ + "/play.txt", std::ios::binary);
            out << "wait 240\ntap UIParent/Bottom/btnStartGame\nwait 30\ntap NewGamePanel/Menu/btnChoose\n"
                   "wait 30\ntap NumberPanel/Panel/NumberText\nkey backspace 7\ntype "
                << deal << "\ntap NumberPanel/Panel/btnOK\nwait 30\n";
        }
        return vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --data-dir " + data_ + " " +
                                  args + " --script " + dir_ + "/play.txt");
    }
    RunResult Events(const std::string& args, vt::test::Errors errors = vt::test::Errors::Drop) {
        return vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " events " + args, errors);
    }
    std::string dir_, data_;
};

// The events of a line, without its time.
std::string WithoutTimes(const std::string& out) {
    std::istringstream lines(out);
    std::string line, result;
    while (std::getline(lines, line)) result += line.substr(line.find(' ') + 1) + "\n";
    return result;
}

TEST_F(EventsRun, ChosenDealsAreRecordedAcrossRunsAndFilteredByName) {
    ASSERT_EQ(ChooseDeal(1234).status, 0);
    ASSERT_EQ(ChooseDeal(55).status, 0);
    const RunResult chosen = Events("--data-dir " + data_ + " Choose_Level");
    EXPECT_EQ(chosen.status, 0);
    EXPECT_EQ(WithoutTimes(chosen.out), "Choose_Level type=0 id=1234\nChoose_Level type=0 id=55\n");
    // Leaving the first run's random deal for 1234 reports the game left, before the choice.
    const RunResult all = Events("--data-dir " + data_);
    EXPECT_EQ(all.out.rfind("Lv_end_", 25), 25u) << all.out;
    EXPECT_NE(all.out.find(" result=3 step=0 next=3 magic=0 revive=0\n"), std::string::npos) << all.out;
    EXPECT_NE(WithoutTimes(all.out).find("\nChoose_Level type=0 id=1234\n"), std::string::npos) << all.out;
    EXPECT_EQ(Events("--data-dir " + data_ + " Nothing_Like_It").out, "");
}

TEST_F(EventsRun, DebugModeWritesNoFile) {
    ASSERT_EQ(ChooseDeal(1234, "--set IsDebug=1").status, 0);
    EXPECT_TRUE(std::filesystem::is_directory(data_));
    EXPECT_FALSE(std::filesystem::exists(data_ + "/analytics.jsonl"));
}

TEST_F(EventsRun, ATornLineIsSkippedWithANote) {
    std::filesystem::create_directories(data_);
    {
        std::ofstream out(data_ + "/analytics.jsonl", std::ios::binary);
        out << "{\"time\":\"2024-03-15T12:00:00.000Z\",\"name\":\"Share\",\"params\":{\"param\":\"a "
               "\\\"b\\\"\"}}\n"
               "{\"time\":\"2024-03-15T12:00:01.000Z\",\"name\":\"Challenge_play\",\"params\":{}}\n"
               "{\"time\":\"2024-03-15T12:00:02.000Z\",\"name\":\"Choose_Le";
    }
    const RunResult r = Events("--data-dir " + data_, vt::test::Errors::Merge);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("events: line 3 of " + data_ + "/analytics.jsonl is damaged; skipped"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("2024-03-15T12:00:00.000Z Share param=\"a \\\"b\\\"\"\n"
                         "2024-03-15T12:00:01.000Z Challenge_play\n"),
              std::string::npos)
        << r.out;
}

TEST_F(EventsRun, AMissingFolderIsRefusedAndNotMade) {
    EXPECT_EQ(Events("--data-dir " + data_).status, 1);
    EXPECT_FALSE(std::filesystem::exists(data_));
    // The per-user folder is found, not made, when no folder is given.
    const RunResult r = vt::test::RunShell("XDG_DATA_HOME=" + data_ + " " + VANTILE_CLI_PATH + " events");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(std::filesystem::exists(data_));
    EXPECT_EQ(Events("--data-dir").status, 2);
}

}  // namespace

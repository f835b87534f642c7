// The analytics file through the real game and vantile-cli events: a deal chosen through the
// new-game menu is recorded, runs append, debug mode writes nothing, and the command filters by
// name, skips a torn line and never makes a folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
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
    RunResult ChooseDeal(int deal, const std::string& args = "", const std::string& prefix = "") {
        {
            std::ofstream out(dir_ + "/play.txt", std::ios::binary);
            out << "wait 240\ntap UIParent/Bottom/btnStartGame\nwait 30\ntap NewGamePanel/Menu/btnChoose\n"
                   "wait 30\ntap NumberPanel/Panel/NumberText\nkey backspace 7\ntype "
                << deal << "\ntap NumberPanel/Panel/btnOK\nwait 30\n";
        }
        return vt::test::RunShell(prefix + VANTILE_GAME_PATH + " --headless --data-dir " + data_ + " " +
                                      args + " --script " + dir_ + "/play.txt",
                                  vt::test::Errors::Merge);
    }
    RunResult Events(const std::string& args, vt::test::Errors errors = vt::test::Errors::Drop,
                     const std::string& prefix = "") {
        return vt::test::RunShell(prefix + VANTILE_CLI_PATH + " events " + args, errors);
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

// Neither the game nor the command writes or reads anything but a regular file at the event
// file's name, and neither waits on a named pipe there (a deadline turns a hang into a failure):
// the game keeps its events in memory, the command says why it read nothing.
TEST_F(EventsRun, APipeOrALinkInPlaceOfTheFileIsLeftAlone) {
    const std::string path = data_ + "/analytics.jsonl", elsewhere = dir_ + "/elsewhere";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* why;
    };
    const Case cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to a file elsewhere", [&] { std::filesystem::create_symlink(elsewhere, path); },
         "a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        std::ofstream(elsewhere) << "someone else's\n";
        c.make();
        const RunResult game = ChooseDeal(1234, "", "timeout 60 ");
        EXPECT_EQ(game.status, 0) << game.out;
        EXPECT_NE(game.out.find("the events of this run are kept in memory"), std::string::npos) << game.out;
        const RunResult events = Events("--data-dir " + data_, vt::test::Errors::Merge, "timeout 20 ");
        EXPECT_EQ(events.status, 1) << events.out;
        EXPECT_NE(events.out.find(c.why), std::string::npos) << events.out;
        std::ifstream in(elsewhere);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "someone else's\n");
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    }
}

// A line nested far deeper than any event is damaged: skipped with the note, never a crash.
TEST_F(EventsRun, ADeeplyNestedLineIsSkippedWithANote) {
    std::filesystem::create_directories(data_);
    {
        std::ofstream out(data_ + "/analytics.jsonl", std::ios::binary);
        const std::string deep = std::string(100000, '[') + std::string(100000, ']');
        out << "{\"time\":\"2024-03-15T12:00:00.000Z\",\"name\":\"First\",\"params\":{}}\n"
            << "{\"time\":\"2024-03-15T12:00:01.000Z\",\"name\":\"Deep\",\"params\":{\"p\":" << deep << "}}\n"
            << "{\"time\":\"2024-03-15T12:00:02.000Z\",\"name\":\"Last\",\"params\":{\"p\":[[[1]]]}}\n";
    }
    const RunResult r = Events("--data-dir " + data_, vt::test::Errors::Merge);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("events: line 2 of " + data_ + "/analytics.jsonl is damaged; skipped"),
              std::string::npos)
        << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("2024-03-15T12:00:00.000Z First\n"), std::string::npos) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("2024-03-15T12:00:02.000Z Last p=[[[1]]]\n"), std::string::npos)
        << r.out.substr(0, 2000);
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

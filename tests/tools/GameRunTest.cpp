// The game as a user starts it: the real binary, headless, on a data folder of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/prefs/Prefs.h"
#include "tests/support/Process.h"

namespace {

using vt::test::RunResult;

RunResult Shell(const std::string& command) { return vt::test::RunShell(command, vt::test::Errors::Merge); }

class GameRun : public ::testing::Test {
protected:
    GameRun() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-run-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~GameRun() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    RunResult Game(const std::string& args) {
        return Shell(std::string(VANTILE_GAME_PATH) + " --headless --data-dir " + dir + " " + args);
    }
    RunResult Cli(const std::string& args) { return Shell(std::string(VANTILE_CLI_PATH) + " " + args + " --data-dir " + dir); }
    std::string dir;
};

}  // namespace

TEST_F(GameRun, QuittingWritesTheThreeRecordsAndTheToolPrintsThem) {
    const RunResult game = Game("--frames 90 --screenshot " + dir + "/shot.png");
    ASSERT_EQ(game.status, 0) << game.out;
    EXPECT_TRUE(std::filesystem::exists(dir + "/shot.png"));
    const RunResult records = Cli("records");
    ASSERT_EQ(records.status, 0) << records.out;
    for (const char* name : {"<PlayerData", "<GameData", "<CommonSetting"})
        EXPECT_NE(records.out.find(name), std::string::npos) << name << "\n" << records.out;
    // The launch was counted.
    EXPECT_NE(records.out.find("<LaunchCountForPellory>1</LaunchCountForPellory>"), std::string::npos);
}

TEST_F(GameRun, EveryRecordCorruptedStartsCleanAndKeepsTheRestOfTheStore) {
    {
        vt::Prefs::Open(dir + "/prefs");
        auto& p = vt::Prefs::Instance();
        p.SetString("PlayerData", "not a record");
        p.SetString("GameData", "<GameData>");
        p.SetString("CommonSetting", "QUJD");
        p.SetInt("DailyChallenge/20240115", 4242);
        ASSERT_TRUE(p.Save());
        vt::Prefs::Close();
    }
    const RunResult game = Game("--frames 90");
    ASSERT_EQ(game.status, 0) << game.out;
    for (const char* key : {"PlayerData", "GameData", "CommonSetting"})
        EXPECT_NE(game.out.find(key), std::string::npos) << "no error about " << key << "\n" << game.out;
    EXPECT_NE(game.out.find("error"), std::string::npos);
    vt::Prefs::Open(dir + "/prefs");
    EXPECT_EQ(vt::Prefs::Instance().GetInt("DailyChallenge/20240115"), 4242);
    vt::Prefs::Close();
    // The fresh records were written and read back cleanly.
    const RunResult records = Cli("records");
    EXPECT_EQ(records.status, 0) << records.out;
}

TEST_F(GameRun, BadOptionsAreRefusedWithUsage) {
    for (const char* args : {"--size 12", "--frames", "--bogus"}) {
        const RunResult r = Game(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.out.find("usage"), std::string::npos) << args << r.out;
    }
}

// The game as a user starts it: the real binary, headless, on a data folder of its own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
    RunResult Cli(const std::string& args) {
        return Shell(std::string(VANTILE_CLI_PATH) + " " + args + " --data-dir " + dir);
    }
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
    for (const char* args :
         {"--size 12", "--frames", "--bogus", "--frames ''", "--frames 12x", "--frames -1",
          "--size 4294967360x4294967360", "--size 720x1280junk", "--size 16384x16384", "--size 4097x720",
          "--size 720x63", "--size ' 720x1280'", "--script x --frames 10"}) {
        const RunResult r = Game(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.out.find("usage"), std::string::npos) << args << r.out;
    }
}

// A setting outside its range or set of values is a bad option (2), and the message says what
// it takes; the values at the ends of each range are taken.
TEST_F(GameRun, SettingsOutsideTheirRangeAreRefused) {
    struct Case {
        const char* set;
        const char* message;  // "" when taken
    };
    const Case cases[] = {
        {"AdFillRate=-5", "vantile: --set AdFillRate=-5: AdFillRate takes a number from 0 to 1"},
        {"AdFillRate=1.5", "AdFillRate takes a number from 0 to 1"},
        {"AdFillRate=0", ""},
        {"ConsentRegion=Mars", "vantile: --set ConsentRegion=Mars: ConsentRegion takes EEA or other"},
        {"ConsentRegion=other", ""},
        {"AdLoadSeconds=-1", "AdLoadSeconds takes a number from 0 to 3600"},
        {"WinCoin=-100", "WinCoin takes a whole number from 0 to 1000000"},
        {"AdmobVideoPlayCount=1001", "AdmobVideoPlayCount takes a whole number from 0 to 1000"},
        {"MagicCount=1,3", "MagicCount takes 3 whole numbers from 1 to 1000 separated by commas"},
        {"MagicPrice=800,-1,5760", "MagicPrice takes 3 whole numbers from 0 to 1000000 separated by commas"},
        {"MagicCount=2,4,8", ""},
        {"ReplayTotalTime=0", "ReplayTotalTime takes a number from 1 to 3600"},
        {"NewPlayerQuestion=maybe", "NewPlayerQuestion takes true or false"},
        {"Nothing=1", "vantile: --set Nothing=1: no setting is named Nothing"},
    };
    for (const Case& c : cases) {
        const RunResult r = Game(std::string("--frames 1 --set ") + c.set);
        EXPECT_EQ(r.status, *c.message ? 2 : 0) << c.set << "\n" << r.out;
        if (*c.message) {
            EXPECT_NE(r.out.find(c.message), std::string::npos) << c.set << "\n" << r.out;
        }
    }
}

// --deal N --moves on a store that already holds a game in play: the moves are played on a
// fresh deal N, and a refused move, or one the run never came to, ends it with status 3.
struct StoredGameCase {
    const char* name;
    const char* stored;  // the arguments of the run that leaves a game in play, or ""
    const char* run;
    int status;
    const char* snapshot;  // lines "vantile-cli snapshot" prints afterwards
    const char* message;   // in the run's output, or ""
};

TEST_F(GameRun, MovesArePlayedOnTheFreshDealWhateverGameWasStored) {
    // Deal 1's first column ends in 6S, its second in 8S 9C.
    // clang-format off
    const StoredGameCase cases[] = {
        {"the same deal stored", "--deal 1 --moves 1a", "--deal 1 --moves '2b 2c'", 0,
         "JD KD 2S 4C 3S 6D 6S\n2D KC KS 5C TD\n", ""},
        {"another deal stored", "--deal 7 --moves 1a", "--deal 1 --moves '2b 2c'", 0,
         "free cells: -- 9C 8S --\n", ""},
        {"only the run's undo records", "--deal 1 --moves 1a", "--deal 1 --moves '2b 2c'", 0,
         "undo records: 2\n1_13_1_False_-1  column 1 to free cell 1, 1 card\n1_14_", ""},
        {"a refused move", "--deal 1 --moves 1a", "--deal 1 --moves '2b 1h 2c'", 3,
         "undo records: 1\n", "move 2 \"1h\" refused"},
        {"nothing stored, a refused move", "", "--deal 1 --moves '1h 2b'", 3,
         "undo records: 0\n", "move 1 \"1h\" refused"},
        {"moves the run never came to", "", "--frames 20 --deal 1 --moves '2b 2c'", 3, "",
         "the run ended after 0 of 2 moves"},
    };
    // clang-format on
    for (const StoredGameCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (*c.stored) {
            const RunResult stored = Game(std::string("--frames 400 ") + c.stored);
            ASSERT_EQ(stored.status, 0) << stored.out;
            ASSERT_NE(Cli("snapshot").out.find("undo records: 1\n"), std::string::npos);
        }
        const std::string args = c.run;
        const RunResult run = Game(args.find("--frames") == 0 ? args : "--frames 400 " + args);
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
        const RunResult snapshot = Cli("snapshot");
        EXPECT_NE(snapshot.out.find(c.snapshot), std::string::npos) << snapshot.out;
    }
}

TEST_F(GameRun, TheLargestAndSmallestScreensRun) {
    for (const char* size : {"64x64", "4096x2048"}) {
        const RunResult r = Game(std::string("--frames 2 --size ") + size);
        EXPECT_EQ(r.status, 0) << size << r.out;
    }
}

// Whatever stands at the store's temporary names (a folder, say) is moved aside: every quit saves.
TEST_F(GameRun, AFolderAtTheTemporaryNameBlocksNoSave) {
    for (const char* name : {"/prefs.tmp", "/prefs.bak.tmp"}) {
        SCOPED_TRACE(name);
        std::filesystem::create_directories(dir + name + "/inside");
        for (int run = 0; run < 2; ++run) {
            const RunResult r = Game("--frames 30");
            EXPECT_EQ(r.status, 0) << r.out;
            std::filesystem::create_directories(dir + name + "/inside");
        }
        EXPECT_NE(Cli("records").out.find("<LaunchCountForPellory>2</LaunchCountForPellory>"),
                  std::string::npos);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
}

// A run whose records could not be stored, or that has no assets, says so in its exit status.
TEST_F(GameRun, AFailedSaveOrMissingAssetsExitNonZeroWithTheReason) {
    const std::string file = dir + "/file";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    ASSERT_EQ(::mkdir((dir + "/locked").c_str(), 0555), 0);
    struct Case {
        std::string name, command, reason;
        bool skip = false;
    };
    const std::string game = std::string(VANTILE_GAME_PATH) + " --headless --frames 90 ";
    const Case cases[] = {
        {"a file where the data folder should be", game + "--data-dir " + file, "Not a directory"},
        {"a data folder inside a file", game + "--data-dir " + file + "/data", "Not a directory"},
        // A full disk: no byte may be written (the signal ignored, so writes fail instead).
        {"a full disk", "trap '' XFSZ; ulimit -f 0; " + game + "--data-dir " + dir + "/full",
         "File too large"},
        // The superuser writes into a read-only folder anyway.
        {"a read-only data folder", game + "--data-dir " + dir + "/locked", "Permission denied",
         ::geteuid() == 0},
        {"no assets folder", game + "--data-dir " + dir + "/data --assets-dir " + dir + "/none",
         "the game's assets are missing: no folder " + dir + "/none/Fonts"},
    };
    for (const Case& c : cases) {
        if (c.skip) continue;
        const RunResult r = Shell(c.command);
        EXPECT_EQ(r.status, 1) << c.name << "\n" << r.out;
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << c.name << "\n" << r.out;
        if (c.name != "no assets folder") {
            EXPECT_NE(r.out.find("the records could not be saved on quitting"), std::string::npos)
                << c.name << "\n"
                << r.out;
        }
    }
}

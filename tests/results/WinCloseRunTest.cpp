// Deal 1 won through the pointer by the real game binary, then the game closed at chosen
// instants after the last card: the win is booked once whatever the instant, the next start
// shows the finished deal with New Game offered, and the win panel's table button leaves the
// finished deal on the table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/Process.h"

namespace {

using vt::test::RunResult;

class WinCloseRun : public ::testing::Test {
protected:
    WinCloseRun() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-winclose-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~WinCloseRun() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A run on data folder `data` of the winning script (when `win`) with `tail` after it.
    RunResult Game(const std::string& data, const std::string& tail, const std::string& args,
                   bool win = true) {
        std::ostringstream s;
        if (win) {
            std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "WinDealOne.txt");
            s << in.rdbuf();
        }
        s << tail;
        const std::string path = dir + "/play.txt";
        std::ofstream(path) << s.str();
        return vt::test::RunShell("LANGUAGE=en " + std::string(VANTILE_GAME_PATH) +
                                      " --headless --seed 7 --data-dir " + dir + "/" + data + " " + args +
                                      " --script " + path,
                                  vt::test::Errors::Merge);
    }
    std::string Cli(const std::string& data, const std::string& command) {
        return vt::test::RunShell(
                   std::string(VANTILE_CLI_PATH) + " " + command + " --data-dir " + dir + "/" + data,
                   vt::test::Errors::Merge)
            .out;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(dir + "/" + name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
    // The four kings on top of the foundations, drawn.
    static void ExpectFinishedDeal(const std::string& tree, const std::string& why) {
        for (const char* king : {"Spade13\t", "Heart13\t", "Club13\t", "Diamond13\t"}) {
            const size_t at = tree.find(king);
            ASSERT_NE(at, std::string::npos) << why << ": " << king << "\n" << tree;
            EXPECT_EQ(tree.rfind("UIParent/Middle/CollectArea", at), tree.rfind('\n', at) + 1)
                << why << ": " << king << "\n"
                << tree;
        }
    }
    void ExpectOneWinBooked(const std::string& data, const std::string& why) {
        const std::string stats = Cli(data, "stats"), wallet = Cli(data, "wallet");
        const std::string mission = Cli(data, "mission");
        EXPECT_TRUE(Has(mission, "wins counted: 1\n")) << why << "\n" << mission;
        EXPECT_TRUE(Has(stats, "Games Won: 1 (100%)\n")) << why << "\n" << stats;
        EXPECT_TRUE(Has(stats, "Current Streak: 1\n")) << why << "\n" << stats;
        EXPECT_TRUE(Has(stats, "Moves: 105\n")) << why << "\n" << stats;
        EXPECT_TRUE(Has(wallet, "coins: 100\n")) << why << "\n" << wallet;
    }
    std::string dir;
};

// Closed right after the last card, 2, 5 and 8 s into the square show (before its win panel
// opens at about 8.5 s), and on the panel: one win, its streak and its 100 coins, every time;
// the next start books nothing more and shows the finished deal.
TEST_F(WinCloseRun, AWinIsBookedOnceWhereverTheGameClosesAfterTheLastCard) {
    ASSERT_FALSE(dir.empty());
    for (int frames : {1, 120, 300, 480, 600}) {
        const std::string data = "closed" + std::to_string(frames);
        const std::string why = "closed " + std::to_string(frames) + " frames after the last card";
        RunResult run = Game(data, "wait " + std::to_string(frames) + "\n", "--deal 1 --win-show 0");
        ASSERT_EQ(run.status, 0) << why << "\n" << run.out;
        ExpectOneWinBooked(data, why);

        run = Game(data, "wait 300\nexpect-not UIParent/WinPanel\ntree " + dir + "/next.txt\n", "", false);
        ASSERT_EQ(run.status, 0) << why << "\n" << run.out;
        EXPECT_TRUE(Has(run.out, "its finished table is shown")) << why << "\n" << run.out;
        ExpectFinishedDeal(Read("next.txt"), why);
        ExpectOneWinBooked(data, why + ", then started again");
        // Another deal from the menu replaces it; the win stays as it was.
        run = Game(data,
                   "wait 260\ntap UIParent/Bottom/btnStartGame\nwait 40\ntap "
                   "NewGamePanel/Menu/btnRandom\nwait 240\n",
                   "", false);
        ASSERT_EQ(run.status, 0) << why << "\n" << run.out;
        EXPECT_TRUE(Has(Cli(data, "snapshot"), "state: Playing")) << why;
        ExpectOneWinBooked(data, why + ", then a new deal");
    }
}

// The win panel's table button leaves the finished deal on the table, whichever show took the
// cards (or a touch that ended it), in portrait and after a turn to landscape; closing the
// panel instead clears the table.
TEST_F(WinCloseRun, TheTableButtonLeavesTheFinishedDealAndCloseClearsIt) {
    ASSERT_FALSE(dir.empty());
    struct Case {
        const char* args;
        const char* afterWin;
    };
    const Case cases[] = {
        {"--win-show 0", "wait 600\n"},
        {"--win-show 6", "wait 120\ntap 360 640\nwait 60\n"},
        {"--win-show 9", "wait 600\n"},
        {"--win-show 12", "wait 700\n"},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string data = "table" + std::to_string(++k);
        const std::string tail = std::string(c.afterWin) +
                                 "expect UIParent/WinPanel/Panel\n"
                                 "tap UIParent/WinPanel/Panel/btnShowTable\nwait 30\n"
                                 "expect-not UIParent/WinPanel\n"
                                 "tree " +
                                 dir + "/portrait.txt\nturn landscape\nwait 40\ntree " + dir +
                                 "/landscape.txt\n";
        const RunResult run = Game(data, tail, std::string("--deal 1 ") + c.args);
        ASSERT_EQ(run.status, 0) << c.args << "\n" << run.out;
        ExpectFinishedDeal(Read("portrait.txt"), std::string(c.args) + " portrait");
        ExpectFinishedDeal(Read("landscape.txt"), std::string(c.args) + " landscape");
    }
    const RunResult run = Game(
        "closed", "wait 600\ntap UIParent/WinPanel/Panel/btnClose\nwait 30\ntree " + dir + "/closed.txt\n",
        "--deal 1 --win-show 0");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_FALSE(Has(Read("closed.txt"), "13\t")) << Read("closed.txt");
}

}  // namespace

// The magic card through the real game binary: a player with charges plays one on deal 1, the
// card goes up as a magic record, and its undo leaves the stored table exactly as it was dealt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/PlayerData.h"
#include "engine/prefs/Prefs.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Process.h"

using namespace vantile;

namespace {

using vt::test::RunResult;

class MagicScript : public ::testing::Test {
protected:
    MagicScript() {
        // A returning player with three games behind them and five charges, stored as the game
        // stores them; the magic introduction was already seen.
        PlayerData& player = PlayerData::Instance();
        player.NotFirstGame = true;
        player.TotalPlayCount = 3;
        player.Magic = 5;
        player.MagicGuide = true;
        EXPECT_TRUE(player.Save());
        EXPECT_TRUE(vt::Prefs::Instance().Save());
        testsupport::ForgetRecords();
        vt::Prefs::Close();
    }
    ~MagicScript() override { vt::Prefs::Open(store.StorePath()); }

    RunResult Game(const std::string& script, const std::string& deal = "--deal 1") {
        {
            std::ofstream out(store.Dir() + "/play.txt", std::ios::binary);
            out << script;
        }
        return vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --seed 7 " + deal +
                                      " --data-dir " + store.Dir() + " --script " + store.Dir() + "/play.txt",
                                  vt::test::Errors::Merge);
    }
    RunResult Cli(const std::string& command) {
        return vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " " + command + " --data-dir " +
                                  store.Dir());
    }
    // The stored table without its counters (a magic move and its undo score and count).
    std::string StoredTable() {
        const RunResult r = Cli("snapshot");
        EXPECT_EQ(r.status, 0) << r.out;
        std::istringstream lines(r.out);
        std::string table;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("undo records:", 0) == 0) break;
            if (line.rfind("score", 0) == 0 || line.rfind("steps", 0) == 0 || line.rfind("time:", 0) == 0)
                continue;
            table += line + "\n";
        }
        return table;
    }

    testsupport::TempStore store;
};

}  // namespace

TEST_F(MagicScript, AMagicCardOnDealOneAndItsUndoLeaveTheTableAsDealt) {
    const std::string dealt = "wait 240\nexpect UIParent/Bottom/btnMagic\n";
    RunResult run = Game(dealt);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string before = StoredTable();
    ASSERT_NE(before.find("deal: 1"), std::string::npos) << before;

    // The wand takes an ace: the stored game holds one magic record and the ace on a foundation.
    run = Game(dealt + "tap UIParent/Bottom/btnMagic\nwait 90\n");
    ASSERT_EQ(run.status, 0) << run.out;
    RunResult snapshot = Cli("snapshot");
    EXPECT_NE(snapshot.out.find("undo records: 1\n"), std::string::npos) << snapshot.out;
    EXPECT_NE(snapshot.out.find("_True_"), std::string::npos) << snapshot.out;
    EXPECT_NE(StoredTable(), before);

    // The stored game resumed in a new run: its undo puts the card back where it lay.
    run = Game("wait 240\ntap UIParent/Bottom/btnPopStep\nwait 30\n", "");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(StoredTable(), before);

    // And so does an undo in the same run.
    run = Game(dealt + "tap UIParent/Bottom/btnMagic\nwait 90\ntap UIParent/Bottom/btnPopStep\nwait 30\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(StoredTable(), before);
    snapshot = Cli("snapshot");
    EXPECT_NE(snapshot.out.find("undo records: 0\n"), std::string::npos) << snapshot.out;

    // Two charges went, one in each run that played the magic; an undo gives none back.
    const RunResult records = Cli("records");
    EXPECT_NE(records.out.find("<Magic>3</Magic>"), std::string::npos) << records.out;
    EXPECT_NE(records.out.find("<MagicUse>1</MagicUse>"), std::string::npos) << records.out;
}

// A game closed at any instant of the wand's 0.9 s keeps the charge and the card together: both
// spent and gone up, or neither.
TEST_F(MagicScript, AGameClosedWhileTheWandFliesKeepsTheChargeWithItsCard) {
    int charges = 5;
    for (int frames : {1, 15, 30, 45, 53, 56, 70}) {
        const RunResult run =
            Game("wait 240\nexpect UIParent/Bottom/btnMagic\ntap UIParent/Bottom/btnMagic\nwait " +
                 std::to_string(frames) + "\n");
        ASSERT_EQ(run.status, 0) << run.out;
        const std::string wallet = Cli("wallet").out;
        const std::string snapshot = Cli("snapshot").out;
        const bool moved = snapshot.find("undo records: 1\n") != std::string::npos;
        EXPECT_TRUE(moved || snapshot.find("undo records: 0\n") != std::string::npos) << snapshot;
        if (moved) --charges;
        EXPECT_NE(wallet.find("magic charges: " + std::to_string(charges) + "\n"), std::string::npos)
            << "closed " << frames << " frames into the wand, card moved: " << moved << "\n"
            << wallet << snapshot;
        // Past the wand the card is up.
        if (frames >= 56) {
            EXPECT_TRUE(moved) << frames;
        } else if (frames <= 45) {
            EXPECT_FALSE(moved) << frames;
        }
    }
}

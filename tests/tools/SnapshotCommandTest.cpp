// vantile-cli snapshot on what the real game stored: a game quit in play is printed as the table
// would be rebuilt, a second run resumes and stores it again, and a record the game would refuse
// is reported as such.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/GameData.h"
#include "engine/prefs/Prefs.h"
#include "rules/Deal.h"
#include "rules/Snapshot.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Process.h"

using namespace vantile;

namespace {

using vt::test::RunResult;

RunResult Shell(const std::string& command) { return vt::test::RunShell(command); }

class SnapshotCommand : public ::testing::Test {
protected:
    // Another process uses the store file meanwhile: this one lets go of it and reads it again.
    RunResult Outside(const std::string& command) {
        testsupport::ForgetRecords();
        vt::Prefs::Close();
        RunResult r = Shell(command);
        vt::Prefs::Open(store.StorePath());
        return r;
    }
    RunResult Game(const std::string& args) {
        return Outside(std::string(VANTILE_GAME_PATH) + " --headless --data-dir " + store.Dir() + " " + args);
    }
    RunResult Snapshot() {
        return Outside(std::string(VANTILE_CLI_PATH) + " snapshot --data-dir " + store.Dir());
    }
    RunResult Cli(const std::string& args) { return Shell(std::string(VANTILE_CLI_PATH) + " " + args); }
    // Writes a game in progress straight into the store, as the table would.
    void Store(const rules::Position& table, std::vector<rules::StepAction> moves, int score) {
        testsupport::ForgetRecords();
        GameData& game = GameData::Instance();
        const rules::Snapshot s = rules::MakeSnapshot(table, std::move(moves));
        game.PokerCardOptionsLists = s.Lists;
        game.TempPokerCardList = rules::TempPokerCardListToString(s.TempCells);
        game.stepActions = s.StepActions;
        game.IsContinue = true;
        game.state = GameState::Playing;
        game.RandomNumber = 1;
        game.score = score;
        game.steps = static_cast<int>(s.StepActions.size());
        game.playTotalTime = 3725;
        ASSERT_TRUE(game.Save());
        testsupport::ForgetRecords();
    }

    testsupport::TempStore store;
};

TEST_F(SnapshotCommand, AGameQuitInPlayIsPrintedAndResumedAtTheNextStart) {
    const std::string none = "no game in progress is stored\n";
    // The table's start without a deal stores no game.
    ASSERT_EQ(Game("--frames 90").status, 0);
    RunResult r = Snapshot();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, none);

    // Six moves played through the pointer: two free cells, three cards up, one more cell.
    const std::string moves = "6a 6b 6h bh 6h 2d";
    ASSERT_EQ(Game("--deal 1 --moves \"" + moves + "\" --frames 500").status, 0);
    r = Snapshot();
    EXPECT_EQ(r.status, 0);
    // The table as replay prints the same moves, then the deal, the time and the records.
    const std::string table = Cli("replay 1 " + moves).out;
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(r.out.substr(0, table.size()), table);
    EXPECT_NE(table.find("free cells: 3D -- -- 9C\nfoundations: 2C AS -- --\n"
                         "state: Playing\nscore: 30\nsteps: 6\n"),
              std::string::npos)
        << table;
    EXPECT_NE(r.out.find("deal: 1\ntime: 00:0"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("undo records: 6\n5_12_1_False_-1  column 5 to free cell 0, 1 card\n"),
              std::string::npos)
        << r.out;
    // Started again without a deal: the game is resumed with its clock stopped, and stored
    // again as it was when this run quits.
    ASSERT_EQ(Game("--frames 120").status, 0);
    EXPECT_EQ(Snapshot().out, r.out);
}

TEST_F(SnapshotCommand, PlacesUndoRecordsAndRefusalsArePrinted) {
    rules::Position table = rules::DealPosition(1);
    const std::vector<rules::StepAction> moves = {{5, 12, 1}, {5, 13, 1}, {5, 8, 1},
                                                  {13, 8, 1}, {5, 9, 1},  {1, 15, 1}};
    for (const rules::StepAction& m : moves) ASSERT_TRUE(rules::MoveCards(table, m.From, m.To, m.CardCount));
    Store(table, moves, 30);
    RunResult r = Snapshot();
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("7H QC\n"), std::string::npos) << r.out;
    for (const char* line :
         {"free cells: 3D -- -- 9C\n", "foundations: 2C AS -- --\n", "score: 30\n", "steps: 6\n",
          "time: 01:02:05\n", "undo records: 6\n", "5_12_1_False_-1  column 5 to free cell 0, 1 card\n",
          "1_15_1_False_-1  column 1 to free cell 3, 1 card\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;

    // An undo record that cannot be taken back: the game would refuse it, and so does the tool.
    Store(table, {{3, 10, 1}}, 0);
    r = Snapshot();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.rfind("the stored game in progress is refused: undo record 0 (3_10_1_False_-1)", 0), 0u)
        << r.out;
    // The game agrees: it starts without a game and keeps the record for inspection.
    ASSERT_EQ(Game("--frames 90").status, 0);
    r = Snapshot();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "no game in progress is stored\n"
              "a refused game record is kept under \"GameData.corrupt\"\n");
}

}  // namespace

// The winnable mark and the winning-move hint through the real game: the mark turns red on a
// position the solver proves lost and green again after the undo, and the hint glides the first
// card of the solver's own line to where that line puts it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/CommonSetting.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/ImageCodec.h"
#include "rules/Collect.h"
#include "rules/Deal.h"
#include "rules/Solver.h"
#include "table/SolverWorker.h"
#include "tests/support/GameRun.h"

namespace {

using namespace vantile;

struct Box {
    float x = -1, y = -1, w = 0, h = 0;
};

// The node's screen box in a tree the game wrote; x is -1 when the node is not in it.
Box BoxIn(const std::string& treeFile, const std::string& path) {
    std::ifstream in(treeFile);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(path + "\t", 0) != 0) continue;
        std::istringstream numbers(line.substr(path.size() + 1));
        Box b;
        numbers >> b.x >> b.y >> b.w >> b.h;
        return b;
    }
    return {};
}

enum class Shade { Green, Red, Other };

// The colour at the middle of a box of a shot: the mark is green while the table can be won,
// red once it cannot.
Shade ShadeAt(const std::string& shot, const Box& box) {
    const auto bitmap = vt::ImageCodec::LoadFile(shot);
    if (!bitmap) return Shade::Other;
    const std::uint8_t* p =
        bitmap->At(static_cast<int>(box.x + box.w / 2), static_cast<int>(box.y + box.h / 2));
    if (p[1] > 180 && p[0] < 140 && p[2] < 150) return Shade::Green;
    if (p[0] > 200 && p[1] < 130 && p[2] < 130) return Shade::Red;
    return Shade::Other;
}

// The mark's states the game logged, in order.
std::vector<std::string> MarkStates(const std::string& out) {
    std::vector<std::string> states;
    std::istringstream in(out);
    const std::string mark = "winnable mark: ";
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(mark);
        if (at != std::string::npos)
            states.push_back(line.substr(at + mark.size(), line.find(',', at) - at - mark.size()));
    }
    return states;
}

class WinnableMarkRun : public testsupport::GameRun {
protected:
    WinnableMarkRun() {
        CommonSetting::Instance().WinnableMark = true;
        CommonSetting::Instance().WinningMoveHint = true;
        EXPECT_TRUE(CommonSetting::Instance().Save());
        EXPECT_TRUE(vt::Prefs::Instance().Save());
        testsupport::ForgetRecords();
    }
    std::string File(const std::string& name) const { return store.Dir() + "/" + name; }
};

// Deal 1 with three cards in free cells can be won; a fourth, the 8C, leaves it lost.
constexpr const char* kWinnable = "1a 1b 4c";
constexpr const char* kLosing = "7d";

TEST_F(WinnableMarkRun, TurnsToCannotWinOnALostTableAndBackAfterTheUndo) {
    const auto run = Play("wait 240\nmove " + std::string(kWinnable) + "\nwait 30\ntree " + File("t.txt") +
                              "\nshot " + File("winnable.png") + "\nmove " + kLosing + "\nwait 30\nshot " +
                              File("lost.png") + "\nkey u\nwait 30\nshot " + File("undone.png") + "\n",
                          "--deal 1");
    ASSERT_EQ(run.status, 0) << run.out;
    // One answer a move (the headless frames wait for it): the deal, the three cards in free
    // cells, the fourth, the undo.
    const std::vector<std::string> states = MarkStates(run.out);
    ASSERT_GE(states.size(), 3u) << run.out;
    EXPECT_EQ(std::vector<std::string>(states.end() - 3, states.end()),
              (std::vector<std::string>{"can win", "cannot win", "can win"}))
        << run.out;
    const Box mark = BoxIn(File("t.txt"), "UIParent/Top/BatteryBg/WinnableMark");
    ASSERT_GE(mark.x, 0) << "the mark is shown";
    EXPECT_EQ(ShadeAt(File("winnable.png"), mark), Shade::Green);
    EXPECT_EQ(ShadeAt(File("lost.png"), mark), Shade::Red);
    EXPECT_EQ(ShadeAt(File("undone.png"), mark), Shade::Green);
}

TEST_F(WinnableMarkRun, TheHintShowsTheFirstMoveOfTheSolversLine) {
    // The solver's line for the table the game has, with its own budget: the game's hint must
    // show its first move.
    rules::Position table = rules::DealPosition(1);
    const auto moves = rules::ParseNotationMoves(kWinnable);
    ASSERT_TRUE(moves);
    for (const auto& move : *moves) {
        ASSERT_TRUE(rules::ApplyNotationMove(table, move));
        while (auto step = rules::AutoCollectStep(table)) rules::ApplyCollectMove(table, *step);
    }
    rules::SolveOptions options;
    options.budget = SolverWorker::kBudget;
    const rules::SolveResult line = rules::Solve(table, options);
    ASSERT_EQ(line.verdict, rules::SolveVerdict::Solved);
    const auto hint = HintForMove(table, line.moves.front());
    ASSERT_TRUE(hint);
    // A card from a column, as the line starts here (6d: the 3D into the last free cell).
    ASSERT_TRUE(rules::IsColumnPlace(hint->From) && rules::IsTempCellPlace(hint->To))
        << line.moves.front().ToString();
    const rules::Card card = table.Columns[hint->From][hint->StartHint];
    const char* suits[] = {"Spade", "Heart", "Club", "Diamond"};
    const std::string ghost = "UIParent/Middle/CheckStorage/" +
                              std::string(suits[static_cast<int>(card.CardSuit)]) +
                              std::to_string(card.CardNumber);

    const auto run = Play("wait 240\nmove " + std::string(kWinnable) + "\nwait 30\nkey space\nwait 2\ntree " +
                              File("start.txt") + "\nwait 40\ntree " + File("end.txt") + "\n",
                          "--deal 1");
    ASSERT_EQ(run.status, 0) << run.out;
    const Box start = BoxIn(File("start.txt"), ghost);
    const Box end = BoxIn(File("end.txt"), ghost);
    const Box cell =
        BoxIn(File("end.txt"), "UIParent/Middle/TempBg" + std::to_string(hint->To - rules::kFirstTempCell));
    ASSERT_GE(start.x, 0) << "no ghost of " << ghost << "\n" << run.out;
    ASSERT_GE(end.x, 0) << ghost;
    ASSERT_GE(cell.x, 0);
    // It starts down in the column, over the card it copies, and ends on the free cell.
    EXPECT_GT(start.y, cell.y + cell.h) << "the ghost starts in the column";
    EXPECT_GT(std::abs(start.x - cell.x), cell.w) << "the column is not below the free cell";
    const float x = end.x + end.w / 2, y = end.y + end.h / 2;
    EXPECT_TRUE(x > cell.x && x < cell.x + cell.w && y > cell.y && y < cell.y + cell.h)
        << "the ghost ends at " << x << " " << y << ", off the free cell";
}

}  // namespace

// Whole games played through the pointer: a winning line of a deal, found by the tests' own
// solver, pressed, dragged and dropped move by move on the table in every layout; and the same
// through "vantile-cli replay", with its output, its refusals and its errors.
#include <gtest/gtest.h>

#include <ostream>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rules/Deal.h"
#include "table/MoveScript.h"
#include "tests/table/TableMovesSupport.h"
#include "tests/table/TableSolver.h"

using namespace vantile;

namespace {

std::string Line(const std::vector<rules::NotationMove>& moves) {
    std::string s;
    for (const auto& m : moves) s += (s.empty() ? "" : " ") + m.ToString();
    return s;
}

const std::vector<rules::NotationMove>& DealOneLine() {
    static const std::vector<rules::NotationMove> line = [] {
        auto found = testsupport::TableSolver().Solve(rules::DealPosition(1));
        EXPECT_TRUE(found.has_value()) << "no winning line of deal 1 found";
        return found.value_or(std::vector<rules::NotationMove>{});
    }();
    return line;
}

TEST(TableSolverTest, ItsLineWinsDealOneOnThePositionAlone) {
    const auto& line = DealOneLine();
    ASSERT_FALSE(line.empty());
    rules::Position table = rules::DealPosition(1);
    for (const auto& move : line)
        ASSERT_TRUE(testsupport::TableSolver::Apply(table, move)) << move.ToString();
    EXPECT_TRUE(rules::CheckIsWin(table)) << Line(line);
}

struct Layout {
    const char* name;
    int width, height;
    bool leftHand;
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

class TableReplayTest : public testsupport::MovesFixture, public ::testing::WithParamInterface<Layout> {
protected:
    TableReplayTest() : MovesFixture(GetParam().width, GetParam().height, GetParam().leftHand) {}
};

TEST_P(TableReplayTest, DealOneIsWonMoveByMoveThroughThePointer) {
    const auto& line = DealOneLine();
    ASSERT_FALSE(line.empty());
    table->StartChosenGame(1);
    auto* script = vt::Node::Create("MoveScript")->AddComponent<MoveScript>();
    script->Play(line, 1, false);
    const bool quickPlay = CommonSetting::Instance().QuickPlay;
    for (int i = 0; i < 60000 && !script->Finished(); ++i) Frame();
    ASSERT_TRUE(script->Finished());
    EXPECT_FALSE(script->Refused()) << script->Message();
    Rest();
    EXPECT_EQ(GameData::Instance().state, GameState::Win);
    for (const auto& foundation : table->CollectionCardsTotalList) EXPECT_EQ(foundation.size(), 13u);
    ExpectSettled();
    // Every move the table made is a record, one step each; the player's setting is back.
    EXPECT_EQ(static_cast<int>(table->Model().Records().size()), Steps());
    EXPECT_GE(Steps(), script->Played());
    EXPECT_EQ(CommonSetting::Instance().QuickPlay, quickPlay);
    EXPECT_GE(Score(), 520);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TableReplayTest,
                         ::testing::Values(Layout{"portrait", 720, 1280, false},
                                           Layout{"landscape", 1280, 720, false},
                                           Layout{"left_hand", 720, 1280, true},
                                           Layout{"left_hand_landscape", 1280, 720, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The same line played as a player with taps would: every move a tap sends where the line wants
// is a tap, the others are drags; the solved position finishes itself.
class TableTapPlayTest : public testsupport::MovesFixture, public ::testing::WithParamInterface<Layout> {
protected:
    TableTapPlayTest() : MovesFixture(GetParam().width, GetParam().height, GetParam().leftHand) {}
};

TEST_P(TableTapPlayTest, DealOneIsWonWithTapsAndDrags) {
    const auto& line = DealOneLine();
    ASSERT_FALSE(line.empty());
    table->StartChosenGame(1);
    for (int i = 0; i < 300 && GameData::Instance().state != GameState::Playing; ++i) Frame();
    int taps = 0, drags = 0;
    for (const rules::NotationMove& move : line) {
        Rest();
        if (table->GameOver || table->tagForCheckCollection) break;
        MoveScript::Gesture g;
        std::string why;
        ASSERT_TRUE(MoveScript::PlanGesture(*table, move, g, why)) << move.ToString() << ": " << why;
        // Where a tap would send the same cards.
        rules::Position lifted = table->Model().Position();
        std::vector<rules::Card> held;
        if (rules::IsColumnPlace(g.from)) {
            rules::Column& column = lifted.Columns[g.from];
            for (int i = column.size() - g.count; i < column.size(); ++i) held.push_back(column[i]);
            column.resize_down(column.size() - g.count);
        } else {
            held.push_back(g.head->Value());
            lifted.TempCells[g.from - 12] = rules::Card();
        }
        const size_t before = table->Model().Records().size();
        if (rules::TapMoveTarget(lifted, held, g.from).To == g.to) {
            TapCard(g.head);
            ++taps;
        } else {
            Drag(g.head, PlacePoint(g.to));
            ++drags;
        }
        ASSERT_EQ(table->Model().Records().size(), before + 1) << move.ToString();
        EXPECT_EQ(table->Model().Records().back().To, g.to) << move.ToString();
    }
    Seconds(8);
    EXPECT_TRUE(table->GameOver);
    for (const auto& foundation : table->CollectionCardsTotalList) EXPECT_EQ(foundation.size(), 13u);
    EXPECT_GT(taps, 40);
    EXPECT_GT(drags, 5);
    ExpectSettled();
}

INSTANTIATE_TEST_SUITE_P(Layouts, TableTapPlayTest,
                         ::testing::Values(Layout{"portrait", 720, 1280, false},
                                           Layout{"left_hand_landscape", 1280, 720, true},
                                           // A play area drawn larger than its design units.
                                           Layout{"tablet", 1536, 2048, false},
                                           Layout{"left_hand_tablet_landscape", 2048, 1536, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- The command ------------------------------------------------------------------------------

struct CliRun {
    int status = -1;
    std::string out, err;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

CliRun Replay(const std::string& args) {
    auto dir = std::filesystem::temp_directory_path() / ("vantile-replay-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string command = std::string("'") + VANTILE_CLI_PATH + "' replay " + args + " >'" +
                                (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    CliRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(dir / "out");
    run.err = ReadFile(dir / "err");
    std::filesystem::remove_all(dir);
    return run;
}

TEST(ReplayCommandTest, AWinningLinePrintsTheWonTable) {
    const auto& line = DealOneLine();
    ASSERT_FALSE(line.empty());
    const CliRun run = Replay("1 " + Line(line));
    ASSERT_EQ(run.status, 0) << run.err;
    // Eight empty columns, empty cells, four kings up.
    EXPECT_EQ(run.out.substr(0, 8), std::string(8, '\n'));
    EXPECT_NE(run.out.find("free cells: -- -- -- --\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("foundations: K"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("state: Win\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("steps: "), std::string::npos);
    // Mirrored in landscape, and with safe cards going up by themselves (the line's own moves
    // of those cards are then refused: they are up already).
    EXPECT_EQ(Replay("1 --landscape --left-hand " + Line(line)).status, 0);
    const CliRun quick = Replay("1 --quickplay " + Line(line));
    EXPECT_NE(quick.out.find("foundations:"), std::string::npos);
    // A move after the win is refused like any other.
    const CliRun after = Replay("1 " + Line(line) + " 1a");
    EXPECT_EQ(after.status, 1);
    EXPECT_NE(after.err.find("move " + std::to_string(line.size() + 1) + " \"1a\" refused: the game is won"),
              std::string::npos)
        << after.err;
    EXPECT_NE(after.out.find("state: Win\n"), std::string::npos) << after.out;
}

// The line as solvers write it: a single card into an empty column without "v1". Some of those
// moves could take a longer run there, which they must not.
TEST(ReplayCommandTest, ALineWrittenAsSolversWriteItWins) {
    std::vector<rules::NotationMove> usual = DealOneLine();
    ASSERT_FALSE(usual.empty());
    rules::Position table = rules::DealPosition(1);
    int readingsDiffer = 0;
    for (rules::NotationMove& move : usual) {
        if (move.Count == 1 && rules::IsColumnPlace(move.To) && table.Columns[move.To].empty()) {
            move.Count = 0;
            // Would the empty column take more than one card of this run?
            const rules::Column& column = table.Columns[move.From];
            const int start = rules::MovableRunStart(column, rules::MaxMoveNumber(table));
            for (int len = column.size() - start; len > 1; --len) {
                rules::Position lifted = table;
                lifted.Columns[move.From].resize_down(column.size() - len);
                if (rules::MaxNumberToEmpty(lifted) >= len) {
                    ++readingsDiffer;
                    break;
                }
            }
        }
        ASSERT_TRUE(testsupport::TableSolver::Apply(table, move)) << move.ToString();
    }
    ASSERT_GT(readingsDiffer, 0) << Line(usual);
    const CliRun run = Replay("1 " + Line(usual));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("state: Win\n"), std::string::npos) << run.out;
}

TEST(ReplayCommandTest, PrintsTheTableAfterTheMovesAndStopsAtARefusal) {
    // Deal 1: the 6 of spades to a free cell, the ace of hearts up; the 4 of clubs fits nowhere.
    CliRun run = Replay("1 1a");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string deal(rules::kDealTextSize, '\0');
    rules::WriteDealText(1, deal.data());
    const std::string firstLine = deal.substr(0, deal.find('\n'));
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), firstLine.substr(0, firstLine.size() - 3));
    EXPECT_NE(run.out.find("free cells: 6S -- -- --\nfoundations: -- -- -- --\nstate: Playing\n"
                           "score: 0\nsteps: 1\n"),
              std::string::npos)
        << run.out;

    run = Replay("1 1a 12");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("move 2 \"12\" refused"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("steps: 1\n"), std::string::npos) << run.out;

    run = Replay("1 9h");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("\"9h\""), std::string::npos) << run.err;
    EXPECT_EQ(Replay("x 1a").status, 2);
}

// The game itself with --moves: the moves are played on the deal and the game goes on from
// there; a refused move is reported and ends the run.
TEST(GameMovesOptionTest, PlaysTheMovesOnTheDealAndTellsOfARefusal) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("vantile-moves-test-" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(dir);
    auto run = [&](const std::string& args) {
        const std::string command = std::string("'") + VANTILE_GAME_PATH + "' --headless --data-dir '" + dir +
                                    "' " + args + " >'" + dir + "/log' 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(run("--frames 400 --deal 1 --moves '1a 1h 2b'"), 3);
    EXPECT_NE(ReadFile(dir + "/log").find("move 2 \"1h\" refused"), std::string::npos)
        << ReadFile(dir + "/log");
    const std::string records =
        std::string("'") + VANTILE_CLI_PATH + "' records --data-dir '" + dir + "' >'" + dir + "/records'";
    ASSERT_EQ(std::system(records.c_str()), 0);
    EXPECT_NE(ReadFile(dir + "/records").find("<steps>1</steps>"), std::string::npos);
    // Moves need the deal they are played on, and must be moves.
    EXPECT_EQ(run("--moves 1a"), 2);
    EXPECT_EQ(run("--deal 1 --moves 1z"), 2);
    std::filesystem::remove_all(dir);
}

}  // namespace

// The table model alone, without any view: its moves checked by the rules, the records, the tally
// and the signals; undo back to the deal; a win and a dead end.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "rules/Deal.h"
#include "table/CollectionLoops.h"
#include "table/TableModel.h"
#include "tests/rules/RulesTestUtil.h"

using namespace vantile;
using rules::MakeTable;

namespace {

// Every signal the model raises, as one line each.
struct Heard {
    std::vector<std::string> lines;
    explicit Heard(TableModel& model) {
        model.Moved.Add([this](const rules::StepAction& a) { lines.push_back("moved " + a.ToString()); });
        model.Collected.Add(
            [this](const rules::StepAction& a) { lines.push_back("collected " + a.ToString()); });
        model.Undone.Add([this](const rules::StepAction& a, bool done) {
            lines.push_back(std::string(done ? "undone " : "dropped ") + a.ToString());
        });
        model.Won.Add([this] { lines.push_back("won"); });
        model.DeadEnd.Add([this] { lines.push_back("dead end"); });
        model.Dealt.Add([this] { lines.push_back("dealt"); });
    }
};

struct MoveCase {
    const char* name;
    int from, to, count;
    bool allowed;
};

TEST(TableModel, MovesAreCheckedByTheRulesAndRefusedOnesChangeNothing) {
    // Column 0 ends in a run of three (9C 8H 7S), column 1 in a ten of hearts, column 2 holds a
    // king, column 3 is empty; the free cells hold the ace of spades and the 6 of hearts, one
    // cell is empty; the foundations are empty but one, which holds the clubs up to the 2.
    const rules::Position start =
        MakeTable({"KD 9C 8H 7S", "5D TH", "KS", "", "QS JH", "4C", "3C", "TD 9S"}, "AS 6H - -", "2C - - -");
    // clang-format off
    const MoveCase cases[] = {
        {"a run onto a column that takes its head", 0, 1, 3, true},
        {"part of a run", 0, 7, 1, false},  // the 7 of spades on the 9 of spades
        {"the run's last two onto nothing that fits", 0, 2, 2, false},
        {"a run into an empty column within the limit", 0, 3, 3, true},
        {"a run of two into an empty column", 4, 3, 2, true},
        {"a lone king into an empty column", 2, 3, 1, true},
        {"a card onto the foundation that takes it", 6, 8, 1, true},
        {"a card onto a foundation of another suit", 5, 8, 1, false},
        {"an ace into an empty foundation", 12, 9, 1, true},
        {"a card into an empty free cell", 2, 14, 1, true},
        {"a card into a full free cell", 2, 12, 1, false},
        {"a free card onto a column that takes it", 13, 7, 1, false},  // 6H on 9S
        {"two cards out of a free cell", 12, 3, 2, false},
        {"a foundation's top down onto a column", 8, 1, 1, false},  // 2C on TH
        {"a place onto itself", 1, 1, 1, false},
        {"no card", 3, 1, 1, false},
        {"too many cards", 7, 1, 3, false},
        {"outside the table", 0, 16, 1, false},
    };
    // clang-format on
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        TableModel model;
        model.Restore(start, {}, 0, 0, 0);
        Heard heard(model);
        EXPECT_EQ(model.CanApply(c.from, c.to, c.count), c.allowed);
        EXPECT_EQ(model.Apply(c.from, c.to, c.count), c.allowed);
        if (!c.allowed) {
            EXPECT_EQ(model.Position(), start);
            EXPECT_TRUE(model.Records().empty());
            EXPECT_EQ(model.Steps(), 0);
            EXPECT_TRUE(heard.lines.empty());
            continue;
        }
        rules::Position expected = start;
        ASSERT_TRUE(rules::MoveCards(expected, c.from, c.to, c.count));
        EXPECT_EQ(model.Position(), expected);
        const rules::StepAction record{c.from, c.to, c.count, false, -1};
        EXPECT_EQ(model.Records(), std::vector<rules::StepAction>{record});
        EXPECT_EQ(model.Steps(), 1);
        EXPECT_EQ(model.Score(), rules::MoveScore(c.from, c.to));
        ASSERT_FALSE(heard.lines.empty());
        EXPECT_EQ(heard.lines[0], "moved " + record.ToString());
    }
}

TEST(TableModel, TheLimitsOfARunFollowTheEmptyPlaces) {
    // No free cell empty and one empty column: two cards onto a built column, one into the empty one.
    const rules::Position full =
        MakeTable({"KD 9C 8H 7S", "TH", "KS", "", "QS", "4C", "3C", "TD"}, "AS 6H 5H 4H", "");
    TableModel model;
    model.Restore(full, {}, 0, 0, 0);
    EXPECT_FALSE(model.CanApply(0, 1, 3));
    EXPECT_FALSE(model.CanApply(0, 3, 2));
    EXPECT_TRUE(model.CanApply(0, 3, 1));
    // The column a run leaves whole counts as empty for it.
    const rules::Position lone =
        MakeTable({"9C 8H", "", "KS", "QS", "4C", "3C", "TD", "JD"}, "AS 6H 5H 4H", "");
    model.Restore(lone, {}, 0, 0, 0);
    EXPECT_TRUE(model.CanApply(0, 1, 2));
    EXPECT_EQ(model.Lifted(0, 2).EmptyColumns(), 2);
}

TEST(TableModel, UndoTakesADealBackToItsStartWithEveryPointAndStep) {
    TableModel model;
    Heard heard(model);
    model.Deal(1);
    const rules::Position dealt = rules::DealPosition(1);
    ASSERT_EQ(model.Position(), dealt);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"dealt"});
    // Deal 1's opening: two cards into free cells, two aces up, a card from a cell up.
    ASSERT_TRUE(model.Apply(5, 12, 1));
    ASSERT_TRUE(model.Apply(5, 13, 1));
    ASSERT_TRUE(model.Apply(5, 8, 1));
    ASSERT_TRUE(model.Apply(5, 9, 1));
    ASSERT_TRUE(model.Apply(13, 8, 1));
    // The ace of diamonds by magic, out of the middle of its column.
    ASSERT_TRUE(model.Collect(*rules::ParseShortName("AD")));
    EXPECT_EQ(model.Score(), 40);
    EXPECT_EQ(model.Steps(), 6);
    EXPECT_TRUE(model.Records().back().UseMagic);

    heard.lines.clear();
    model.UndoAll();
    EXPECT_EQ(model.Position(), dealt);
    EXPECT_TRUE(model.Records().empty());
    // Each undo gives back what its move scored and costs 5 points and a step of its own.
    EXPECT_EQ(model.Score(), -30);
    EXPECT_EQ(model.Steps(), 12);
    ASSERT_EQ(heard.lines.size(), 6u);
    EXPECT_EQ(heard.lines.front(), "undone 4_10_1_True_1");
    EXPECT_EQ(heard.lines.back(), "undone 5_12_1_False_-1");
    EXPECT_FALSE(model.Undo());
}

TEST(TableModel, ARecordThatDoesNotFitTheTableIsDroppedAndCostsTheUndo) {
    TableModel model;
    model.Deal(1);
    model.SetRecords({{0, 9, 1, false, -1}});
    Heard heard(model);
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(model.Position(), rules::DealPosition(1));
    EXPECT_EQ(model.Score(), rules::kUndoScore);
    EXPECT_EQ(model.Steps(), rules::kUndoSteps);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"dropped 0_9_1_False_-1"});
}

TEST(TableModel, TheLastCardUpWinsAndEndsPlay) {
    // Every card up but the king of diamonds, lying in a free cell.
    TableModel model;
    model.Restore(MakeTable({}, "KD - - -", "KC KH KS QD"), {}, 100, 80, 60);
    Heard heard(model);
    ASSERT_TRUE(model.Playing());
    ASSERT_TRUE(model.Apply(12, 11, 1));
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"moved 12_11_1_False_-1", "won"}));
    EXPECT_EQ(model.Phase(), TablePhase::Won);
    EXPECT_EQ(model.Score(), 110);
    // A won deal takes no more moves and no undo.
    EXPECT_FALSE(model.Undo());
    EXPECT_FALSE(model.CanApply(11, 12, 1));
    // A stored won deal comes back won.
    model.Restore(model.Position(), {}, 0, 0, 0);
    EXPECT_EQ(model.Phase(), TablePhase::Won);
}

TEST(TableModel, AMoveThatLeavesNoMoveIsADeadEnd) {
    // Four free cells full of cards nothing takes, and a move that fills the last empty column.
    const rules::Position table = MakeTable(
        {"KD QC", "KS 9H", "KH 2S", "KC 7D", "QD 4S", "QH 5C", "QS 8D", ""}, "TH TD 3S 3C", "AH AD - -");
    TableModel model;
    model.Restore(table, {}, 0, 0, 0);
    Heard heard(model);
    ASSERT_TRUE(model.Apply(4, 7, 1));
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"moved 4_7_1_False_-1", "dead end"}));
    EXPECT_TRUE(model.Playing());
    // Undo still takes it back.
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(model.Position(), table);
}

TEST(TableModel, TheClockCountsWholeSecondsAndTheTallyIsSignalled) {
    TableModel model;
    model.Deal(7);
    int changes = 0;
    model.TallyChanged.Add([&] { ++changes; });
    model.Tick(0.6f);
    EXPECT_EQ(model.Seconds(), 0);
    model.Tick(0.6f);
    EXPECT_EQ(model.Seconds(), 1);
    EXPECT_EQ(changes, 1);
    model.SetTally(std::numeric_limits<int>::max(), 0, 0);
    model.AddScore(10);
    EXPECT_EQ(model.Score(), std::numeric_limits<int>::max());
    model.Clear();
    EXPECT_EQ(model.Phase(), TablePhase::Empty);
    EXPECT_FALSE(model.Apply(0, 12, 1));
}

// The collection loops run on a model and a table of three services, no view: collect-all
// takes every card that fits, the safe loop only those no column needs.
struct LoopTable : CollectionTable {
    explicit LoopTable(TableModel& m) : model(m) {}
    void SendUp(const rules::CollectMove& step) override { model.Apply(step.From, step.To, 1); }
    void ShowCollectMask(bool shown) override { masked = shown; }
    void CollectedOne() override { ++wentUp; }
    TableModel& model;
    bool masked = false;
    int wentUp = 0;
};

TEST(TableModel, TheCollectionLoopsSendCardsUpOnTheModelAlone) {
    // The 2 of clubs, the ace and 2 of hearts and the diamonds in the cells are safe; the 3 of
    // hearts is not while the spades are down, so only collect-all takes it.
    const rules::Position table = MakeTable({"KD 3H", "QS 2H", "JD 2C", "9S AH"}, "AD 2D - -", "AC - - -");
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "collect-all" : "safe");
        TableModel model;
        model.Restore(table, {}, 0, 0, 0);
        LoopTable services(model);
        CollectionState state;
        CollectAllLoop collectAll(model, state, services);
        SafeCollectLoop safe(model, state, services);
        (all ? state.tagForCheckCollection : state.tagForAutoCollection) = true;
        for (int frame = 0; frame < 120; ++frame) {
            collectAll.Step(1 / 60.f);
            safe.Step(1 / 60.f, true);
        }
        EXPECT_FALSE(state.tagForCheckCollection || state.tagForAutoCollection);
        EXPECT_FALSE(services.masked);
        const rules::Position& now = model.Position();
        EXPECT_EQ(services.wentUp, all ? 6 : 5);
        EXPECT_EQ(static_cast<int>(model.Records().size()), services.wentUp);
        EXPECT_EQ(now.Columns[0].size(), all ? 1 : 2);
        EXPECT_EQ(now.Foundations[1], *rules::ParseShortName(all ? "3H" : "2H"));
        EXPECT_EQ(now.Foundations[2], *rules::ParseShortName("2D"));
    }
}

}  // namespace

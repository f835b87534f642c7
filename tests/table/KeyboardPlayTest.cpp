// Keyboard play: the keys name the places as they stand on screen, and a line of keys leaves the
// table the same line of moves leaves through the pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "rules/Notation.h"
#include "table/KeyboardPlay.h"
#include "tests/support/GameRun.h"
#include "tests/table/TableTestSupport.h"

using namespace vantile;

namespace {

class KeysRightHand : public testsupport::TableFixture {};
class KeysLeftHand : public testsupport::TableFixture {
protected:
    KeysLeftHand() : TableFixture(720, 1280, true, true, true) {}
};
class KeysLandscape : public testsupport::TableFixture {
protected:
    KeysLandscape() : TableFixture(1280, 720) {}
};

float CellX(const NewGamePage& t, int place) {
    return t.View().cardTempbgground[place - rules::kFirstTempCell]->LocalPosition().x;
}

TEST_F(KeysRightHand, ColumnsCellsAndFoundationsByTheirKeys) {
    SettleStart();
    EXPECT_EQ(KeyboardPlay::PlaceForKey(*table, U'1'), 0);
    EXPECT_EQ(KeyboardPlay::PlaceForKey(*table, U'8'), 7);
    EXPECT_EQ(KeyboardPlay::PlaceForKey(*table, U'a'), rules::TempCellPlace(0));
    EXPECT_EQ(KeyboardPlay::PlaceForKey(*table, U'd'), rules::TempCellPlace(3));
    EXPECT_EQ(KeyboardPlay::PlaceForKey(*table, U'h'), rules::kAnyFoundation);
    EXPECT_EQ(KeyboardPlay::PlaceForKey(*table, U'9'), rules::kNoPlace);
    EXPECT_EQ(KeyboardPlay::PlaceForKey(*table, U'e'), rules::kNoPlace);
}

TEST_F(KeysLeftHand, TheCellsCountFromTheLeftOfTheMirroredRow) {
    SettleStart();
    // The mirrored row puts the free cells on the right with the fourth leftmost.
    for (char32_t k = U'a'; k < U'd'; ++k)
        EXPECT_LT(CellX(*table, KeyboardPlay::PlaceForKey(*table, k)),
                  CellX(*table, KeyboardPlay::PlaceForKey(*table, k + 1)));
    EXPECT_EQ(KeyboardPlay::PlaceForKey(*table, U'a'), rules::TempCellPlace(3));
}

TEST_F(KeysLandscape, StackedCellsCountFromTheTop) {
    SettleStart();
    auto y = [&](char32_t k) {
        return table->View()
            .cardTempbgground[KeyboardPlay::PlaceForKey(*table, k) - rules::kFirstTempCell]
            ->LocalPosition()
            .y;
    };
    EXPECT_GT(y(U'a'), y(U'b'));
    EXPECT_GT(y(U'b'), y(U'c'));
    EXPECT_GT(y(U'c'), y(U'd'));
}

class KeyboardRun : public testsupport::GameRun {
protected:
    // The stored table after the lines on deal 1, without its clock.
    std::string TableAfter(const std::string& lines) {
        const auto run = Play("wait 240\n" + lines + "wait 60\n", "--deal 1");
        EXPECT_EQ(run.status, 0) << run.out;
        const auto shown = Cli("snapshot");
        std::istringstream in(shown.out);
        std::string line, out;
        while (std::getline(in, line))
            if (line.rfind("time:", 0) != 0) out += line + "\n";
        return out;
    }
    static std::string Keys(const std::string& names) {
        std::istringstream in(names);
        std::string k, out;
        while (in >> k) out += "key " + k + "\nwait 20\n";
        return out;
    }
};

TEST_F(KeyboardRun, KeysLeaveTheTableTheirMovesLeave) {
    struct Case {
        const char* keys;
        const char* moves;  // the same play through the pointer ("" for the table as dealt)
    };
    const Case cases[] = {
        {"1 a", "move 1a\n"},
        // The second drop of the line goes through the free cells' order on screen.
        {"6 a 6 b 5 b 5 2", "move 6a\nmove 6b\nmove 5b\nmove 52\n"},
        // Illegal: 6S does not go on 9C; the run goes back and nothing is recorded.
        {"1 2", ""},
        // Held, then put back with Escape, then played: the hold is over.
        {"1 escape", ""},
        {"1 escape 1 a", "move 1a\n"},
        // The held place's key again lets the last card go back.
        {"1 1", ""},
        // Undo by u and by Ctrl+Z.
        {"1 a u", "move 1a\ntap UIParent/Bottom/btnPopStep\n"},
        {"1 a 6 b ctrl+z", "move 1a\nmove 6b\ntap UIParent/Bottom/btnPopStep\n"},
        // A key of no place is ignored between a lift and a drop.
        {"1 x a", "move 1a\n"},
    };
    const std::string dealt = TableAfter("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::string byKeys = TableAfter(Keys(c.keys));
        const std::string byPointer = *c.moves ? TableAfter(c.moves) : dealt;
        EXPECT_EQ(byKeys, byPointer);
    }
}

TEST_F(KeyboardRun, TabAndEnterWalkAndPressTheNewGameMenu) {
    // n opens the menu; Tab walks close, random, restart, choose; Enter presses "Choose a Deal".
    const auto chosen = Play(
        "wait 240\nkey n\nwait 30\nexpect NewGamePanel/Menu/btnChoose\nkey tab 4\nkey enter\nwait 40\n"
        "expect NumberPanel/Panel\nexpect-not NewGamePanel/Menu\n",
        "--deal 1");
    EXPECT_EQ(chosen.status, 0) << chosen.out;
    // The first Tab marks the close button. Keys of play do nothing while the menu is open.
    const auto closed = Play(
        "wait 240\nkey n\nwait 30\nkey 1\nkey a\nkey tab\nkey enter\nwait 40\n"
        "expect-not NewGamePanel/Menu\n",
        "--deal 1");
    EXPECT_EQ(closed.status, 0) << closed.out;
    EXPECT_TRUE(Has(Cli("snapshot").out, "steps: 0")) << Cli("snapshot").out;
}

TEST_F(KeyboardRun, DealOneIsWonWithTheKeyboardAlone) {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "WinDealOneByKeys.txt");
    std::ostringstream script;
    script << in.rdbuf() << "wait 60\n";
    ASSERT_NE(script.str().find("key 6\nkey a"), std::string::npos);
    EXPECT_EQ(script.str().find("move "), std::string::npos);
    const auto run = Play(script.str(), "--deal 1");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(Has(Cli("stats").out, "Games Won: 1 (100%)"));
}

}  // namespace

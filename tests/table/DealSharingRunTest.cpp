// Copy deal and paste deal through the real game: the line a played game copies, pasted into a
// fresh run, gives the same table; the new-game menu's buttons copy and paste as the keys do;
// each tells what it did on the table, lines that are not one, or whose moves the table refuses,
// with their reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/GameRun.h"

namespace {

class DealSharingRun : public vantile::testsupport::GameRun {
protected:
    // The stored table and its history; the clock, score and steps are the run's own (the line
    // holds the moves, not the undos that led to them).
    std::string TableNow() {
        std::istringstream in(Cli("snapshot").out);
        std::string line, out;
        while (std::getline(in, line))
            if (line.rfind("time:", 0) != 0 && line.rfind("score:", 0) != 0 && line.rfind("steps:", 0) != 0)
                out += line + "\n";
        return out;
    }
    // The words of the message over the table, as the script's tree line wrote them.
    std::string ToastWords() {
        std::ifstream in(store.Dir() + "/tree.txt");
        const std::string mark = "UIParent/ShareToast/Text\t";
        for (std::string line; std::getline(in, line);)
            if (line.rfind(mark, 0) == 0) return line.substr(line.rfind('\t') + 1);
        return {};
    }
    std::string TreeLine() const { return "tree " + store.Dir() + "/tree.txt\n"; }
    static std::string CopiedLine(const std::string& out) {
        const std::string mark = "copy deal: ";
        const size_t at = out.find(mark);
        if (at == std::string::npos) return {};
        return out.substr(at + mark.size(), out.find('\n', at) - at - mark.size());
    }
};

TEST_F(DealSharingRun, ACopiedGamePastedIntoAFreshRunGivesTheSameTable) {
    // Played by keys with the table's own collections and an undo on the way.
    const auto played = Play(
        "wait 240\nkey 6\nkey a\nwait 30\nkey 6\nkey b\nwait 30\nkey 5\nkey b\nwait 30\nkey 5\nkey 2\n"
        "wait 30\nkey 8\nkey c\nwait 30\nkey 8\nkey d\nwait 30\nkey u\nwait 30\nkey ctrl+c\nwait 5\n",
        "--deal 1");
    ASSERT_EQ(played.status, 0) << played.out;
    const std::string line = CopiedLine(played.out);
    EXPECT_EQ(line, "1 6a 6b 6h 6h bh 5b 52 8c");
    const std::string table = TableNow();

    std::filesystem::remove_all(store.Dir());
    std::filesystem::create_directories(store.Dir());
    const auto pasted = Play("wait 240\nclipboard " + line + "\nkey ctrl+v\nwait 400\n", "--deal 7");
    ASSERT_EQ(pasted.status, 0) << pasted.out;
    EXPECT_TRUE(Has(pasted.out, "paste deal: 8 moves played")) << pasted.out;
    EXPECT_EQ(TableNow(), table);
    // The maintainers' tool reads the same line.
    const auto replayed =
        vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " replay '" + line + "'", vt::test::Errors::Merge);
    EXPECT_EQ(replayed.status, 0) << replayed.out;
    EXPECT_TRUE(Has(table, replayed.out.substr(0, replayed.out.find("state:")))) << replayed.out;
    EXPECT_TRUE(Has(table, "free cells: 3D 6C TC --")) << table;
}

TEST_F(DealSharingRun, BadLinesAreRefusedWithTheirReason) {
    struct Case {
        const char* line;
        const char* reason;  // logged
        const char* shown;   // on the table
        int frames = 30;     // until it shows
    };
    const Case cases[] = {
        {"hello 6a", "paste deal: not a deal line: \"hello\" is not a deal number",
         "\u201chello\u201d is not a deal number"},
        {"1 6a 9z", "paste deal: not a deal line: move \"9z\"", "\u201c9z\u201d is not a move"},
        {",", "paste deal: not a deal line: the line is empty", "The clipboard holds no deal"},
        // It parses, but 6S does not go on 9C: the play stops there, the moves before it stand.
        {"1 6a 12", "paste deal: move 2 \"12\" refused",
         "Move 2 \u201c12\u201d cannot be played; the game stops before it", 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto run = Play(std::string("wait 240\nclipboard ") + c.line + "\nkey ctrl+v\nwait " +
                                  std::to_string(c.frames) + "\nexpect UIParent/ShareToast\n" + TreeLine(),
                              "--deal 1");
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_TRUE(Has(run.out, c.reason)) << run.out;
        EXPECT_EQ(ToastWords(), c.shown);
    }
}

TEST_F(DealSharingRun, TheMenuButtonsCopyAndPasteAndSaySo) {
    // Copied from the menu after two moves, the table says so and goes on by itself; a random
    // deal, and the menu's paste brings the copied game back from the clipboard.
    const std::string menu = "tap UIParent/Bottom/btnStartGame\nwait 40\n";
    const auto copied = Play("wait 240\nkey 6\nkey a\nwait 30\nkey 6\nkey b\nwait 30\n" + menu +
                                 "tap NewGamePanel/Menu/btnCopyDeal\nwait 30\nexpect UIParent/ShareToast\n"
                                 "expect-not NewGamePanel/Menu\n" +
                                 TreeLine() + "wait 200\nexpect-not UIParent/ShareToast\n" + menu +
                                 "tap NewGamePanel/Menu/btnRandom\nwait 240\n" + menu +
                                 "tap NewGamePanel/Menu/btnPasteDeal\nwait 300\n",
                             "--deal 1");
    ASSERT_EQ(copied.status, 0) << copied.out;
    // The table's own collections that followed are moves of the line.
    const std::string line = CopiedLine(copied.out);
    EXPECT_EQ(line, "1 6a 6b 6h 6h bh");
    EXPECT_EQ(ToastWords(), "Deal copied");
    EXPECT_TRUE(Has(copied.out, "paste deal: 5 moves played")) << copied.out;
    const std::string table = TableNow();

    // Pasted from the menu in a fresh run on another deal: the same table, and the deal named.
    std::filesystem::remove_all(store.Dir());
    std::filesystem::create_directories(store.Dir());
    const auto pasted = Play("wait 240\nclipboard " + line +
                                 "\ntap UIParent/Bottom/btnStartGame\nwait 40\n"
                                 "tap NewGamePanel/Menu/btnPasteDeal\nwait 30\n" +
                                 TreeLine() + "wait 200\n",
                             "--deal 7");
    ASSERT_EQ(pasted.status, 0) << pasted.out;
    EXPECT_EQ(ToastWords(), "Deal #1 pasted");
    EXPECT_EQ(TableNow(), table);

    // A bad line pasted from the menu, in German: refused with its reason in the player's words.
    const auto refused = Play(
        "wait 240\nclipboard 1 6a 9z\ntap UIParent/Bottom/btnStartGame\nwait 40\n"
        "tap NewGamePanel/Menu/btnPasteDeal\nwait 30\n" +
            TreeLine(),
        "--deal 1 --lang German");
    ASSERT_EQ(refused.status, 0) << refused.out;
    EXPECT_EQ(ToastWords(), "\u201e9z\u201c ist kein Zug");
}

}  // namespace

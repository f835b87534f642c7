// The testers' tools through the real binary: the page reached by taps alone from a fresh start
// (numbers set, a magic charge bought, a win forced and booked once, a dead end, all data
// cleared), nothing of it without --debug, and the run's language picked by --lang.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/GameRun.h"

using namespace vantile;

namespace {

using vt::test::RunResult;

class DebugRun : public testsupport::GameRun {
protected:
    std::string Tree() const { return store.Dir() + "/tree.txt"; }
    std::string ReadTree() const {
        std::ifstream in(Tree());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// A typed number into one of the page's fields and its Set button.
std::string SetNumber(const std::string& row, const std::string& value) {
    const std::string base = "DebugPanel/Panel/List/Content/" + row;
    return "tap " + base + "/Field\nkey backspace 10\ntype " + value + "\ntap " + base + "/btnSet\n";
}

const char* kOpenPage = "tap DebugTools/btnDebug\nwait 30\nexpect DebugPanel/Panel\n";
const char* kClosePage = "tap DebugPanel/Panel/btnClose\nwait 30\n";

TEST_F(DebugRun, ATesterReachesTheMagicTheShopAWinAndAFirstLaunchByTaps) {
    std::string script = "wait 240\n";
    script += kOpenPage;
    script += SetNumber("Coins", "800") + SetNumber("Magic", "0") + SetNumber("Games", "3");
    script += kClosePage;
    // The third game's magic introduction comes with the next deal.
    script += "tap UIParent/Bottom/btnStartGame\nwait 30\ntap NewGamePanel/Menu/btnRandom\nwait 300\n";
    script += "expect UnlockMagicPanel/Panel\ntap UnlockMagicPanel/Panel/btnClose\nwait 60\n";
    script += kOpenPage;
    script += SetNumber("Magic", "0");
    script += kClosePage;
    // No charge left: the magic button opens the shop, where 800 coins buy one.
    script += "tap UIParent/Bottom/btnMagic\nwait 60\ntap BuyMagicPanel/Panel/Offer1/btnBuy\nwait 120\n";
    script += "expect-not BuyMagicPanel/Panel\n";
    script += kOpenPage;
    script += "tap DebugPanel/Panel/List/Content/Deal/btnWin\nwait 900\nexpect UIParent/WinPanel/Panel\n";
    const RunResult won = Play(script, "--debug");
    ASSERT_EQ(won.status, 0) << won.out;
    const RunResult wallet = Cli("wallet");
    // 800 set, 800 spent on the charge, the win's 100 paid once.
    EXPECT_TRUE(Has(wallet.out, "coins: 100\n")) << wallet.out;
    EXPECT_TRUE(Has(wallet.out, "magic charges: 1\n")) << wallet.out;
    EXPECT_TRUE(Has(wallet.out, "magic introduction: shown")) << wallet.out;
    EXPECT_TRUE(Has(Cli("stats").out, "Games Won: 1 (100%)")) << Cli("stats").out;
    EXPECT_TRUE(Has(Cli("mission").out, "wins counted: 1\n")) << Cli("mission").out;
    // A --debug run only logs its events: the win's level event is in the log, no event file.
    EXPECT_TRUE(Has(won.out, "## analytics \"Lv_end_")) << won.out;
    EXPECT_FALSE(std::filesystem::exists(store.Dir() + "/analytics.jsonl"));

    // Cleared after the question: the stores go and the table starts again as at a first launch.
    std::string clear = "wait 240\n";
    clear += kOpenPage;
    clear += "tap DebugPanel/Panel/List/Content/Clear/btnClear\nwait 10\nexpect DebugPanel/Confirm/Box\n";
    clear += "tap DebugPanel/Confirm/Box/btnNo\nwait 10\nexpect-not DebugPanel/Confirm/Box\n";
    clear += "tap DebugPanel/Panel/List/Content/Clear/btnClear\nwait 10\ntap DebugPanel/Confirm/Box/btnYes\n";
    clear += "wait 300\nexpect UIParent/Bottom/btnStartGame\nexpect-not UIParent/Bottom/btnMagic\n";
    const RunResult cleared = Play(clear, "--debug");
    ASSERT_EQ(cleared.status, 0) << cleared.out;
    const RunResult after = Cli("wallet");
    EXPECT_TRUE(Has(after.out, "coins: 0\n")) << after.out;
    EXPECT_TRUE(Has(after.out, "magic introduction: not yet shown")) << after.out;
    EXPECT_TRUE(Has(Cli("stats").out, "Games Won: 0")) << Cli("stats").out;
    EXPECT_TRUE(Has(Cli("mission").out, "wins counted: 0\n")) << Cli("mission").out;
    EXPECT_FALSE(std::filesystem::exists(store.Dir() + "/looks"));
    EXPECT_FALSE(std::filesystem::exists(store.Dir() + "/analytics.jsonl"));
}

TEST_F(DebugRun, ADeadEndOpensTheGameOverPanelOverTheDeal) {
    std::string script = "wait 240\n";
    script += kOpenPage;
    script += "tap DebugPanel/Panel/List/Content/Deal/btnDeadEnd\nwait 60\n";
    script += "expect UIParent/GameOverPanel/Panel\nexpect-not DebugPanel/Panel\n";
    const RunResult r = Play(script, "--debug");
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(DebugRun, AWrongNumberIsRefusedOnThePageAndStoresNothing) {
    std::string script = "wait 240\n";
    script += kOpenPage;
    script += SetNumber("Coins", "1234567890");
    script += "tree " + Tree() + "\n";
    const RunResult r = Play(script, "--debug");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(Has(ReadTree(), "Coins take a number from 0 to 999999999")) << ReadTree();
    EXPECT_TRUE(Has(Cli("wallet").out, "coins: 0\n"));
}

TEST_F(DebugRun, WithoutDebugNeitherTheButtonNorF12DoAnything) {
    const std::string script =
        "wait 240\nexpect-not DebugTools/btnDebug\nkey f12\nwait 30\nexpect-not DebugPanel/Panel\n"
        "expect UIParent/Bottom/btnStartGame\n";
    const RunResult plain = Play(script);
    EXPECT_EQ(plain.status, 0) << plain.out;
    EXPECT_FALSE(Has(plain.out, "testers")) << plain.out;
    const RunResult withKey = Play(
        "wait 240\nkey f12\nwait 30\nexpect DebugPanel/Panel\nkey f12\nwait 30\nexpect-not "
        "DebugPanel/Panel\n",
        "--debug");
    EXPECT_EQ(withKey.status, 0) << withKey.out;
}

// The switch from the page: the open settings page and the table speak the new language at once.
TEST_F(DebugRun, ALanguageSwitchReachesEveryOpenPanel) {
    const std::string script =
        "wait 240\ntap UIParent/Bottom/btnSetting\nwait 30\nkey f12\nwait 30\n"
        "tap DebugPanel/Panel/List/Content/Language/btnRussian\nwait 30\ntree " +
        Tree() + "\n";
    const RunResult r = Play(script, "--debug");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string tree = ReadTree();
    EXPECT_TRUE(Has(tree, "SettingPanelWSA/Panel/Title")) << tree;
    EXPECT_TRUE(Has(tree, "\tНастройки")) << tree;
    EXPECT_FALSE(Has(tree, "\tSettings\n")) << tree;
}

TEST_F(DebugRun, LangTakesTheNineNamesAndLocalesAndRefusesOthers) {
    struct Case {
        const char* given;
        const char* word;  // the table's settings button in that language
    };
    const Case cases[] = {
        {"English", "\tSettings"}, {"Chinese", "\t设置"},       {"Traditional", "\t設定"},
        {"French", "\tRéglages"},  {"German", "\tOptionen"},    {"Italian", "\tOpzioni"},
        {"Spanish", "\tAjustes"},  {"Portuguese", "\tAjustes"}, {"Russian", "\tНастройки"},
        {"zh_CN", "\t设置"},       {"zh_TW", "\t設定"},         {"ru", "\tНастройки"},
        {"de", "\tOptionen"},      {"chinese", "\t设置"},
    };
    for (const Case& c : cases) {
        const RunResult r = Play("wait 240\ntree " + Tree() + "\n", std::string("--lang ") + c.given);
        ASSERT_EQ(r.status, 0) << c.given << r.out;
        const std::string tree = ReadTree();
        const size_t line = tree.find("UIParent/Bottom/btnSetting/Text\t");
        ASSERT_NE(line, std::string::npos) << c.given;
        EXPECT_EQ(tree.substr(tree.rfind('\t', tree.find('\n', line)), std::string(c.word).size() + 1),
                  std::string(c.word) + "\n")
            << c.given;
    }
    const RunResult bad = Play("wait 1\n", "--lang Klingon");
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(
        Has(bad.out, "English, Chinese, Traditional, French, German, Italian, Spanish, Portuguese, Russian"))
        << bad.out;
}

}  // namespace

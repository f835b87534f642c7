// The wallet through the real game and tool: a store prepared as a returning player's, scripted
// play of the magic introduction and the magic shop, and `vantile-cli wallet` reading the result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/CommonSetting.h"
#include "app/PlayerData.h"
#include "engine/prefs/Prefs.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Process.h"

namespace {

using vt::test::RunResult;

// Gives each test a temporary folder of its own, with the store under data and the script in
// play.txt beside it. A test calls Prepare, then Game, then Wallet: the game and the tool are
// separate processes, so the state passes between them only through these files.
class WalletRun : public ::testing::Test {
protected:
    WalletRun() {
        // mkdtemp writes the final name over the X's, so it needs a writable string, and pattern
        // holds the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-wallet-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
        std::filesystem::create_directories(dir + "/data");
    }
    ~WalletRun() override {
        // With an error code, remove_all reports a failed removal instead of throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The records of a player with `played` games, `coins` and `charges`, written through the
    // game's own store.
    void Prepare(int played, int64_t coins, int charges, bool introduced) {
        // The records are single instances that outlive a test. They are dropped before the store
        // is opened, so that values from an earlier test do not end up in this one.
        vantile::testsupport::ForgetRecords();
        vt::Prefs::Open(dir + "/data/prefs");
        vantile::PlayerData& player = vantile::PlayerData::Instance();
        player.TotalPlayCount = played;
        player.Magic = charges;
        player.MagicGuide = introduced;
        player.NotFirstGame = true;
        vantile::CommonSetting::Instance().Coin = coins;
        // The two records are saved first and the store last, so that the store's own save
        // includes both.
        ASSERT_TRUE(player.Save());
        ASSERT_TRUE(vantile::CommonSetting::Instance().Save());
        ASSERT_TRUE(vt::Prefs::Instance().Save());
        vantile::testsupport::ForgetRecords();
        // The game is about to use the same store file, so this process lets go of it first.
        vt::Prefs::Close();
    }
    // Runs the game to the end of the script and returns its exit status and messages. Callers
    // assert status 0 before they look at the store, and print the output when that fails.
    RunResult Game(const std::string& script, const std::string& args = "") {
        {
            // The inner block closes the stream, so the script is fully written before the game
            // starts.
            std::ofstream out(dir + "/play.txt", std::ios::binary);
            out << script;
        }
        return vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --data-dir " + dir +
                                      "/data " + args + " --script " + dir + "/play.txt",
                                  vt::test::Errors::Merge);
    }
    RunResult Wallet() {
        return vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " wallet --data-dir " + dir + "/data");
    }
    std::string dir;
};

TEST_F(WalletRun, ThirdGameIntroducesTheMagicWithThreeChargesOnce) {
    // Three games on record, no charges and the introduction not yet seen. The first random game
    // must bring up the panel, and the second start in the same run must not.
    Prepare(3, 120, 0, false);
    const RunResult run = Game(
        "wait 240\n"
        "tap UIParent/Bottom/btnStartGame\n"
        "wait 30\n"
        "tap NewGamePanel/Menu/btnRandom\n"
        "wait 60\n"
        "expect UnlockMagicPanel/Panel/btnOK\n"
        "tap UnlockMagicPanel/Panel/btnOK\n"
        "wait 20\n"
        "expect-not UnlockMagicPanel/Panel\n"
        "tap UIParent/Bottom/btnStartGame\n"
        "wait 30\n"
        "tap NewGamePanel/Menu/btnRandom\n"
        "wait 240\n"
        "expect-not UnlockMagicPanel/Panel\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const RunResult wallet = Wallet();
    ASSERT_EQ(wallet.status, 0);
    // Coins are still 120, so the three charges were a gift, and the second start added no more.
    EXPECT_EQ(wallet.out,
              "coins: 120\n"
              "magic charges: 3\n"
              "coin videos today: 0 of 30\n"
              "magic introduction: shown\n");
}

TEST_F(WalletRun, NewGameVideoButtonExplainsFirstWhileNoVideoIsLoaded) {
    Prepare(1, 0, 0, false);
    // AdFillRate=0 keeps a video from loading, so the panel shows TextLoading and not TextPlay. It
    // takes the place of the new game menu, and going back closes it.
    const RunResult run = Game(
        "wait 240\n"
        "tap UIParent/Bottom/btnStartGame\n"
        "wait 30\n"
        "expect-not NewGamePanel/Menu/btnVideo/RedPoint\n"
        "tap NewGamePanel/Menu/btnVideo\n"
        "wait 30\n"
        "expect NoVideoPanel/Panel/btnPlay/TextLoading\n"
        "expect-not NoVideoPanel/Panel/btnPlay/TextPlay\n"
        "expect-not NewGamePanel/Menu\n"
        "back\n"
        "wait 10\n"
        "expect-not NoVideoPanel/Panel\n",
        "--set AdFillRate=0");
    ASSERT_EQ(run.status, 0) << run.out;
    const RunResult records =
        vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " records --data-dir " + dir + "/data");
    // The explanation is counted in the stored record although no video was played.
    EXPECT_NE(records.out.find("<VideoTipsCount>1</VideoTipsCount>"), std::string::npos) << records.out;
}

TEST_F(WalletRun, MagicButtonWithoutChargesOpensTheMagicShopThatSellsThem) {
    // The introduction is marked as seen so that it cannot come up in between, and with 0 charges
    // the magic button leads to the shop. The --deal argument starts the game on a table, where
    // that button is tapped directly.
    Prepare(3, 1000, 0, true);
    const RunResult run = Game(
        "wait 240\n"
        "tap UIParent/Bottom/btnMagic\n"
        "wait 30\n"
        "expect BuyMagicPanel/Panel/Offer3/btnBuy\n"
        "tap BuyMagicPanel/Panel/Offer1/btnBuy\n"
        "wait 30\n"
        "expect-not BuyMagicPanel/Panel\n",
        "--deal 1");
    ASSERT_EQ(run.status, 0) << run.out;
    const RunResult wallet = Wallet();
    ASSERT_EQ(wallet.status, 0);
    // Offer1 costs 800 coins for one charge: 1000 - 800 leaves 200, and the charges go from 0 to
    // 1.
    EXPECT_EQ(wallet.out,
              "coins: 200\n"
              "magic charges: 1\n"
              "coin videos today: 0 of 30\n"
              "magic introduction: shown\n");
    const RunResult events =
        vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " events --data-dir " + dir + "/data");
    // One purchase is logged as two events, the coins paid and the charge gained, both with the
    // same place. The leading space makes the match begin at the start of the event name.
    EXPECT_NE(events.out.find(" Economy_cost r1=800 place=5"), std::string::npos) << events.out;
    EXPECT_NE(events.out.find(" Economy_gain r2=1 place=5"), std::string::npos) << events.out;
}

TEST_F(WalletRun, MagicShopSendsAPlayerShortOfCoinsToTheShopAndSpendsNothing) {
    // One coin below the price of 800, the closest amount that must still be turned down.
    Prepare(3, 799, 0, true);
    // The coin shop opens over the magic shop, so the first back must uncover the magic shop and
    // only the second one closes it.
    const RunResult run = Game(
        "wait 240\n"
        "tap UIParent/Bottom/btnMagic\n"
        "wait 30\n"
        "tap BuyMagicPanel/Panel/Offer1/btnBuy\n"
        "wait 30\n"
        "expect ShopPanel/Panel/List/Viewport/Content/FreeCoin/btnFreeCoin\n"
        // The shop says why it opened.
        "expect ShopPanel/Panel/NotEnoughCoins\n"
        "back\n"
        "wait 10\n"
        "expect-not ShopPanel/Panel\n"
        "expect BuyMagicPanel/Panel\n"
        "back\n"
        "wait 10\n"
        "expect-not BuyMagicPanel/Panel\n",
        "--deal 1");
    ASSERT_EQ(run.status, 0) << run.out;
    const RunResult wallet = Wallet();
    EXPECT_NE(wallet.out.find("coins: 799\nmagic charges: 0\n"), std::string::npos) << wallet.out;
}

// From the table to the shop's free-coin entry: the magic shop (no charges left), its coin
// counter, the shop, the waiting panel.
const std::string kToFreeCoins =
    "wait 240\n"
    "tap UIParent/Bottom/btnMagic\n"
    "wait 30\n"
    "tap BuyMagicPanel/Panel/UserCoin\n"
    "wait 30\n"
    "expect-not ShopPanel/Panel/NotEnoughCoins\n"
    "tap ShopPanel/Panel/List/Viewport/Content/FreeCoin/btnFreeCoin\n"
    "wait 30\n"
    "expect NoVideoPanel/Panel/btnPlay/TextPlay\n"
    "tap NoVideoPanel/Panel/btnPlay\n"
    "wait 20\n"
    "expect-not NoVideoPanel/Panel\n";

TEST_F(WalletRun, RewardedVideoFromTheShopsFreeCoinEntryPaysFiftyCoins) {
    Prepare(3, 300, 0, true);
    // The opening steps need a player without charges and a loaded video. The wait of 320 lets the
    // video reach its end before it is closed; the reward then has to be claimed by a tap, and the
    // shop must still be there underneath.
    const RunResult run = Game(kToFreeCoins +
                                   "wait 320\n"
                                   "tap AdOverlay/Rewarded/BtnClose\n"
                                   "wait 40\n"
                                   "expect RewardPanel/TapToClaim\n"
                                   "tap RewardPanel/Mask\n"
                                   "wait 150\n"
                                   "expect-not RewardPanel/Mask\n"
                                   "expect ShopPanel/Panel/UserCoin\n",
                               "--deal 1");
    ASSERT_EQ(run.status, 0) << run.out;
    const RunResult wallet = Wallet();
    // 300 + 50 makes 350, and the video takes one of the day's 30.
    EXPECT_EQ(wallet.out,
              "coins: 350\n"
              "magic charges: 0\n"
              "coin videos today: 1 of 30\n"
              "magic introduction: shown\n");
    const RunResult events =
        vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " events --data-dir " + dir + "/data");
    // The event name contains NewGamePanel even though this video was started from the shop; the
    // place that tells the shop's payment apart is 15, in the gain event.
    EXPECT_NE(events.out.find(" ad_video_0_Video_NewGamePanel"), std::string::npos) << events.out;
    EXPECT_NE(events.out.find(" Economy_gain r1=50 place=15"), std::string::npos) << events.out;
}

TEST_F(WalletRun, RewardedVideoSkippedBeforeItsEndPaysNothing) {
    Prepare(3, 300, 0, true);
    // The skip comes right after the opening steps, only a wait of 20 after the video was started,
    // so its end has not been reached.
    const RunResult run = Game(kToFreeCoins +
                                   "tap AdOverlay/Rewarded/BtnSkip\n"
                                   "wait 60\n"
                                   "expect-not RewardPanel/Mask\n",
                               "--deal 1");
    ASSERT_EQ(run.status, 0) << run.out;
    // The day's count stays at 0 as well: a skipped video does not use up one of the 30.
    EXPECT_NE(Wallet().out.find("coins: 300\nmagic charges: 0\ncoin videos today: 0 of 30\n"),
              std::string::npos);
}

TEST_F(WalletRun, RefusesAFolderWithoutAStoreAndStraysArguments) {
    // The fixture has made the data folder, but Prepare was not called, so there is no store in
    // it.
    EXPECT_EQ(Wallet().status, 1);
    // This folder has no store either, yet the answer is 2 and not 1: the arguments are checked
    // before the store is looked for.
    EXPECT_EQ(
        vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " wallet --data-dir " + dir + " extra").status, 2);
    EXPECT_EQ(vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " wallet --data-dir").status, 2);
}

}  // namespace

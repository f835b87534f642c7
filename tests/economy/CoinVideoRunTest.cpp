// Coin videos through the real binary, as a player meets them: the day's limit on a win panel that
// stays open, the waiting panel when no video comes, and a player who refused consent offered the
// privacy options on the way to a video.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "app/CommonSetting.h"
#include "app/DateTime.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "engine/prefs/Prefs.h"
#include "rules/Snapshot.h"
#include "tests/rules/RulesTestUtil.h"
#include "tests/support/GameRun.h"

using namespace vantile;

namespace {

using vt::test::RunResult;

class CoinVideoRun : public testsupport::GameRun {
protected:
    // A returning player with `played` games and `videos` coin videos watched today; with a
    // stored game one move from its end when `nearWin`.
    void StorePlayer(int played, int videos, bool nearWin = false, int videoTips = 5) {
        testsupport::ForgetRecords();
        PlayerData& player = PlayerData::Instance();
        player.NotFirstGame = true;
        player.MagicGuide = true;
        player.TotalPlayCount = played;
        player.PlayCounts = played;
        player.AdmobVideoPlayCount = videos;
        // The daily counters were reset today: the videos counted stay counted at the start.
        player.OpenDateTime = DateTime::Today();
        ASSERT_TRUE(player.Save());
        CommonSetting& settings = CommonSetting::Instance();
        settings.WinAnimation = false;
        settings.VideoTipsCount = videoTips;
        ASSERT_TRUE(settings.Save());
        if (nearWin) {
            // Hearts up to the jack, the queen under the king in the first column: the king to a
            // free cell lets both go up by themselves.
            GameData& game = GameData::Instance();
            const rules::Snapshot s = rules::MakeSnapshot(rules::MakeTable({"QH KH"}, "", "KS JH KC KD"));
            game.PokerCardOptionsLists = s.Lists;
            game.TempPokerCardList = rules::TempPokerCardListToString(s.TempCells);
            game.IsContinue = true;
            game.state = GameState::Playing;
            game.RandomNumber = 150;
            game.playTotalTime = 100;
            ASSERT_TRUE(game.Save());
        }
        Keep();
        testsupport::ForgetRecords();
    }
    std::string Wallet() { return Cli("wallet").out; }
};

// The win panel decides on its video button when it opens; the 30th video of the day, watched
// from it, leaves the button there, and a press on it then finds the day's videos used up.
TEST_F(CoinVideoRun, TheDaysLastCoinVideoFromAWinPanelThatStaysOpenIsTheLast) {
    StorePlayer(1, 29, true);
    const RunResult run = Play(
        "wait 240\n"
        "move 1a\n"
        "wait 150\n"
        "tap UIParent/WinPanel/Panel/BtnVideoGo1\n"
        "wait 10\n"
        "expect AdOverlay/Rewarded/BtnSkip\n"
        "wait 320\n"
        "tap AdOverlay/Rewarded/BtnClose\n"
        "wait 40\n"
        "tap RewardPanel/Mask\n"
        "wait 150\n"
        "expect-not RewardPanel/Mask\n"
        "expect UIParent/WinPanel/Panel/BtnVideoGo1\n"
        "tap UIParent/WinPanel/Panel/BtnVideoGo1\n"
        "wait 20\n"
        "expect-not AdOverlay/Rewarded\n"
        "expect NoVideoPanel/Panel/btnPlay/TextOk\n"
        "tap NoVideoPanel/Panel/btnPlay\n"
        "wait 20\n"
        "expect-not NoVideoPanel/Panel\n"
        "expect UIParent/WinPanel/Panel\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Wallet(),
              "coins: 150\n"
              "magic charges: 0\n"
              "coin videos today: 30 of 30\n"
              "magic introduction: shown\n");
    const std::string paid = Cli("events ad_video_0_Win_Game").out;
    EXPECT_EQ(std::count(paid.begin(), paid.end(), '\n'), 1) << paid;
}

// Nothing to wait for: the day's videos are watched (said at once), or none loads (said after
// the wait); either way the panel's button closes it. Reached from the new-game panel's video
// button and from the shop's free-coin entry.
TEST_F(CoinVideoRun, TheWaitingPanelSaysWhenNoVideoWillComeAndCloses) {
    struct Case {
        const char* name;
        int videos;
        const char* options;
        const char* path;  // to the waiting panel
        int wait;          // frames before it tells
        const char* says;
    };
    const std::string newGame =
        "tap UIParent/Bottom/btnStartGame\n"
        "wait 30\n"
        "tap NewGamePanel/Menu/btnVideo\n";
    const std::string shop =
        "tap UIParent/Bottom/btnMagic\n"
        "wait 30\n"
        "tap BuyMagicPanel/Panel/UserCoin\n"
        "wait 30\n"
        "tap ShopPanel/Panel/List/Viewport/Content/FreeCoin/btnFreeCoin\n";
    const char* usedUp =
        "\tYou have watched all of today's videos. Come back tomorrow for more free coins.\n";
    const char* none = "\tNo video is available right now. Please try again later.\n";
    const Case cases[] = {
        {"used up, new-game panel", 30, "", newGame.c_str(), 0, usedUp},
        {"used up, shop", 30, "--deal 1", shop.c_str(), 0, usedUp},
        {"no fill, new-game panel", 0, "--set AdFillRate=0", newGame.c_str(), 360, none},
        {"no fill, shop", 0, "--set AdFillRate=0 --deal 1", shop.c_str(), 360, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorePlayer(3, c.videos);
        const std::string told =
            "expect NoVideoPanel/Panel/btnPlay/TextOk\n"
            "expect-not NoVideoPanel/Panel/btnPlay/TextLoading\n";
        std::string script = "wait 240\n" + std::string(c.path) + "wait 20\n";
        if (c.wait > 0)
            script +=
                "expect NoVideoPanel/Panel/btnPlay/TextLoading\n"
                "wait " +
                std::to_string(c.wait - 40) + "\n" +
                "expect NoVideoPanel/Panel/btnPlay/TextLoading\nwait 40\n";
        script += told + "tree " + store.Dir() +
                  "/told.txt\n"
                  "tap NoVideoPanel/Panel/btnPlay\n"
                  "wait 20\n"
                  "expect-not NoVideoPanel/Panel\n"
                  "expect-not AdOverlay/Rewarded\n";
        const RunResult run = Play(script, c.options);
        ASSERT_EQ(run.status, 0) << run.out;
        std::ifstream in(store.Dir() + "/told.txt");
        const std::string tree((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(Has(tree, c.says)) << tree;
        const std::string wallet = Wallet();
        EXPECT_TRUE(Has(wallet, "coin videos today: " + std::to_string(c.videos) + " of 30\n")) << wallet;
    }
}

// A player who refused consent, ten games on: the video button lights for the privacy options
// and opens them, shown, where no video can come; allowing ads there brings the videos.
TEST_F(CoinVideoRun, APlayerWhoRefusedConsentIsOfferedThePrivacyOptionsOnceARun) {
    StorePlayer(10, 0);
    const std::string refuse =
        "wait 300\n"
        "tap ConsentForm/Frame/Main/BtnRejectAll\n"
        "wait 30\n";
    const RunResult first = Play(refuse +
                                     "tap UIParent/Bottom/btnStartGame\n"
                                     "wait 30\n"
                                     "expect NewGamePanel/Menu/btnVideo/RedPoint\n"
                                     "tap NewGamePanel/Menu/btnVideo\n"
                                     "wait 30\n"
                                     "expect CmpAlertPanel/Frame/ButtonOptions\n"
                                     "back\n"
                                     "wait 20\n"
                                     "expect-not CmpAlertPanel/Frame\n"
                                     // Once a run: the next press waits, then tells.
                                     "tap UIParent/Bottom/btnStartGame\n"
                                     "wait 30\n"
                                     "tap NewGamePanel/Menu/btnVideo\n"
                                     "wait 380\n"
                                     "expect-not CmpAlertPanel/Frame\n"
                                     "expect NoVideoPanel/Panel/btnPlay/TextOk\n",
                                 "--set ConsentRegion=EEA");
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_TRUE(Has(Cli("consent").out, "IABTCF_SpecialFeaturesOptIns: 0\n"));

    // The next run, from the shop: the waiting panel hands over to the alert after its wait, and
    // the alert's options button opens the form; allowing everything loads a video.
    const RunResult second = Play(
        "wait 240\n"
        "tap UIParent/Bottom/btnMagic\n"
        "wait 30\n"
        "tap BuyMagicPanel/Panel/UserCoin\n"
        "wait 30\n"
        "tap ShopPanel/Panel/List/Viewport/Content/FreeCoin/btnFreeCoin\n"
        "wait 30\n"
        "expect NoVideoPanel/Panel/btnPlay/TextLoading\n"
        "wait 360\n"
        "expect-not NoVideoPanel/Panel\n"
        "tap CmpAlertPanel/Frame/ButtonOptions\n"
        "wait 30\n"
        "expect-not CmpAlertPanel/Frame\n"
        "tap ConsentForm/Frame/Manage/BtnAcceptAll\n"
        "wait 120\n"
        "tap ShopPanel/Panel/List/Viewport/Content/FreeCoin/btnFreeCoin\n"
        "wait 30\n"
        "tap NoVideoPanel/Panel/btnPlay\n"
        "wait 20\n"
        "expect AdOverlay/Rewarded/BtnSkip\n",
        "--set ConsentRegion=EEA --deal 1");
    ASSERT_EQ(second.status, 0) << second.out;
    EXPECT_TRUE(Has(Cli("consent").out, "IABTCF_PurposeConsents: 11111111111\n"));
}

}  // namespace

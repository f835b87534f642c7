// The settings page as a player meets it, through the real binary on a data folder of its own:
// from the table's settings button to the statistics and their reset, the switches and the screen
// choice stored for the next start, and the privacy page reopening the consent choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/CommonSetting.h"
#include "app/PlayerData.h"
#include "engine/core/Math.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/GameRun.h"

using namespace vantile;

namespace {

using vt::test::RunResult;

class SettingsRun : public testsupport::GameRun {
protected:
    // A returning player with a few deals behind them and some coins.
    void StorePlayer() {
        testsupport::ForgetRecords();
        PlayerData& player = PlayerData::Instance();
        player.NotFirstGame = true;
        player.MagicGuide = true;
        player.PlayCounts = 3;
        player.TotalPlayCount = 3;
        player.GameWonCounts = 2;
        player.GameBestTime = 75;
        player.GameLongTime = 140;
        player.GameTotalTime = 215;
        player.GameBestStep = 90;
        player.GameLongStep = 120;
        player.GameWinStreak = 2;
        player.GameBestStreak = 2;
        ASSERT_TRUE(player.Save());
        CommonSetting::Instance().Coin = 740;
        ASSERT_TRUE(CommonSetting::Instance().Save());
        ASSERT_TRUE(vt::Prefs::Instance().Save());
        testsupport::ForgetRecords();
    }
    // Whether the node at `path` in a tree written by the game is wider than high: the table's
    // root fills the screen, so it tells the screen's shape (a landscape screen on a window held
    // upright is drawn in the window's middle).
    static bool Wide(const std::string& treeFile, const std::string& path) {
        std::ifstream in(treeFile);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(path + "\t", 0) != 0) continue;
            std::istringstream box(line.substr(path.size() + 1));
            float x = 0, y = 0, w = 0, h = 0;
            box >> x >> y >> w >> h;
            return w > h;
        }
        ADD_FAILURE() << path << " is not in " << treeFile;
        return false;
    }
};

TEST_F(SettingsRun, TheStatisticsAreReachedFromTheTableAndTheirResetKeepsTheCoins) {
    StorePlayer();
    ASSERT_TRUE(Has(Cli("stats").out, "Games Won: 2 (67%)"));
    const RunResult run = Play(
        "wait 240\n"
        "tap UIParent/Bottom/btnSetting\n"
        "wait 30\n"
        "expect SettingPanelWSA/Panel\n"
        "tap SettingPanelWSA/Panel/List/Content/Statistics\n"
        "wait 30\n"
        "expect StatisticsPanel/Panel\n"
        "tap StatisticsPanel/Panel/btnReset\n"
        "wait 30\n"
        "tap StatisticsPanel/MessagePanel/btnConfirm\n"
        "wait 10\n"
        "tap StatisticsPanel/Panel/btnClose\n"
        "wait 10\n"
        "expect-not StatisticsPanel/Panel\n"
        "expect SettingPanelWSA/Panel\n"
        "back\n"
        "wait 10\n"
        "expect-not SettingPanelWSA/Panel\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string stats = Cli("stats").out;
    EXPECT_TRUE(Has(stats, "Games Won: 0")) << stats;
    EXPECT_TRUE(Has(Cli("wallet").out, "740")) << Cli("wallet").out;
}

// On a landscape phone and a landscape tablet the statistics, their reset button included, lie
// between the top bar's counters and the banner's strip (80 units along the bottom).
TEST_F(SettingsRun, TheStatisticsFitBetweenTheTopBarAndTheBannerInLandscape) {
    StorePlayer();
    struct Screen {
        int width, height;
        float unit;  // pixels per design unit
    };
    for (const Screen screen : {Screen{1280, 720, 1}, Screen{2048, 1536, 1.6f}}) {
        const std::string tree = store.Dir() + "/stats.txt";
        const RunResult run = Play(
            "wait 240\n"
            "tap UIParent/Bottom/btnSetting\n"
            "wait 30\n"
            "tap SettingPanelWSA/Panel/List/Content/Statistics\n"
            "wait 60\n"
            "tree " +
                tree + "\n",
            "--size " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
        ASSERT_EQ(run.status, 0) << run.out;
        std::map<std::string, vt::Rect> rects;
        std::ifstream in(tree);
        for (std::string line; std::getline(in, line);) {
            const size_t tab = line.find('\t');
            std::istringstream box(line.substr(tab + 1));
            vt::Rect r;
            box >> r.x >> r.y >> r.w >> r.h;
            rects[line.substr(0, tab)] = r;
        }
        float barBottom = 0;
        for (const auto& [path, r] : rects)
            if (path.rfind("UIParent/Top/", 0) == 0) barBottom = std::max(barBottom, r.y + r.h);
        const float bannerTop = static_cast<float>(screen.height) - 80 * screen.unit;
        for (const char* path : {"StatisticsPanel/Panel", "StatisticsPanel/Panel/btnReset",
                                 "StatisticsPanel/Panel/Title", "StatisticsPanel/Panel/btnClose"}) {
            ASSERT_TRUE(rects.count(path)) << path;
            const vt::Rect r = rects[path];
            EXPECT_GE(r.y, barBottom - 0.5f) << path << " at " << screen.width;
            EXPECT_LE(r.y + r.h, bannerTop + 0.5f) << path << " at " << screen.width;
        }
    }
}

TEST_F(SettingsRun, TheGuideOpensFromTheSettingsAndClosesBackToThem) {
    StorePlayer();
    const RunResult run = Play(
        "wait 240\n"
        "tap UIParent/Bottom/btnSetting\n"
        "wait 30\n"
        "drag 360 900 360 400 20\n"
        "wait 40\n"
        "tap SettingPanelWSA/Panel/List/Content/Rules\n"
        "wait 70\n"
        "expect RulesPanel/Panel/Frame/FirstPanel\n"
        "tap RulesPanel/Panel/Frame/btnRight\n"
        "wait 5\n"
        "expect RulesPanel/Panel/Frame/OtherPanel/GuideImage\n"
        "back\n"
        "wait 70\n"
        "expect-not RulesPanel/Panel/Frame\n"
        "expect SettingPanelWSA/Panel\n");
    ASSERT_EQ(run.status, 0) << run.out;
}

TEST_F(SettingsRun, SwitchesAndTheScreenChoiceHoldAtTheNextStart) {
    StorePlayer();
    const std::string first = store.Dir() + "/first.txt", second = store.Dir() + "/second.txt";
    const RunResult run = Play(
        "wait 240\n"
        "tap UIParent/Bottom/btnSetting\n"
        "wait 30\n"
        "tap SettingPanelWSA/Panel/List/Content/BtnSound\n"
        "tap SettingPanelWSA/Panel/List/Content/BtnTapToMove\n"
        "tap SettingPanelWSA/Panel/List/Content/Screen/Segments/BtnLandscape\n"
        "wait 30\n"
        "tree " +
        first +
        "\n"
        "tap SettingPanelWSA/Panel/btnClose\n"
        "wait 10\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(Wide(first, "UIParent")) << "landscape at once, held upright";
    EXPECT_TRUE(Wide(first, "SettingPanelWSA/Panel")) << "the page laid out for it";
    const std::string records = Cli("records").out;
    EXPECT_TRUE(Has(records, "<IsSound>false</IsSound>")) << records;
    EXPECT_TRUE(Has(records, "<TapToMove>false</TapToMove>")) << records;
    EXPECT_TRUE(Has(records, "<WinnableDealsOnly>false</WinnableDealsOnly>")) << records;
    EXPECT_TRUE(Has(records, "<ScreenOrientation>2</ScreenOrientation>")) << records;

    // The next start comes up in landscape, and a turn of the device does not turn it back.
    const RunResult again =
        Play("wait 240\nturn landscape\nwait 30\nturn portrait\nwait 30\ntree " + second + "\n");
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_TRUE(Wide(second, "UIParent"));
}

TEST_F(SettingsRun, ThePrivacyPageReopensTheConsentChoicesInTheEea) {
    const RunResult run = Play(
        "wait 120\n"
        "tap ConsentForm/Frame/Main/BtnAcceptAll\n"
        "wait 200\n"
        "tap UIParent/Bottom/btnSetting\n"
        "wait 30\n"
        // The lower rows start below the list's edge: a finger scrolls them up.
        "drag 360 900 360 400 20\n"
        "wait 40\n"
        "tap SettingPanelWSA/Panel/List/Content/Privacy\n"
        "wait 30\n"
        "expect PrivacyPolicyPanel/Panel/List/Content/Text\n"
        "tap PrivacyPolicyPanel/Panel/btnOptions\n"
        "wait 30\n"
        "expect-not PrivacyPolicyPanel/Panel\n"
        // Opened on the earlier answer, its switches ready to change.
        "expect ConsentForm/Frame/Manage/BtnRejectAll\n"
        "tap ConsentForm/Frame/Manage/BtnRejectAll\n"
        "wait 30\n"
        "expect SettingPanelWSA/Panel\n",
        "--set ConsentRegion=EEA");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string consent = Cli("consent").out;
    // The first answer granted everything; the one from the privacy page refused it.
    EXPECT_TRUE(Has(consent, "IABTCF_PurposeConsents: 00000000000")) << consent;
}

}  // namespace

// The promotion through the real binary, fetched from the content server on 127.0.0.1: the
// settings' row opens the more-games list with the served games and the built-in pair, a row's
// button opens the store page with the list's campaign, and the back key closes it; the strip
// comes up over the deal after a finished one; the new-game menu's promotion shows a served game
// and opens its page. A headless run opens no address: it logs each one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/CommonSetting.h"
#include "app/PromotionContent.h"
#include "device/AppGameHelper.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/GameRun.h"
#include "themes/ContentServer.h"

using namespace vantile;

namespace {

namespace fs = std::filesystem;
using vt::test::RunResult;

class MoreGameRun : public testsupport::GameRun {
protected:
    MoreGameRun() {
        host = store.Dir() + "/host";
        PromotionContentOptions o;
        o.fontsDir = std::string(VANTILE_TEST_ASSETS) + "/Fonts";
        EXPECT_TRUE(BuildPromotionContent(host, o).error.empty());
        server.SetLogger([](const std::string&) {});
        EXPECT_TRUE(server.Start(host));
    }
    std::string Options() const { return "--set WebHost=" + server.Url(); }
    std::string Read(const std::string& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The built-in pair counted as installed, so that the pick promotes a served game.
    void BuiltInPairInstalled() {
        vt::Prefs::Instance().SetString(AndroidPackageManager::InstalledAppsKey,
                                        "app.vantile.blockgarden,app.vantile.wordharbor");
        Keep();
    }

    std::string host;
    ContentServer server;
};

constexpr const char* kOpenList =
    "wait 240\n"
    "tap UIParent/Bottom/btnSetting\n"
    "wait 40\n"
    "drag 360 1000 360 300 30\n"
    "wait 60\n"
    "tap SettingPanelWSA/Panel/List/Content/MoreGames\n"
    "wait 40\n";

TEST_F(MoreGameRun, TheListShowsTheServedGamesAndOpensTheirStorePages) {
    const std::string tree = store.Dir() + "/tree.txt";
    const RunResult run = Play(std::string(kOpenList) + "tree " + tree +
                                   "\n"
                                   "tap MoreGamePanel/Panel/List/Content/Hoptrail/btnGet\n"
                                   "back\n"
                                   "wait 10\n"
                                   "expect-not MoreGamePanel\n",
                               Options());
    ASSERT_EQ(run.status, 0) << run.out;
    std::ifstream in(tree);
    const std::string shown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* game : {"Glimmerbay", "Hoptrail", "Knotwise", "Orbitoss", "BlockGarden", "WordHarbor"}) {
        EXPECT_TRUE(Has(shown, std::string("MoreGamePanel/Panel/List/Content/") + game + "/Icon\t")) << game;
    }
    EXPECT_FALSE(Has(shown, "Content/Vantile")) << "this game is not promoted";
    EXPECT_TRUE(Has(shown, "Help the frog hop home")) << shown;
    EXPECT_TRUE(Has(run.out, "id=app.vantile.hoptrail&referrer=utm_source%3DVantile_MoreGameItem%26"))
        << run.out;
}

TEST_F(MoreGameRun, WithoutTheHostTheListShowsTheBuiltInPair) {
    server.Stop();
    const std::string tree = store.Dir() + "/tree.txt";
    const RunResult run = Play(std::string(kOpenList) + "tree " + tree + "\n", Options());
    ASSERT_EQ(run.status, 0) << run.out;
    std::ifstream in(tree);
    const std::string shown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(Has(shown, "Content/BlockGarden/Icon\t")) << shown;
    EXPECT_TRUE(Has(shown, "Content/WordHarbor/Icon\t")) << shown;
    EXPECT_FALSE(Has(shown, "Content/Hoptrail")) << shown;
}

// A finished deal, then the strip comes up once the next deal is dealt: served games with their
// icons and short names, a tap opens a store page with the strip's campaign, and the back key
// slides it away without asking to quit.
TEST_F(MoreGameRun, TheStripComesUpOverTheDealAfterAFinishedOneAndOpensAStorePage) {
    CommonSetting::Instance().WinAnimation = false;
    ASSERT_TRUE(CommonSetting::Instance().Save());
    Keep();
    std::ifstream win(fs::path(__FILE__).parent_path().parent_path() / "results" / "WinDealOne.txt");
    const std::string winning((std::istreambuf_iterator<char>(win)), std::istreambuf_iterator<char>());
    const std::string tree = store.Dir() + "/strip.txt";
    const RunResult run = Play(winning +
                                   "wait 300\n"
                                   "expect-not MoreGamePanel1/Strip\n"
                                   "tap UIParent/WinPanel/Panel/btnNext\n"
                                   "wait 30\n"
                                   "expect-not MoreGamePanel1/Strip\n"  // the deal is being dealt
                                   "wait 300\n"
                                   "tree " +
                                   tree +
                                   "\n"
                                   "tap MoreGamePanel1/Strip/Bottom/List/Viewport/Content/Hoptrail\n"
                                   "back\n"
                                   "wait 40\n"
                                   "expect-not MoreGamePanel1/Strip\n"
                                   "expect-not UIParent/QuitPanel\n",
                               Options() + " --deal 1 --set MoreGameStripGames=1 --set AdFillRate=0");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(Has(run.out, "more games: the strip comes up after 1 finished deals")) << run.out;
    const std::string shown = Read(tree);
    // The strip at 131 units above the screen's foot, its band lifted clear of the magic button.
    EXPECT_TRUE(Has(shown, "MoreGamePanel1/Strip\t0 929 720 220\n")) << shown;
    EXPECT_TRUE(Has(shown, "MoreGamePanel1/Strip/Bottom\t0 745 720 220\n")) << shown;
    for (const char* game : {"Glimmerbay", "Hoptrail", "Knotwise"})
        EXPECT_TRUE(
            Has(shown, std::string("MoreGamePanel1/Strip/Bottom/List/Viewport/Content/") + game + "\t"))
            << game;
    EXPECT_TRUE(Has(shown, "Content/Glimmerbay/Text\t")) << shown;
    EXPECT_TRUE(Has(shown, "\tGlimmer\n")) << "the short name\n" << shown;
    EXPECT_FALSE(Has(shown, "Content/Vantile")) << shown;
    EXPECT_TRUE(
        Has(run.out,
            "open address (headless, not opened): "
            "market://details?id=app.vantile.hoptrail&referrer=utm_source%3DVantile_MoreGameItem1%26"))
        << run.out;
}

// The new-game menu promotes a game at one opening in ten or so: the menu is opened until it does
// (a first run finds the opening, a second run with the same seed and data taps it there), and the
// game it shows, a served one, is the one whose store page the tap opens.
TEST_F(MoreGameRun, TheNewGameMenusPromotionShowsAServedGameAndOpensItsPage) {
    BuiltInPairInstalled();
    const std::string probe = store.Dir() + "/probe";
    fs::create_directories(probe);
    for (const char* file : {"/prefs", "/prefs.bak"})
        if (fs::exists(store.Dir() + file)) fs::copy_file(store.Dir() + file, probe + file);
    constexpr int kOpenings = 60;
    auto opening = [](int i, const std::string& dir) {
        return "tap UIParent/Bottom/btnStartGame\nwait 40\ntree " + dir + "/menu" + std::to_string(i) +
               ".txt\n";
    };
    const std::string options =
        Options() + " --set NoAdsGameCount=0 --set AdFillRate=0 --set NewPlayerQuestion=off";
    std::string script = "wait 240\n";
    for (int i = 0; i < kOpenings; ++i)
        script += opening(i, probe) + "tap NewGamePanel/Menu/btnClose\nwait 40\n";
    std::ofstream(probe + "/script.txt") << script;
    const RunResult first =
        Outside("LANGUAGE=en " + std::string(VANTILE_GAME_PATH) + " --headless --seed 7 --data-dir " + probe +
                " " + options + " --script " + probe + "/script.txt");
    ASSERT_EQ(first.status, 0) << first.out;
    const std::string element = "NewGamePanel/Menu/PromotionElement/PromotionPicture/";
    int shownAt = -1;
    std::string menu;
    for (int i = 0; i < kOpenings && shownAt < 0; ++i) {
        menu = Read(probe + "/menu" + std::to_string(i) + ".txt");
        if (Has(menu, element + "Icon\t")) shownAt = i;
    }
    ASSERT_GE(shownAt, 0) << "no promotion in " << kOpenings << " openings";
    const MoreGameConfig served = PromotionCatalogue();
    const MoreGameItem* promoted = nullptr;
    for (const MoreGameItem& game : served.MoreGameList)
        if (Has(menu, element + "Name\t") && Has(menu, "\t" + game.Name + "\n")) promoted = &game;
    ASSERT_NE(promoted, nullptr) << "a served game's name\n" << menu;
    EXPECT_NE(promoted->Name, "Vantile");

    std::string again = "wait 240\n";
    for (int i = 0; i < shownAt; ++i)
        again += opening(i, store.Dir()) + "tap NewGamePanel/Menu/btnClose\nwait 40\n";
    again += opening(shownAt, store.Dir()) + "tap NewGamePanel/Menu/PromotionElement\nwait 10\n";
    const RunResult run = Play(again, options);
    ASSERT_EQ(run.status, 0) << run.out;
    // The same run again: the same game in the menu.
    const std::string menuAgain = Read(store.Dir() + "/menu" + std::to_string(shownAt) + ".txt");
    EXPECT_TRUE(Has(menuAgain, element + "Name\t") && Has(menuAgain, "\t" + promoted->Name + "\n"))
        << menuAgain;
    EXPECT_TRUE(Has(run.out, "open address (headless, not opened): market://details?id=" +
                                 promoted->LinkAndroid + "&referrer=utm_source%3DVantile_NewGamePanel%26"))
        << run.out;
}

}  // namespace

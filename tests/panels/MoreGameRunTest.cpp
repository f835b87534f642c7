// The more-games list through the real binary, the promotion fetched from the content server on
// 127.0.0.1: the settings' row opens it with the served games and the built-in pair, a row's
// button opens the store page with the list's campaign, and the back key closes it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/PromotionContent.h"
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

}  // namespace

// The interstitial through the real game binary: a player with five games played takes new deals
// from the new-game menu; about one in two opens with the advertisement, whose close button
// appears after 2 s and gives the table back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/PlayerData.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/Process.h"

namespace vantile {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Lists(const std::string& tree, const std::string& path) {
    return tree.rfind(path + "\t", 0) == 0 || tree.find("\n" + path + "\t") != std::string::npos;
}

class AdsRun : public ::testing::Test {
protected:
    AdsRun() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantile-adsrun-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~AdsRun() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A returning player's record with this many games played, written through the real store.
    static void PrepareStore(const std::string& data, int played) {
        std::filesystem::create_directories(data);
        vt::Prefs::Open(data + "/prefs");
        PlayerData::ResetInstance();
        PlayerData& player = PlayerData::Instance();
        player.TotalPlayCount = played;
        player.NotFirstGame = true;
        // The magic introduction was seen: its panel would open over the first deal.
        player.MagicGuide = true;
        player.Save();
        vt::Prefs::Instance().Save();
        PlayerData::ResetInstance();
        vt::Prefs::Close();
    }
    std::string dir;
};

// One new deal from the menu, a look at it at once and after the close button's delay, then the
// close button, and the menu again to show the table answers.
const char* kScript =
    "wait 240\n"
    "tap UIParent/Bottom/btnStartGame\n"
    "wait 40\n"
    "tap NewGamePanel/Menu/btnRandom\n"
    "wait 30\n"
    "tree {dir}/early.txt\n"
    "wait 110\n"
    "tree {dir}/late.txt\n"
    "tap AdOverlay/Interstitial/BtnClose\n"
    "wait 10\n"
    "expect-not AdOverlay/Interstitial\n"
    "tap UIParent/Bottom/btnStartGame\n"
    "wait 40\n"
    "expect NewGamePanel/Menu/btnRandom\n";

TEST_F(AdsRun, AboutOneNewDealInTwoOpensWithAnInterstitialThatClosesAfterTwoSeconds) {
    // A region without a consent form, once the consent component knows regions.
    const auto names = AppConfig::Names();
    const bool regions = std::find(names.begin(), names.end(), "ConsentRegion") != names.end();
    struct Outcome {
        vt::test::RunResult run;
        std::string early, late;
    };
    const int kRuns = 16;
    // The store is one per process: the folders are prepared one after another, the games then
    // run four at a time.
    for (int seed = 1; seed <= kRuns; ++seed) {
        const std::string own = dir + "/" + std::to_string(seed);
        PrepareStore(own + "/data", 5);
        std::string script = kScript;
        for (size_t at; (at = script.find("{dir}")) != std::string::npos;) script.replace(at, 5, own);
        std::ofstream(own + "/play.txt", std::ios::binary) << script;
    }
    std::vector<Outcome> outcomes(kRuns);
    for (int first = 0; first < kRuns; first += 4) {
        std::vector<std::future<void>> batch;
        for (int i = first; i < std::min(kRuns, first + 4); ++i) {
            batch.push_back(std::async(std::launch::async, [this, i, regions, &outcomes] {
                const std::string own = dir + "/" + std::to_string(i + 1);
                Outcome& o = outcomes[i];
                o.run = vt::test::RunShell(std::string(VANTILE_GAME_PATH) + " --headless --seed " +
                                               std::to_string(i + 1) + " --data-dir " + own + "/data" +
                                               (regions ? " --set ConsentRegion=other" : "") + " --script " +
                                               own + "/play.txt",
                                           vt::test::Errors::Merge);
                o.early = ReadText(own + "/early.txt");
                o.late = ReadText(own + "/late.txt");
            }));
        }
        for (auto& f : batch) f.get();
    }
    int shown = 0;
    for (int i = 0; i < kRuns; ++i) {
        const Outcome& o = outcomes[i];
        ASSERT_FALSE(o.early.empty()) << "seed " << i + 1 << ":\n" << o.run.out;
        if (Lists(o.early, "AdOverlay/Interstitial")) {
            ++shown;
            EXPECT_FALSE(Lists(o.early, "AdOverlay/Interstitial/BtnClose"))
                << "seed " << i + 1 << ": too early";
            EXPECT_TRUE(Lists(o.late, "AdOverlay/Interstitial/BtnClose")) << "seed " << i + 1;
            EXPECT_EQ(o.run.status, 0) << "seed " << i + 1 << ":\n" << o.run.out;
        } else {
            // No advertisement: the close line is the one the script stops at.
            EXPECT_EQ(o.run.status, 3) << "seed " << i + 1 << ":\n" << o.run.out;
            EXPECT_NE(o.run.out.find("AdOverlay/Interstitial/BtnClose"), std::string::npos) << o.run.out;
            EXPECT_FALSE(Lists(o.late, "AdOverlay/Interstitial"));
        }
    }
    EXPECT_GE(shown, 4) << "of " << kRuns;
    EXPECT_LE(shown, 12) << "of " << kRuns;
}

// A first start where consent applies: the form is over the table and nothing is asked of the
// ad network; after "accept all" a player with five games played gets an interstitial on about
// one new deal in two, and closing the preferred one is reported as "Ad-pop".
const char* kConsentScript =
    "wait 300\n"
    "expect ConsentForm/Frame/Main/BtnAcceptAll\n"
    "tree {dir}/form.txt\n"
    "tap ConsentForm/Frame/Main/BtnAcceptAll\n"
    "wait 90\n"
    "expect-not ConsentForm\n"
    "tap UIParent/Bottom/btnStartGame\n"
    "wait 40\n"
    "tap NewGamePanel/Menu/btnRandom\n"
    "wait 140\n"
    "tree {dir}/deal.txt\n"
    "tap AdOverlay/Interstitial/BtnClose\n"
    "wait 10\n";

TEST_F(AdsRun, AfterAcceptAllOnTheFirstStartFormNewDealsOpenWithAnInterstitialAboutHalfTheTime) {
    const int kRuns = 8;
    for (int seed = 1; seed <= kRuns; ++seed) {
        const std::string own = dir + "/" + std::to_string(seed);
        PrepareStore(own + "/data", 5);
        std::string script = kConsentScript;
        for (size_t at; (at = script.find("{dir}")) != std::string::npos;) script.replace(at, 5, own);
        std::ofstream(own + "/play.txt", std::ios::binary) << script;
    }
    std::vector<vt::test::RunResult> runs(kRuns);
    for (int first = 0; first < kRuns; first += 4) {
        std::vector<std::future<void>> batch;
        for (int i = first; i < std::min(kRuns, first + 4); ++i)
            batch.push_back(std::async(std::launch::async, [this, i, &runs] {
                const std::string own = dir + "/" + std::to_string(i + 1);
                runs[i] = vt::test::RunShell(
                    std::string(VANTILE_GAME_PATH) + " --headless --seed " + std::to_string(i + 1) +
                        " --data-dir " + own + "/data --set ConsentRegion=EEA --script " + own + "/play.txt",
                    vt::test::Errors::Merge);
            }));
        for (auto& f : batch) f.get();
    }
    int shown = 0;
    for (int i = 0; i < kRuns; ++i) {
        const std::string own = dir + "/" + std::to_string(i + 1);
        const std::string form = ReadText(own + "/form.txt"), deal = ReadText(own + "/deal.txt");
        ASSERT_FALSE(deal.empty()) << "seed " << i + 1 << ":\n" << runs[i].out;
        EXPECT_TRUE(Lists(form, "ConsentForm")) << "seed " << i + 1;
        EXPECT_FALSE(Lists(form, "AdOverlay/Banner")) << "no ad before the answer";
        const std::string events = ReadText(own + "/data/analytics.jsonl");
        if (Lists(deal, "AdOverlay/Interstitial")) {
            ++shown;
            EXPECT_EQ(runs[i].status, 0) << "seed " << i + 1 << ":\n" << runs[i].out;
            EXPECT_NE(events.find("\"name\":\"Ad-pop\""), std::string::npos) << events;
        } else {
            EXPECT_EQ(runs[i].status, 3) << "seed " << i + 1 << ":\n" << runs[i].out;
            EXPECT_EQ(events.find("Ad-pop"), std::string::npos) << events;
        }
    }
    EXPECT_GE(shown, 1) << "of " << kRuns;
    EXPECT_LE(shown, 7) << "of " << kRuns;
}

}  // namespace
}  // namespace vantile

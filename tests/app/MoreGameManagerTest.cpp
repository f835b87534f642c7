// The promotion list against the content server on 127.0.0.1 with the files `content build`
// makes (first start, restart inside 15 days, a new Version, a package lacking an icon, a failing
// host, a list that does not parse), and the pick, the texts and the store address over it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <limits>
#include <optional>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "app/AppConfig.h"
#include "app/DateTime.h"
#include "app/MoreGameManager.h"
#include "app/PromotionContent.h"
#include "device/AppGameHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/net/WebClient.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/ContentHost.h"
#include "tests/support/Headless.h"
#include "themes/ContentServer.h"

using namespace vantile;

namespace {

namespace fs = std::filesystem;

std::string StoredTime(double daysAgo) {
    const DateTime t = DateTime::Now().AddDays(-daysAgo);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return buf;
}

// Adds one for each line that holds the part, however often it occurs in that line. It is a plain
// substring search, so a part ending in " 200" counts answers by status, while a bare file name
// counts requests whatever came back.
int Count(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

// Runs one manager at a time against the content host that the base fixture sets up. A test calls
// Start for a run of the game and RunUntilIdle to carry its downloads to the end, then looks at
// the host's requests, the files and the preferences.
class MoreGameTest : public testsupport::ContentHostTest {
protected:
    MoreGameTest() : ContentHostTest(testsupport::BuiltPromotionContent()) {}
    // The web client is shut down before the node is destroyed, so no transfer is left to report
    // to a manager that is gone. A test that never calls Start leaves manager null, and then there
    // is no node to destroy.
    ~MoreGameTest() override {
        vt::WebClient::Instance().Shutdown();
        if (manager) vt::Node::DestroyImmediate(manager->GetNode());
        MoreGameManager::ResetInstance();
    }
    // The first call begins a run; a later one first ends the run before it, as closing and
    // reopening the game would. The instance has to be reset before Create, and the store is
    // restarted so that the new manager works from what was saved. Preferences a test sets just
    // before Start are part of that. Use the manager member afresh after each call, since the
    // object it pointed to before has been destroyed.
    void Start() {
        if (manager) {
            vt::WebClient::Instance().Shutdown();
            vt::Node::DestroyImmediate(manager->GetNode());
            MoreGameManager::ResetInstance();
            store.Restart();
        }
        manager = &MoreGameManager::Create();
        manager->CheckLoadNetConfig();
    }
    bool Idle() const { return !manager->Downloading() && vt::WebClient::Instance().PendingCount() == 0; }
    // Five idle frames in a row are asked for because work may begin only at a later frame, as the
    // second fetch of a package does; a single idle frame could end the loop too early. The short
    // sleep lets the host's side get on while a request is open. The cap of 3000 frames turns a
    // download that never ends into a failed expectation instead of a hang.
    void RunUntilIdle() {
        int quiet = 0;
        for (int i = 0; i < 3000 && quiet < 5; ++i) {
            Frame();
            quiet = Idle() ? quiet + 1 : 0;
            if (!Idle()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(Idle());
    }
    // Replaces a served file whole; the truncation matters when the new bytes are shorter than the
    // old. The stream is a temporary, so the file is closed when the statement ends and the next
    // request reads complete bytes.
    void WriteHost(const std::string& file, const std::string& bytes) {
        std::ofstream(root + "/Android/mg/" + file, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const MoreGameItem& i : manager->MoreGameItemList()) n.push_back(i.Name);
        return n;
    }

    // Null until Start. The object goes away with its node through DestroyImmediate and is not
    // deleted through this pointer.
    MoreGameManager* manager = nullptr;
};

// The tests also rely on the order: index 0 is Glimmerbay, 1 is Hoptrail and 2 is Knotwise.
const std::vector<std::string> kServedList = {"Glimmerbay", "Hoptrail",    "Knotwise",
                                              "Orbitoss",   "BlockGarden", "WordHarbor"};

TEST_F(MoreGameTest, FirstStartFetchesListAndPackageAndRestartsInside15DaysFetchNothing) {
    Start();
    RunUntilIdle();
    // TakeRequests hands over what the host has logged and starts the log again, so each stage
    // below counts its own requests only.
    const auto first = TakeRequests();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(Count(first, "/Android/mg/moregameconfig 200"), 1);
    EXPECT_EQ(Count(first, "/Android/mg/moregamedata 200"), 1);
    // This game's own entry is left out; the built-in pair is appended.
    EXPECT_EQ(Names(), kServedList);
    EXPECT_TRUE(fs::is_regular_file(data + "/MoreGameAB"));
    EXPECT_TRUE(fs::is_regular_file(data + "/MoreGameConfig"));
    // The fallback values passed here, -1 and 0, differ from the expected ones, so a key that was
    // never written fails the check.
    EXPECT_EQ(vt::Prefs::Instance().GetInt(MoreGameManager::ConfigVersionKey, -1), 1);
    EXPECT_EQ(vt::Prefs::Instance().GetInt(MoreGameManager::LunchCountKey, 0), 3);
    const MoreGameItem& hop = manager->MoreGameItemList()[1];
    EXPECT_NE(manager->GetMoreGameItemIconSprite(hop), nullptr);
    EXPECT_NE(manager->GetMoreGameItemAdSprite(hop), nullptr);
    EXPECT_EQ(manager->GetMoreGameItemNameText(hop), "Hoptrail");
    EXPECT_EQ(manager->GetMoreGameItemShortDescText(hop), "Help the frog hop home");
    // The four served weights make 100 and the built-in pair adds 50 each, 200 in all. A weight
    // for this game's own entry would show up as a larger sum.
    EXPECT_EQ(manager->TotalProbability(), 40 + 30 + 20 + 10 + 50 + 50);

    // The -1 is a marker: that pass keeps the check time the first start stored. The second pass
    // overwrites it with one just inside the limit.
    for (double daysAgo : {-1.0, 14.9}) {
        if (daysAgo >= 0) vt::Prefs::Instance().SetString(MoreGameManager::CheckTimeKey, StoredTime(daysAgo));
        Start();
        RunUntilIdle();
        EXPECT_TRUE(TakeRequests().empty()) << daysAgo;
        EXPECT_EQ(Names(), kServedList) << "the cached list and package are in force";
    }
    // 15 days on, the list is fetched; the same Version keeps the package on the device.
    vt::Prefs::Instance().SetString(MoreGameManager::CheckTimeKey, StoredTime(15.01));
    Start();
    RunUntilIdle();
    const auto late = TakeRequests();
    // One request means the list alone was fetched; a package request would make it two.
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(Count(late, "/Android/mg/moregameconfig 200"), 1);
    EXPECT_EQ(Names(), kServedList);
}

TEST_F(MoreGameTest, ANewVersionFetchesThePackageAgain) {
    Start();
    RunUntilIdle();
    TakeRequests();
    WriteHost("moregameconfig", ReverseText(PromotionCatalogue(2).ToXml()));
    // Without this the second start would fall inside the 15 days and ask for nothing, so the new
    // Version on the host would go unseen. With the list fetched, 2 against the stored 1 is what
    // brings the package down again.
    vt::Prefs::Instance().DeleteKey(MoreGameManager::CheckTimeKey);
    Start();
    RunUntilIdle();
    const auto again = TakeRequests();
    EXPECT_EQ(Count(again, "/Android/mg/moregameconfig 200"), 1);
    EXPECT_EQ(Count(again, "/Android/mg/moregamedata 200"), 1);
    EXPECT_EQ(vt::Prefs::Instance().GetInt(MoreGameManager::ConfigVersionKey, -1), 2);
    EXPECT_EQ(Names(), kServedList);
}

TEST_F(MoreGameTest, APackageLackingAnIconIsFetchedOnceMoreAtTheNextFrame) {
    // The second argument names the game whose icon is left out of the package; the call further
    // down without it builds the full one.
    const auto bytes = PromotionPackage(std::string(VANTILE_TEST_ASSETS) + "/Fonts", "Knotwise");
    WriteHost("moregamedata", std::string(bytes.begin(), bytes.end()));
    Start();
    RunUntilIdle();
    TakeRequests();
    // Taken by value, so the item stays usable while later frames bring in another package.
    const MoreGameItem knot = manager->MoreGameItemList()[2];
    ASSERT_EQ(knot.Name, "Knotwise");
    // The request answers null at once and does not wait for a download; it is the frames run
    // later that fetch the package.
    EXPECT_EQ(manager->GetMoreGameItemIconSprite(knot), nullptr);
    // Asked again before the next frame: still one download.
    EXPECT_EQ(manager->GetMoreGameItemIconSprite(knot), nullptr);
    // The host has it now.
    const auto whole = PromotionPackage(std::string(VANTILE_TEST_ASSETS) + "/Fonts");
    // Has to come before the frames are run: the fetch would otherwise receive the package without
    // the icon a second time.
    WriteHost("moregamedata", std::string(whole.begin(), whole.end()));
    RunUntilIdle();
    EXPECT_EQ(Count(TakeRequests(), "/Android/mg/moregamedata 200"), 1);
    EXPECT_NE(manager->GetMoreGameItemIconSprite(manager->MoreGameItemList()[2]), nullptr);
}

TEST_F(MoreGameTest, AFailingHostUsesTheCachedListOrTheBuiltInOne) {
    // No cache: nothing is listed and the pick is a built-in game.
    server.SetFault("moregameconfig", ContentServer::Fault::ServerError);
    Start();
    RunUntilIdle();
    EXPECT_TRUE(manager->MoreGameItemList().empty());
    // Built-in games have ids above 19999, which tells them from served ones. The pick is random,
    // so it is drawn several times.
    for (int i = 0; i < 20; ++i) EXPECT_GT(manager->GetRandomMoreGameItem(1, false).Id, 19999);
    EXPECT_EQ(MoreGameManager::ShownList().size(), 2u);

    // With a cache from an earlier run, the cached list and package are used.
    server.SetFault("", ContentServer::Fault::None);
    // Makes the list due again, whatever check time the failed start may have left.
    vt::Prefs::Instance().DeleteKey(MoreGameManager::CheckTimeKey);
    Start();
    RunUntilIdle();
    ASSERT_EQ(Names(), kServedList);
    vt::Prefs::Instance().DeleteKey(MoreGameManager::CheckTimeKey);
    // The shorter name matches both moregameconfig and moregamedata, so the list and the package
    // fail together.
    server.SetFault("moregame", ContentServer::Fault::ServerError);
    TakeRequests();
    vt::LogCapture log;
    Start();
    RunUntilIdle();
    EXPECT_EQ(Names(), kServedList);
    EXPECT_TRUE(log.Contains("the list download failed", vt::LogLevel::Error));
    // The package failing five times is given up for the run.
    fs::remove(data + "/MoreGameAB");
    Start();
    RunUntilIdle();
    // The request log was last emptied before the previous start, so this covers two runs. The
    // first of them still had the package on the device; the five attempts belong to the run after
    // the file was removed.
    EXPECT_EQ(Count(TakeRequests(), "/Android/mg/moregamedata 500"), 5);
}

TEST_F(MoreGameTest, AListThatDoesNotParseIsNoList) {
    // The text is reversed like a real list, so it reaches the XML reader and is refused there:
    // the root is not closed and the Version is no number.
    WriteHost("moregameconfig", ReverseText("<MoreGameConfig><Version>x</Version>"));
    vt::LogCapture log;
    Start();
    RunUntilIdle();
    EXPECT_FALSE(manager->CurrenConfig());
    EXPECT_TRUE(manager->MoreGameItemList().empty());
    EXPECT_TRUE(log.Contains("does not parse", vt::LogLevel::Error));
    EXPECT_FALSE(fs::is_regular_file(data + "/MoreGameConfig")) << "nothing cached";
    // No status is given in the search, so even a package request that failed would be counted.
    EXPECT_EQ(Count(TakeRequests(), "moregamedata"), 0);
}

// ---- The pick and the list over a package from the content -----------------------------------

MoreGameItem Game(const std::string& name, int probability, const std::string& package = "") {
    MoreGameItem item;
    // Below the built-in range, so an item made here cannot pass for a built-in game by its id.
    // Items made here share this id and are told apart by name.
    item.Id = 10;
    item.Name = name;
    item.Icon = "icon_" + name;
    // The default package keeps the capitals of the name, as in app.vantile.Hoptrail, and the
    // installed lists below have to spell it the same way. The built-in games' packages are in
    // lower case.
    item.LinkAndroid = package.empty() ? "app.vantile." + name : package;
    item.Probability = probability;
    return item;
}

TEST_F(MoreGameTest, TheEffectiveListAndThePick) {
    Start();
    RunUntilIdle();
    struct Case {
        const char* what;
        std::vector<MoreGameItem> list;
        std::string installed;
        std::vector<std::string> names;
        std::map<std::string, bool> picked;  // games the weighted pick may (true) or must not give
    };
    // The package differs from the built-in game's own, so the check at the end of the loop can
    // tell which of the two entries was kept.
    MoreGameItem ownGarden = Game("BlockGarden", 5, "served.garden");
    // In the third case both built-in games are installed and drop out of the draw, which leaves
    // weights 50 and 0: Hoptrail takes every draw. In the fourth nothing is left to promote, so
    // the weights no longer count and even Knotwise with 0 can come up.
    const std::vector<Case> cases = {
        {"this game is never promoted",
         {Game("Vantile", 1000), Game("Hoptrail", 1)},
         "",
         {"Hoptrail", "BlockGarden", "WordHarbor"},
         {{"Vantile", false}, {"Hoptrail", true}}},
        {"a built-in game listed under its name keeps the listed entry",
         {ownGarden},
         "",
         {"BlockGarden", "WordHarbor"},
         {}},
        {"weights 50 and 0: the second is never picked",
         {Game("Hoptrail", 50), Game("Knotwise", 0)},
         "app.vantile.blockgarden,app.vantile.wordharbor",
         {"Hoptrail", "Knotwise", "BlockGarden", "WordHarbor"},
         {{"Hoptrail", true}, {"Knotwise", false}, {"BlockGarden", false}}},
        {"all installed: any of the whole list",
         {Game("Hoptrail", 50), Game("Knotwise", 0)},
         "app.vantile.Hoptrail,app.vantile.Knotwise,app.vantile.blockgarden,app.vantile.wordharbor",
         {"Hoptrail", "Knotwise", "BlockGarden", "WordHarbor"},
         {{"Hoptrail", true}, {"Knotwise", true}, {"BlockGarden", true}, {"WordHarbor", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vt::Prefs::Instance().SetString(AndroidPackageManager::InstalledAppsKey, c.installed);
        MoreGameConfig config;
        config.MoreGameList = c.list;
        // Puts the case's list in force directly, without a request to the host.
        manager->UseConfig(config);
        EXPECT_EQ(Names(), c.names);
        std::map<std::string, int> seen;
        // Enough draws for the rarest allowed game. In the first case Hoptrail has 1 of 101 (1 +
        // 50 + 50), so about 20 picks are expected and none at all is next to impossible.
        for (int i = 0; i < 2000; ++i) ++seen[manager->GetRandomMoreGameItem(1, false).Name];
        for (const auto& [name, may] : c.picked) {
            // Knotwise appears among the installed packages in the last case alone, which selects
            // the even spread. The standard deviation there is about 19, so the bounds lie some
            // six deviations from 500.
            if (may && c.installed.find("Knotwise") != std::string::npos) {
                // Uniform over the four: about 500 each.
                EXPECT_GT(seen[name], 380) << name;
                EXPECT_LT(seen[name], 620) << name;
            } else if (may) {
                EXPECT_GT(seen[name], 0) << name;
            } else
                EXPECT_EQ(seen[name], 0) << name;
        }
        // Selects the second case by a word in its description; keep "keeps" there when rewording,
        // or this check no longer runs.
        if (std::string(c.what).find("keeps") != std::string::npos) {
            EXPECT_EQ(manager->MoreGameItemList()[0].LinkAndroid, "served.garden");
        }
    }
    vt::Prefs::Instance().DeleteKey(AndroidPackageManager::InstalledAppsKey);
}

TEST_F(MoreGameTest, TextsFallBackToTheName) {
    Start();
    RunUntilIdle();
    MoreGameItem unknown = Game("Nobody", 1);
    EXPECT_EQ(manager->GetMoreGameItemNameText(unknown), "Nobody");
    EXPECT_EQ(manager->GetMoreGameItemDescText(unknown), "Nobody");
    // A copy, because OnClose below empties the list it comes from.
    const MoreGameItem glimmer = manager->MoreGameItemList()[0];
    EXPECT_EQ(manager->GetMoreGameItemShortNameText(glimmer), "Glimmer");
    // Without the package, every text is the name.
    manager->OnClose();
    EXPECT_TRUE(manager->MoreGameItemList().empty());
    EXPECT_FALSE(manager->HasPackage());
}

// Weights as a hostile or careless host may send them: their sum and the walk stay defined (the
// sum held within an int) and the walk still stops on the game whose share the draw falls in.
TEST(MoreGameWeightsTest, HugeAndNegativeWeightsNeitherOverflowNorMisplaceThePick) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        std::vector<int> weights;
        int sum;
        int r;
        std::optional<size_t> stop;
    };
    // For 40, 30, 20, 10 the shares are 0 to 39, 40 to 69 and so on, so a draw of 69 stops at
    // index 1. Twice 2000000000 is held at kMax, and kMax - 1 lies past the first share, so the
    // second is picked. Negative weights count into the running sum: after kMin, adding 5 stays
    // far below 3 and the walk ends without a stop.
    const Case cases[] = {
        {{40, 30, 20, 10}, 100, 69, 1},
        {{50, 0}, 50, 49, 0},
        {{2000000000, 2000000000}, kMax, kMax - 1, 1},
        {{kMax, kMax, 5}, kMax, 0, 0},
        {{kMin, -1}, kMin, 0, std::nullopt},
        {{kMin, 5}, kMin + 5, 3, std::nullopt},
        {{}, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoreGameManager::SumWeights(c.weights), c.sum) << c.weights.size() << " weights";
        EXPECT_EQ(MoreGameManager::WalkWeights(c.weights, c.r), c.stop) << "r " << c.r;
    }
}

// One language's texts as the package holds them: an object of texts, where a member of another
// kind costs only itself; anything else is no texts (the ones in force stay).
TEST(MoreGameTextsTest, ReadsAnObjectOfTextsAndSkipsOddMembers) {
    const auto texts =
        MoreGameManager::ReadTexts(R"({"Hoptrail": "Hop", "HoptrailDesc": 7, "HoptrailShort": null,
                                                     "Knotwise": "Knots", "KnotwiseDesc": ""})");
    ASSERT_TRUE(texts);
    // Five members go in; the number and the null are dropped. The empty KnotwiseDesc is kept as a
    // text, and it is TextOf that treats it as missing.
    EXPECT_EQ(texts->size(), 3u);
    MoreGameItem hop;
    hop.Name = "Hoptrail";
    EXPECT_EQ(MoreGameManager::TextOf(*texts, hop, ""), "Hop");
    // The key is the name followed by the suffix. When it has no text the result is the item's
    // plain name, Hoptrail, and not the translated name "Hop".
    EXPECT_EQ(MoreGameManager::TextOf(*texts, hop, "Desc"), "Hoptrail");
    EXPECT_EQ(MoreGameManager::TextOf(*texts, hop, "Short"), "Hoptrail");
    MoreGameItem knots;
    knots.Name = "Knotwise";
    EXPECT_EQ(MoreGameManager::TextOf(*texts, knots, "Desc"), "Knotwise") << "an empty text";
    // In order: nothing at all, an array, a bare string, an object that is not closed, and a text
    // with a byte that is not UTF-8.
    for (const char* refused : {"", "[\"Hop\"]", "\"Hop\"", "{\"Hoptrail\": \"Hop\"", "{\"a\": \"\xff\"}"})
        EXPECT_FALSE(MoreGameManager::ReadTexts(refused)) << refused;
}

TEST_F(MoreGameTest, TheStoreAddressCarriesTheCampaignSixTimes) {
    const std::string url = MoreGameManager::StoreUrl(MoreGameManager::MoreGameAds()[1], "_QuitPanel");
    // The searched text is the game's name joined to the caller's text. Each search resumes one
    // character after the last hit.
    size_t n = 0;
    for (size_t at = url.find("Vantile_QuitPanel"); at != std::string::npos;
         at = url.find("Vantile_QuitPanel", at + 1))
        ++n;
    EXPECT_EQ(n, 6u) << url;
    // The referrer is itself a list of name=value pairs inside one parameter. Its own = and & are
    // written %3D and %26, so they do not end the parameter early.
    EXPECT_NE(url.find("id=app.vantile.wordharbor&referrer=utm_source%3DVantile_QuitPanel%26utm_medium%3D"),
              std::string::npos)
        << url;
    // A caller's text with characters of its own is percent-encoded.
    EXPECT_NE(MoreGameManager::StoreUrl(MoreGameManager::MoreGameAds()[0], "_a&b").find("Vantile_a%26b"),
              std::string::npos);

    // No item: the first built-in game's page.
    vt::Platform& platform = vt::Platform::Instance();
    // The list of opened addresses belongs to a shared instance and may already hold some, so
    // growth by one is checked and not a fixed size.
    const size_t before = platform.OpenedUrls().size();
    MoreGameManager::OnClick(nullptr, "_NewGamePanel");
    ASSERT_EQ(platform.OpenedUrls().size(), before + 1);
    EXPECT_EQ(platform.OpenedUrls().back(),
              MoreGameManager::StoreUrl(MoreGameManager::MoreGameAds()[0], "_NewGamePanel"));
}

}  // namespace

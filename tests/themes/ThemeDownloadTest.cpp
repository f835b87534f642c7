// The theme downloads against the content server on 127.0.0.1 with the files `content build`
// makes: what a first start, a restart and a changed catalogue fetch, and what broken answers,
// broken catalogues and hostile names leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/CommonSetting.h"
#include "app/DateTime.h"
#include "engine/core/Log.h"
#include "engine/packages/AssetPackage.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/ImageCodec.h"
#include "tests/themes/ThemeSupport.h"

using namespace vantile;
using namespace vantile::testsupport;

namespace {

// Runs the theme manager through whole starts against a local server and judges it by three
// things: the request lines the server logged, the files in the data folder and what the manager
// hands out. A test usually calls `Start`, then `RunUntilIdle` to let the downloads finish, then
// `TakeRequests`, which also empties the log so that the next count covers the next start alone.
// Files, preferences and `CommonSetting` carry over from one start to the next, so a test makes a
// check due, or a cache bad, by editing them in between.
int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

// Writes a moment `daysAgo` days back in the form the manager keeps its last check in, so a test
// can age the check without waiting. Fractions count: 15.01 is about 14 minutes past 15 days.
std::string StoredTime(double daysAgo) {
    const DateTime t = DateTime::Now().AddDays(-daysAgo);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return buf;
}

class ThemeDownloadTest : public ThemeTest {
protected:
    // Every file of every theme is cached and is what the table can use.
    void ExpectAllCachedAndWhole() {
        // An ASSERT in a helper leaves only the helper: the calling test is marked failed but runs
        // on.
        for (const auto& [folder, file] : ThemeFiles()) {
            ASSERT_TRUE(Cached(folder, file)) << folder << "/" << file;
            auto bytes = MoreGameManager::LoadDataFile(file, folder);
            ASSERT_TRUE(bytes);
            if (folder == "bg")
                EXPECT_TRUE(vt::ImageCodec::Decode(*bytes, file)) << file;
            else
                EXPECT_TRUE(ThemeManager::UsablePackage(*bytes, file)) << file;
        }
        EXPECT_TRUE(Cached("", "ThemeBgAB2021"));
        EXPECT_TRUE(Cached("", "ThemeConfig"));
        // No half-written side file anywhere.
        for (const auto& e : fs::recursive_directory_iterator(data))
            EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
    }
};

TEST_F(ThemeDownloadTest, FirstStartFetchesEverythingAndRestartsFetchNothingFor15Days) {
    Start();
    RunUntilIdle();
    ExpectAllCachedAndWhole();
    const auto first = TakeRequests();
    // The catalogue, the thumbnails, then each of the 18 files once.
    EXPECT_EQ(first.size(), 20u);
    EXPECT_EQ(CountContaining(first, " 200 "), 20);
    ASSERT_NE(manager->CurrenConfig(), nullptr);
    EXPECT_EQ(manager->CurrenConfig()->ThemeItemList.size(), 6u);
    EXPECT_NE(manager->GetThemeBg("thumb_maple"), nullptr);
    EXPECT_EQ(manager->GetThemeBg("nothing"), nullptr);
    ASSERT_TRUE(CommonSetting::Instance().ThemeUnlockList);
    EXPECT_EQ(CommonSetting::Instance().ThemeUnlockList->size(), 6u);

    // A restart, then one 14 days after the download: nothing is fetched.
    for (double daysAgo : {-1.0, 14.0}) {
        // -1 leaves the time the first start stored; 14 puts in one that is a day short of the
        // limit.
        if (daysAgo >= 0) vt::Prefs::Instance().SetString(ThemeManager::CheckTimeKey, StoredTime(daysAgo));
        Start();
        RunUntilIdle();
        EXPECT_TRUE(TakeRequests().empty()) << daysAgo;
        ASSERT_NE(manager->CurrenConfig(), nullptr) << "the cached catalogue is in force";
    }
    // 15 days after: the catalogue only (its thumbnail version is the same).
    vt::Prefs::Instance().SetString(ThemeManager::CheckTimeKey, StoredTime(15.01));
    Start();
    RunUntilIdle();
    const auto late = TakeRequests();
    ASSERT_EQ(late.size(), 1u);
    EXPECT_NE(late[0].find("/Android/ssf/themeconfig 200"), std::string::npos);
}

TEST_F(ThemeDownloadTest, ANewThumbnailVersionFetchesOnlyTheThumbnails) {
    Start();
    RunUntilIdle();
    ASSERT_NE(manager->GetThemeBg("thumb_ocean"), nullptr);
    TakeRequests();
    WriteHostCatalogue(ThemeCatalogue(2));
    // Without a stored time the check is due at once. The 18 theme files are still cached, so a
    // new version costs two requests: the catalogue and the thumbnails.
    vt::Prefs::Instance().DeleteKey(ThemeManager::CheckTimeKey);
    Start();
    RunUntilIdle();
    const auto again = TakeRequests();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(CountContaining(again, "/Android/ssf/themeconfig 200"), 1);
    EXPECT_EQ(CountContaining(again, "/Android/ssf/2021/thumb 200"), 1);
    EXPECT_EQ(vt::Prefs::Instance().GetInt(ThemeManager::ConfigVersionKey), 2);
    EXPECT_NE(manager->GetThemeBg("thumb_ocean"), nullptr) << "the new package is loaded";
}

// Each broken answer for one theme's package: that file is not kept, every other file is, and the
// next start fetches it whole.
TEST_F(ThemeDownloadTest, ABrokenAnswerKeepsNothingAndTheNextStartFetchesTheFileAgain) {
    using F = ContentServer::Fault;
    for (F fault : {F::NotFound, F::ServerError, F::CloseMidBody, F::HalfFile}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // Each fault begins from an empty folder and empty preferences, so every pass is a first
        // start and no file from the pass before can hide a failed download.
        fs::remove_all(data);
        fs::create_directories(data);
        vt::Prefs::Instance().DeleteAll();
        server.SetFault("ocean_cards", fault);
        server.SetFault("ocean_h.jpg", fault);
        vt::LogCapture log;
        Start();
        RunUntilIdle();
        EXPECT_FALSE(Cached("2021/ab", "ocean_cards"));
        EXPECT_FALSE(Cached("bg", "ocean_h.jpg"));
        EXPECT_TRUE(Cached("bg", "ocean.jpg"));
        EXPECT_TRUE(Cached("2021/ab", "maple_cards"));
        EXPECT_TRUE(log.Contains("ocean_cards", vt::LogLevel::Error));
        // Chosen, the theme shows the built-in look meanwhile.
        CommonSetting::Instance().ThemeIndex = 1;
        EXPECT_EQ(manager->GetCardFace("Heart12"), nullptr);
        EXPECT_EQ(manager->GetBackground(1, true), nullptr);
        CommonSetting::Instance().ThemeIndex = -1;
        server.SetFault("", F::None);
        TakeRequests();
        Start();
        RunUntilIdle();
        const auto again = TakeRequests();
        // Only the two files that failed: the catalogue's check still counts as done, so a failed
        // theme file does not bring the catalogue down again.
        EXPECT_EQ(again.size(), 2u);
        ExpectAllCachedAndWhole();
    }
}

TEST_F(ThemeDownloadTest, TheThumbnailPackageIsTriedFiveTimes) {
    server.SetFault("2021/thumb", ContentServer::Fault::ServerError);
    Start();
    RunUntilIdle();
    EXPECT_EQ(CountContaining(TakeRequests(), "/Android/ssf/2021/thumb 500"), 5);
    EXPECT_FALSE(Cached("", "ThemeBgAB2021"));
    // Asking for a thumbnail with the file missing tries once more.
    server.SetFault("", ContentServer::Fault::None);
    // The call gives null but queues the package, and a later call finds it once the frames have
    // run.
    EXPECT_EQ(manager->GetThemeBg("thumb_deco"), nullptr);
    RunUntilIdle();
    EXPECT_NE(manager->GetThemeBg("thumb_deco"), nullptr);
}

TEST_F(ThemeDownloadTest, ACatalogueThatDoesNotParseLeavesTheCachedOneInForce) {
    Start();
    RunUntilIdle();
    const std::string cached = MoreGameManager::LoadTxtFile("ThemeConfig");
    TakeRequests();
    for (const std::string& garbage :
         {std::string("<ThemeConfig><ThemeItemList>"), std::string("not xml"),
          ReverseText("<ThemeConfig><ThemeBgVersion>x</ThemeBgVersion></ThemeConfig>")}) {
        std::ofstream(root + "/Android/ssf/themeconfig", std::ios::trunc) << garbage;
        // Deleting the time makes the check due in each pass; otherwise the start would keep to
        // the cache and not read the bad text.
        vt::Prefs::Instance().DeleteKey(ThemeManager::CheckTimeKey);
        Start();
        RunUntilIdle();
        ASSERT_NE(manager->CurrenConfig(), nullptr) << garbage;
        EXPECT_EQ(manager->CurrenConfig()->ThemeItemList.size(), 6u);
        EXPECT_EQ(MoreGameManager::LoadTxtFile("ThemeConfig"), cached)
            << "the cache keeps the good catalogue";
        // One request: a catalogue that does not parse is not asked for again in the same start,
        // and the thumbnails and theme files are already there.
        EXPECT_EQ(TakeRequests().size(), 1u);
    }
    // A damaged cache is fetched again at the next start, whatever the time says.
    MoreGameManager::SaveTxtFile("ThemeConfig", "garbage");
    vt::Prefs::Instance().SetString(ThemeManager::CheckTimeKey, StoredTime(1));
    std::ofstream(root + "/Android/ssf/themeconfig", std::ios::trunc)
        << ReverseText(ThemeCatalogue().ToXml());
    Start();
    RunUntilIdle();
    EXPECT_EQ(CountContaining(TakeRequests(), "themeconfig 200"), 1);
    ASSERT_NE(manager->CurrenConfig(), nullptr);
    EXPECT_EQ(manager->CurrenConfig()->ThemeItemList.size(), 6u);
}

TEST_F(ThemeDownloadTest, HostileNamesAreRefusedAndNothingIsWrittenOutsideTheDataFolder) {
    ThemeConfig config = ThemeCatalogue();
    const ThemeItem good = config.ThemeItemList[0];
    config.ThemeItemList.resize(1);
    const std::vector<std::array<std::string, 3>> names = {
        {"../../escape", "x_cards", "t1"},
        {"bg1", "../../../escape_cards", "t2"},
        {"bg2", "/tmp/escape_cards", "t3"},
        {"bg3", "x\\..\\..\\escape", "t4"},
        {"C:escape", "y_cards", "t5"},
        {"bg4", "z_cards", "../t6"},
        {"..", "w_cards", "t7"},
        {"bg5", "sub/escape_cards", "t8"},
    };
    // Each row spoils one of the three names and leaves the other two plain, so a refusal can be
    // put down to that name. The item's id is the list's size before it is added, so it equals its
    // index: the first row is 1, the last 8.
    for (const auto& [bg, ab, thumb] : names) {
        ThemeItem item = good;
        item.Id = static_cast<int>(config.ThemeItemList.size());
        item.BgIndex = bg;
        item.ABName = ab;
        item.Thumb = thumb;
        config.ThemeItemList.push_back(item);
    }
    WriteHostCatalogue(config);
    // Files the hostile names would reach, so a request that got through would find something.
    const fs::path outside = fs::path(store.Dir());
    std::ofstream(outside / "escape_cards") << "x";
    // Lists what lies under the store, leaving out the data folder and the preferences, which a
    // start may change. Directory order is unspecified, so the paths are sorted before the two
    // lists are compared.
    const auto before = [&] {
        std::vector<std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(outside))
            // The preferences store lies beside the data folder here.
            if (e.path().string().rfind(data, 0) != 0 && e.path().filename().string().rfind("prefs", 0) != 0)
                all.push_back(e.path().string());
        std::sort(all.begin(), all.end());
        return all;
    };
    const auto listed = before();
    vt::LogCapture log;
    Start();
    RunUntilIdle();
    EXPECT_EQ(before(), listed);
    // Only the good theme's files were asked for.
    const auto requests = TakeRequests();
    // The catalogue, the thumbnail package, and the first theme's two backgrounds and card
    // package.
    EXPECT_EQ(requests.size(), 5u);
    EXPECT_EQ(CountContaining(requests, "escape"), 0);
    for (size_t i = 1; i < config.ThemeItemList.size(); ++i) {
        // With `true` a missing file is queued, as `TheQueueHoldsEachFileOnce` shows; the empty
        // download list after the loop shows that a refused name does not get that far.
        EXPECT_FALSE(manager->CheckResourceLoad(&manager->CurrenConfig()->ThemeItemList[i], true));
        EXPECT_EQ(manager->GetBackground(static_cast<int>(i), false), nullptr);
    }
    EXPECT_TRUE(manager->DownloadList().empty());
    EXPECT_TRUE(log.Contains("names a file outside its folder", vt::LogLevel::Error));
    EXPECT_TRUE(manager->CheckResourceLoad(&manager->CurrenConfig()->ThemeItemList[0], false));
}

TEST(ThemeNames, OnlyPlainFileNamesPass) {
    // The length 3 keeps the zero byte in `a\0b`; built from the pointer alone the string would be
    // just `a`. One dot inside a name passes, as in `a.b`, two in a row do not.
    for (const std::string& bad :
         std::vector<std::string>{"", ".", "..", "a/b", "a\\b", "../a", "a..b", "C:a", std::string("a\0b", 3),
                                  "/abs", "tab\there", std::string(200, 'a')})
        EXPECT_FALSE(ThemeManager::SafeFileName(bad)) << bad;
    for (const std::string& good :
         std::vector<std::string>{"meadow", "meadow_cards", "thumb_1", "a.b", "名字"})
        EXPECT_TRUE(ThemeManager::SafeFileName(good)) << good;
}

TEST_F(ThemeDownloadTest, AServerKilledMidDownloadAndStartedAgainEndsWithEveryFileWhole) {
    // The port is read before the stop because the second server must answer at the same address
    // the manager was given.
    const int port = server.Port();
    Start();
    // Until a few of the files are in.
    for (int i = 0; i < 3000; ++i) {
        // Frames are run by hand, since `RunUntilIdle` would finish all the downloads and leave
        // nothing to interrupt. The pauses give the server time to answer, at least 0.6 seconds
        // over 3000 passes.
        Frame();
        if (Cached("bg", "maple.jpg")) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(Cached("bg", "maple.jpg"));
    server.Stop();
    RunUntilIdle();
    EXPECT_FALSE(Cached("2021/ab", "deco_cards"));
    ContentServer again;
    again.SetLogger([](const std::string&) {});
    ASSERT_TRUE(again.Start(root, port));
    Start();
    RunUntilIdle();
    ExpectAllCachedAndWhole();
    again.Stop();
}

TEST_F(ThemeDownloadTest, ACachedFileThatIsGoneOrDamagedIsFetchedAgain) {
    Start();
    RunUntilIdle();
    TakeRequests();
    MoreGameManager::DeleteCacheFile("meadow_cards", "2021/ab");
    Start();
    RunUntilIdle();
    EXPECT_EQ(TakeRequests().size(), 1u);
    ExpectAllCachedAndWhole();
    // The cached catalogue lost a day after the last check: fetched at once, not 14 days later.
    MoreGameManager::DeleteCacheFile("ThemeConfig");
    Start();
    RunUntilIdle();
    EXPECT_EQ(CountContaining(TakeRequests(), "themeconfig 200"), 1);
    ASSERT_NE(manager->CurrenConfig(), nullptr);
    // A damaged package of the chosen theme: dropped when it does not open, fetched again.
    MoreGameManager::SaveTxtFile("deco_cards", "PK not a package", "2021/ab");
    CommonSetting::Instance().ThemeIndex = 5;
    vt::LogCapture log;
    // Opening the package fails here, which removes the bad file and queues a new one; until that
    // arrives the call gives null.
    EXPECT_EQ(manager->GetCardFace("Spade1"), nullptr);
    RunUntilIdle();
    EXPECT_EQ(TakeRequests().size(), 1u);
    ASSERT_NE(manager->GetCardFace("Spade1"), nullptr);
    EXPECT_EQ(manager->GetCardFace("Spade1")->Size().x, 96);
    CommonSetting::Instance().ThemeIndex = -1;
}

TEST_F(ThemeDownloadTest, AChosenThemeShowsOnceItsFilesArrive) {
    CommonSetting::Instance().ThemeIndex = 2;
    int told = 0;
    Start();
    // Set before the first frame runs, so no arrival is missed. All 18 theme files come in, but
    // only the chosen theme's three are told.
    manager->OnChosenThemeFiles = [&] { ++told; };
    EXPECT_EQ(manager->GetCardFace("Club7"), nullptr);
    RunUntilIdle();
    EXPECT_EQ(told, 3) << "the two backgrounds and the package";
    for (int suit = 0; suit < 4; ++suit)
        for (int n = 1; n <= 13; ++n) {
            const char* names[] = {"Spade", "Heart", "Club", "Diamond"};
            EXPECT_NE(manager->GetCardFace(names[suit] + std::to_string(n)), nullptr);
        }
    auto portrait = manager->GetBackground(2, false);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->Size().x, 720);
    auto landscape = manager->GetBackground(2, true);
    ASSERT_NE(landscape, nullptr);
    EXPECT_EQ(landscape->Size().x, 1280);
    // Asking for the landscape released the portrait's picture even though `portrait` still points
    // to its object, so its width had to be checked first.
    EXPECT_EQ(portrait->Size().x, 0) << "only one background is held";
    CommonSetting::Instance().ThemeIndex = -1;
}

TEST_F(ThemeDownloadTest, SettingsOfAnEarlierVersionLoseTheOldCacheFilesOnce) {
    MoreGameManager::SaveTxtFile("ThemeBgAB", "old");
    for (int i = 0; i <= 16; ++i) MoreGameManager::SaveTxtFile(std::to_string(i), "old", "ab");
    // The old names are 0 to 16; 17 lies just past them and must survive, so the cleanup goes by
    // name and does not empty the folder.
    MoreGameManager::SaveTxtFile("17", "kept", "ab");
    CommonSetting::Instance().VersionTheme203 = false;
    Start();
    EXPECT_FALSE(Cached("", "ThemeBgAB"));
    for (int i = 0; i <= 16; ++i) EXPECT_FALSE(Cached("ab", std::to_string(i)));
    EXPECT_TRUE(Cached("ab", "17"));
    EXPECT_TRUE(CommonSetting::Instance().VersionTheme203);
    RunUntilIdle();
}

TEST_F(ThemeDownloadTest, TheQueueHoldsEachFileOnce) {
    // Nothing is expected to listen on port 1, so every request fails and the manager is left with
    // no catalogue.
    AppConfig::Override("WebHost", "http://127.0.0.1:1");
    Start();
    RunUntilIdle();
    ASSERT_EQ(manager->CurrenConfig(), nullptr);
    // With a catalogue from the cache and no host, each missing file is queued once and dropped.
    MoreGameManager::SaveTxtFile("ThemeConfig", ReverseText(ThemeCatalogue().ToXml()));
    Start();
    ASSERT_NE(manager->CurrenConfig(), nullptr);
    const ThemeItem* item = &manager->CurrenConfig()->ThemeItemList[3];
    EXPECT_FALSE(manager->CheckResourceLoad(item, true));
    EXPECT_FALSE(manager->CheckResourceLoad(item, true));
    // Two calls for one theme give 3 entries, not 6.
    EXPECT_EQ(manager->DownloadList().size(), 3u);
    manager->CheckResourceLoad();
    // The full check adds the other five themes' 15 files to the 3 already queued and does not
    // queue those again: 18.
    EXPECT_EQ(manager->DownloadList().size(), 18u);
    RunUntilIdle();
    // A failed file leaves the queue too, so the manager goes idle with no host.
    EXPECT_TRUE(manager->DownloadList().empty());
}

}  // namespace

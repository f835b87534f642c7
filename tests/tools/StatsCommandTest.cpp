// vantile-cli stats on records written through the real store: what the panel shows, the
// record's correction, and the answers for a missing or unreadable record.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/RecordTestSupport.h"
#include "tests/support/Process.h"

using namespace vantile;
using vantile::testsupport::TempStore;

namespace {

// With merge, the messages on stderr come in the output too.
vt::test::RunResult Stats(const std::string& dir, vt::test::Errors errors = vt::test::Errors::Drop) {
    return vt::test::RunShell(std::string(VANTILE_CLI_PATH) + " stats --data-dir " + dir, errors);
}
constexpr auto kMerge = vt::test::Errors::Merge;

}  // namespace

TEST(StatsCommandTest, PrintsAPreparedRecordAsThePanelShowsIt) {
    TempStore store;
    PlayerData& p = PlayerData::Instance();
    p.PlayCounts = 3;
    p.GameWonCounts = 2;
    p.GameBestTime = 75;
    p.GameLongTime = 3725;
    p.GameTotalTime = 3800;
    p.GameBestStep = 84;
    p.GameLongStep = 131;
    p.GameNoPopCounts = 1;
    p.GameHighScore = 14520;
    p.GameWinStreak = 2;
    p.GameBestStreak = 3;
    ASSERT_TRUE(p.Save());
    ASSERT_TRUE(vt::Prefs::Instance().Save());

    const vt::test::RunResult r = Stats(store.Dir());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Games Won: 2 (67%)\n"
              "Games Lost: 1\n"
              "Shortest Time: 01:15\n"
              "Longest Time: 01:02:05\n"
              "Average Time: 21:06\n"
              "Fewest Moves: 84\n"
              "Most Moves: 131\n"
              "Wins Without Undo: 1\n"
              "High Score: 14520\n"
              "Current Streak: 2\n"
              "Longest Streak: 3\n");
}

TEST(StatsCommandTest, CorrectsAPlayCountBelowTheWinsWithoutWritingIt) {
    TempStore store;
    PlayerData::Instance().GameWonCounts = 5;
    PlayerData::Instance().PlayCounts = 2;
    ASSERT_TRUE(PlayerData::Instance().Save());
    ASSERT_TRUE(vt::Prefs::Instance().Save());
    const vt::test::RunResult r = Stats(store.Dir());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Games Won: 5 (100%)\nGames Lost: 0\n"), std::string::npos) << r.out;
    store.Restart();
    EXPECT_EQ(PlayerData::Instance().PlayCounts, 2);
}

TEST(StatsCommandTest, MissingOrUnreadableRecords) {
    TempStore store;
    // No store file at all.
    vt::test::RunResult r = Stats(store.Dir() + "/nowhere", kMerge);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "stats: no preferences store at " + store.Dir() + "/nowhere/prefs\n");

    // A store without a player record: a new player's statistics.
    vt::Prefs::Instance().SetInt("Kind1LunchCount", 1);
    ASSERT_TRUE(vt::Prefs::Instance().Save());
    r = Stats(store.Dir(), kMerge);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("no player record stored"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Games Won: 0\nGames Lost: 0\nShortest Time: 00:00\n"), std::string::npos) << r.out;

    // A record that does not decrypt: the fallback is shown and said, the store left alone.
    vt::Prefs::Instance().SetString("PlayerData", "certainly not a record");
    ASSERT_TRUE(vt::Prefs::Instance().Save());
    r = Stats(store.Dir(), kMerge);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("the player record cannot be read"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Games Won: 0\n"), std::string::npos) << r.out;
    store.Restart();
    EXPECT_EQ(vt::Prefs::Instance().GetString("PlayerData", ""), "certainly not a record");
}

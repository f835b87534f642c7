// The rate-us question through the real binary on a data folder of its own: a stored player at
// nine launches is asked at this start, rates, and the record and the event file say so.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/CommonSetting.h"
#include "app/PlayerData.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/GameRun.h"

using namespace vantile;

namespace {

using vt::test::RunResult;

class RateUsRun : public testsupport::GameRun {
protected:
    void StorePlayer(int launches) {
        testsupport::ForgetRecords();
        PlayerData& player = PlayerData::Instance();
        player.NotFirstGame = true;
        player.MagicGuide = true;
        player.LaunchCountForPellory = launches;
        ASSERT_TRUE(player.Save());
        ASSERT_TRUE(vt::Prefs::Instance().Save());
        testsupport::ForgetRecords();
    }
};

TEST_F(RateUsRun, TheTenthStartAsksAndARatingIsKeptAndReported) {
    StorePlayer(9);
    const RunResult run = Play(
        "wait 240\n"
        "expect RateUsPanel/Panel/Stars/Star5\n"
        "tap RateUsPanel/Panel/btnRate\n"
        "wait 80\n"
        "expect-not RateUsPanel/Panel\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string records = Cli("records").out;
    EXPECT_TRUE(Has(records, "<IsRated>true</IsRated>")) << records;
    EXPECT_TRUE(Has(records, "<LaunchCountForPellory>10</LaunchCountForPellory>")) << records;
    const std::string events = Cli("events Rate").out;
    EXPECT_TRUE(Has(events, "Rate open=1")) << events;

    // Twenty starts on, rated: not asked again.
    StorePlayer(19);
    const RunResult again = Play("wait 240\nexpect-not RateUsPanel/Panel\n");
    EXPECT_EQ(again.status, 0) << again.out;
}

}  // namespace

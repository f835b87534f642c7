// The rate-us question through the real binary on a data folder of its own: a stored player at
// nine launches is asked at this start, rates, and the record and the event file say so.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/CommonSetting.h"
#include "app/PlayerData.h"
#include "engine/prefs/Prefs.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Process.h"

using namespace vantile;

namespace {

using vt::test::RunResult;

class RateUsRun : public ::testing::Test {
protected:
    // Another process uses the store file meanwhile: this one lets go of it and reads it again.
    RunResult Outside(const std::string& command) {
        testsupport::ForgetRecords();
        vt::Prefs::Close();
        RunResult r = vt::test::RunShell(command, vt::test::Errors::Merge);
        vt::Prefs::Open(store.StorePath());
        return r;
    }
    RunResult Play(const std::string& script) {
        const std::string path = store.Dir() + "/script.txt";
        std::ofstream(path) << script;
        return Outside("LANGUAGE=en " + std::string(VANTILE_GAME_PATH) + " --headless --seed 7 --data-dir " +
                       store.Dir() + " --script " + path);
    }
    RunResult Cli(const std::string& args) {
        return Outside(std::string(VANTILE_CLI_PATH) + " " + args + " --data-dir " + store.Dir());
    }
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
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    testsupport::TempStore store;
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

// The rules guide through the real binary on a data folder of its own: a new player who asked
// for the guide meets it at the first launch, walks it to its last page with the pointer and
// starts playing from there.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerData.h"
#include "tests/support/GameRun.h"

using namespace vantile;

namespace {

using RulesRun = testsupport::GameRun;

TEST_F(RulesRun, ANewPlayerWhoAskedForTheGuideWalksItToTheEndAndPlays) {
    testsupport::ForgetRecords();
    PlayerData& player = PlayerData::Instance();
    player.NotFirstGame = false;
    player.NeedGuide = true;
    ASSERT_TRUE(player.Save());
    Keep();

    std::string script =
        "wait 150\n"
        "expect RulesPanel/Panel/Frame/FirstPanel\n"
        "expect-not RulesPanel/Panel/Frame/btnStart\n";
    for (int page = 1; page <= 6; ++page) script += "tap RulesPanel/Panel/Frame/btnRight\nwait 5\n";
    script +=
        "expect RulesPanel/Panel/Frame/OtherPanel/GuideImage\n"
        "tap RulesPanel/Panel/Frame/btnStart\n"
        "wait 80\n"
        "expect-not RulesPanel/Panel/Frame\n"
        "move 1a\n";
    const vt::test::RunResult run = Play(script);
    ASSERT_EQ(run.status, 0) << run.out;
}

}  // namespace

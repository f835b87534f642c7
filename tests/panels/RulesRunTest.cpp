// The rules guide through the real binary on a data folder of its own: a new player who asked
// for the guide meets it at the first launch, walks it to its last page with the pointer and
// starts playing from there.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/PlayerData.h"
#include "engine/prefs/Prefs.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Process.h"

using namespace vantile;

namespace {

TEST(RulesRun, ANewPlayerWhoAskedForTheGuideWalksItToTheEndAndPlays) {
    testsupport::TempStore store;
    testsupport::ForgetRecords();
    PlayerData& player = PlayerData::Instance();
    player.NotFirstGame = false;
    player.NeedGuide = true;
    ASSERT_TRUE(player.Save());
    ASSERT_TRUE(vt::Prefs::Instance().Save());
    testsupport::ForgetRecords();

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
    const std::string path = store.Dir() + "/script.txt";
    std::ofstream(path) << script;
    vt::Prefs::Close();
    const vt::test::RunResult run =
        vt::test::RunShell(std::string("LANGUAGE=en ") + VANTILE_GAME_PATH +
                               " --headless --seed 7 --data-dir " + store.Dir() + " --script " + path,
                           vt::test::Errors::Merge);
    vt::Prefs::Open(store.StorePath());
    ASSERT_EQ(run.status, 0) << run.out;
}

}  // namespace

// The quit panel through the real binary: the back key on the table opens it, its close button,
// its "Keep Playing" and the back key close it, its store button opens the promoted game's page
// with the quit panel's campaign, and its quit ends the run with status 0 and the records saved.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameRun.h"

using namespace vantile;

namespace {

using vt::test::RunResult;

class QuitRun : public testsupport::GameRun {};

constexpr const char* kOpen =
    "wait 240\n"
    "back\n"
    "wait 60\n"
    "expect UIParent/QuitPanel/prize/btnQuit\n";

TEST_F(QuitRun, BackOpensItAndEachWayBackClosesIt) {
    const std::string closed = "wait 70\nexpect-not UIParent/QuitPanel\n";
    const RunResult run =
        Play(std::string(kOpen) + "tap UIParent/QuitPanel/prize/btnClose\n" + closed + kOpen + "back\n" +
             closed + kOpen + "tap UIParent/QuitPanel/prize/btnStay\n" + closed + kOpen +
             "tap UIParent/QuitPanel/prize/btnGet\nwait 10\n" + "expect UIParent/QuitPanel/prize\n");
    ASSERT_EQ(run.status, 0) << run.out;
    // The store page of a built-in game, its referrer carrying the quit panel's campaign.
    EXPECT_TRUE(Has(run.out, "&referrer=utm_source%3DVantile_QuitPanel%26utm_medium%3DVantile_QuitPanel"))
        << run.out;
    EXPECT_TRUE(Has(run.out, "id=app.vantile.")) << run.out;
}

TEST_F(QuitRun, QuitEndsTheRunWithTheRecordsSaved) {
    const RunResult run = Play(std::string(kOpen) + "tap UIParent/QuitPanel/prize/btnQuit\nwait 60\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(Has(run.out, "quit panel: the player quits")) << run.out;
    const std::string records = Cli("records").out;
    EXPECT_TRUE(Has(records, "<LaunchCountForPellory>1</LaunchCountForPellory>")) << records;
    EXPECT_TRUE(Has(records, "<NotFirstGame>true</NotFirstGame>")) << records;

    // The game is gone after the quit: a script line after it has nothing to act on.
    const RunResult after =
        Play(std::string(kOpen) + "tap UIParent/QuitPanel/prize/btnQuit\nwait 60\nexpect UIParent\n");
    EXPECT_NE(after.status, 0);
    EXPECT_TRUE(Has(after.out, "the game has quit")) << after.out;
}

}  // namespace

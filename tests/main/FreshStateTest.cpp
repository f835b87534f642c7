// The run's single instances end with the run: one call (a test's fixture, the engine's end)
// leaves what a fresh process has, so tests pass in any order in one process.
#include <gtest/gtest.h>

#include "app/AppConfig.h"
#include "app/AppGameRoot.h"
#include "app/CommonSetting.h"
#include "app/DispatcherHelper.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "device/PhoneScreenChange.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Node.h"
#include "engine/core/Singletons.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Templates.h"
#include "results/WinAnimation.h"
#include "table/NewGamePage.h"
#include "table/TableServices.h"
#include "tests/app/RecordTestSupport.h"

namespace vantile {
namespace {

constexpr const char* kProbe = "Prefabs/Probe";

// What earlier tests used to leave behind, each of which once made a later test fail.
void LeaveStateBehind() {
    PlayerData::Instance().NotFirstGame = true;
    GameData::Instance().RandomNumber = 4711;
    CommonSetting::Instance().LeftHand = true;
    vt::Templates::Register(kProbe, [](vt::Node* parent) { return vt::Node::Create("Probe", parent); });
    PhoneScreenChange::OnOrientationChange().Add([] {});
    NewGamePage::RequestDealAtStart(1234);
    TableServices::Get().bannerShow = [](bool) {};
    AppGameRoot::ServiceHooks().missionWin = [] {};
    DispatcherHelper::Instance().AddListener(1, EventHandler(+[](IEventData*) {}));
    vt::Audio::Instance().Add("probe", std::vector<int16_t>(64), 22050);
    vt::Audio::Instance().PlayOneShot("probe");
    ASSERT_TRUE(AppConfig::Override("NewPlayerQuestion", "false"));
    SetNextWinShow(2);
}

void ExpectFresh() {
    EXPECT_FALSE(PlayerData::Instance().NotFirstGame);
    EXPECT_EQ(GameData::Instance().RandomNumber, GameData().RandomNumber);
    EXPECT_FALSE(CommonSetting::Instance().LeftHand);
    EXPECT_FALSE(vt::Templates::Has(kProbe));
    EXPECT_EQ(PhoneScreenChange::OnOrientationChange().Count(), 0u);
    EXPECT_FALSE(NewGamePage::DealRequestPending());
    EXPECT_FALSE(TableServices::Get().bannerShow);
    EXPECT_FALSE(AppGameRoot::ServiceHooks().missionWin);
    EXPECT_EQ(DispatcherHelper::Instance().GetKeyListenCount(1), 0);
    EXPECT_FALSE(vt::Audio::Instance().Has("probe"));
    EXPECT_EQ(vt::Audio::Instance().PlayCount("probe"), 0);
    EXPECT_FALSE(AppConfig::IsOverridden("NewPlayerQuestion"));
    EXPECT_TRUE(vt::Prefs::Instance().Path().empty());
    EXPECT_EQ(NextWinShow(), -1);
}

TEST(FreshStateTest, OneResetLeavesWhatAFreshProcessHas) {
    testsupport::TempStore store;
    LeaveStateBehind();
    vt::Singletons::ResetAll();
    ExpectFresh();
}

// The game's run ends with its engine: the records not saved by then are not kept in memory for
// a next engine. An engine made inside another (a tool's preview) leaves the outer run alone.
TEST(FreshStateTest, TheOutermostEngineEndsTheRunsState) {
    vt::EngineOptions o;
    o.headless = true;
    auto outer = std::make_unique<vt::Engine>(o);
    LeaveStateBehind();
    { vt::Engine inner(o); }
    EXPECT_TRUE(PlayerData::Instance().NotFirstGame);
    EXPECT_TRUE(vt::Templates::Has(kProbe));
    outer.reset();
    ExpectFresh();
}

}  // namespace
}  // namespace vantile

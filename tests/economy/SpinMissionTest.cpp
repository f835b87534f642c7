// The lucky spin's rules and wheel, and the novice mission's progress, claims and stored text,
// in a headless world with the root and the real preferences store.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommonSetting.h"
#include "app/DateTime.h"
#include "app/TimeManager.h"
#include "economy/Mission.h"
#include "economy/MissionPanel.h"
#include "economy/SpinData.h"
#include "economy/SpinPanel.h"
#include "engine/core/Node.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/economy/EconomySupport.h"

namespace vantile {
namespace {

using testsupport::EconomyTest;

// Covers the spin and the mission from plain functions up to the open panels. Draw, angle, time
// and parsing are called directly; the fixtures then drive the root, the mission controller and
// the panels under a set clock or a set number of wins, and step frames to let animations finish.
// CommonSetting, the preferences store and the mission controller outlive a single test, so the
// fixtures reset what they depend on before use. Checks on a closing panel go through a weak
// reference, because its node is destroyed.
std::vector<SpinItem> Weights(std::initializer_list<int> percents) {
    std::vector<SpinItem> items;
    for (int p : percents) items.push_back({RewardType::Gold, 10, p});
    return items;
}

TEST(SpinRules, TheDrawGivesEachItemItsShareOfR) {
    const auto items = Weights({10, 20, 30, 10, 10, 5, 5, 10});
    // The weights add up to 10, 30, 60, 70, 80, 85, 90 and 100, and the expected prize is the
    // first item whose running sum reaches r. So 89 and 90 give item 6, and 91 gives item 7.
    struct Case {
        int r, prize;
    };
    // Item 0 takes 0..10 (eleven values), item 1 11..30, ..., the last one value fewer than its weight.
    for (const Case c : {Case{0, 0}, {10, 0}, {11, 1}, {30, 1}, {31, 2}, {89, 6}, {90, 6}, {91, 7}, {99, 7}})
        EXPECT_EQ(DrawSpinPrize(items, c.r), c.prize) << c.r;
}

TEST(SpinRules, TheWheelStopsOnItsSlotAfterItsTurns) {
    // Four full turns are 1440 degrees. The other 67.5 are one and a half slots of 45 degrees on a
    // wheel of eight.
    EXPECT_FLOAT_EQ(SpinEndAngle(4, 2), 1507.5f);
    // Both times fit one second plus half a second per turn: 1 + 2 = 3 for four turns, 1 + 3 = 4
    // for six.
    EXPECT_FLOAT_EQ(SpinTurnTime(4), 3.0f);
    EXPECT_FLOAT_EQ(SpinTurnTime(6), 4.0f);
    EXPECT_EQ(SpinPanel::CountdownText(5400), "01:30:00");
    EXPECT_EQ(SpinPanel::CountdownText(86399), "23:59:59");
}

TEST(SpinRules, TheDataFileIsReadAndBadOnesAreRefused) {
    std::ifstream in(std::string(VANTILE_TEST_ASSETS) + "/Spin/SpinData.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto data = SpinData::Parse(text.str(), error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->SpinItemList.size(), 8u);
    // One entry of weight 12 with its trailing comma. Seven of them make 84, so the eighth must
    // weigh 16 to reach 100.
    const std::string eight = R"({"Type":"Gold","Count":5,"Percent":12},)";
    std::string sevenOfThem;
    for (int i = 0; i < 7; ++i) sevenOfThem += eight;
    // The last three texts each break one rule: a total of 99, an unknown type, and a count of
    // zero. The first two have no list of eight at all.
    for (const std::string& bad :
         {std::string("[]"), std::string("{\"SpinItemList\":[]}"),
          "{\"SpinItemList\":[" + sevenOfThem + R"({"Type":"Gold","Count":5,"Percent":15}]})",
          "{\"SpinItemList\":[" + sevenOfThem + R"({"Type":"Ruby","Count":5,"Percent":16}]})",
          "{\"SpinItemList\":[" + sevenOfThem + R"({"Type":"Gold","Count":0,"Percent":16}]})"}) {
        error.clear();
        EXPECT_FALSE(SpinData::Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(SpinData::Parse(
        "{\"SpinItemList\":[" + sevenOfThem + R"({"Type":"Magic","Count":1,"Percent":16}]})", error))
        << error;
}

class SpinStatusTest : public EconomyTest {
protected:
    // Drops the spin time and video count left by earlier tests. It has to happen before a test
    // takes its reference to the instance.
    SpinStatusTest() { CommonSetting::ResetInstance(); }
};

// The free spin on a first run and on every new day; then up to five video spins; a clock moved
// back to before the last spin gives no spin of its own.
TEST_F(SpinStatusTest, FreeThenVideoSpinsThenNone) {
    ScopedTestClock clock(120);
    clock.SetLocalNow(2024, 3, 15, 22, 30);
    PlugAds(true);
    CommonSetting& s = CommonSetting::Instance();
    // The status codes as used here: 4 is a free spin, 1 a video spin, 3 a video spin with no ads
    // plugged in, and 0 none left for the day.
    EXPECT_EQ(root->GetSpinStatus(), 4);
    s.SpinTime = TimeManager::NextDayStart(s.SpinTime);  // the free spin ends
    EXPECT_EQ(root->GetSpinStatus(), 1);
    // From 22:30 local time to midnight is 5400 seconds.
    EXPECT_EQ(SpinPanel::CountdownText(SpinPanel::SecondsToNextFreeSpin()), "01:30:00");
    PlugAds(false);
    EXPECT_EQ(root->GetSpinStatus(), 3);
    PlugAds(true);
    s.VideoCount = 4;
    EXPECT_EQ(root->GetSpinStatus(), 1);
    s.VideoCount = 5;
    EXPECT_EQ(root->GetSpinStatus(), 0);
    // Asking for the status also writes: on the first call of a new day it sets VideoCount from 5
    // back to 0.
    clock.SetLocalNow(2024, 3, 16, 0, 0, 1);
    EXPECT_EQ(root->GetSpinStatus(), 4);
    EXPECT_EQ(s.VideoCount, 0);
    s.SpinTime = TimeManager::NextDayStart(s.SpinTime);
    s.VideoCount = 5;
    // Back to the day before: no free spin, no more videos; that day stands in for today.
    clock.SetLocalNow(2024, 3, 15, 12, 0);
    EXPECT_EQ(root->GetSpinStatus(), 0);
    // SpinTime lay ahead of the clock and is pulled back to local midnight of 15 March, kept as
    // UTC. That is why 16 March offers a free spin again below.
    EXPECT_EQ(s.SpinTime, DateTime(2024, 3, 15, 0, 0, 0, DateTimeKind::Local).ToUniversalTime());
    clock.SetLocalNow(2024, 3, 16, 0, 0, 1);
    EXPECT_EQ(root->GetSpinStatus(), 4);
}

TEST_F(SpinStatusTest, TheWheelEndsOnThePrizeAfterItsTurnAndClosingClaimsIt) {
    ScopedTestClock clock(0);
    clock.SetLocalNow(2024, 3, 15, 10, 0);
    PlugAds(true);
    vt::Node* n = BasePanel::OpenPanel(SpinPanel::TemplatePath);
    ASSERT_NE(n, nullptr);
    const vt::Weak<vt::Node> alive(n);
    Frame(2);
    auto* panel = n->GetComponent<SpinPanel>();
    ASSERT_NE(panel->SpinData_, nullptr);
    panel->SpinElementTransform->SetRotation(0);
    // The prize index comes first and the turns second, the reverse of SpinEndAngle(4, 2), which
    // gives the angle expected at the end.
    panel->Turn(2, 4);
    Frame(30);  // the half-second step back
    EXPECT_NEAR(panel->SpinElementTransform->Rotation(), -50, 0.5);
    // At 60 frames a second the three-second turn takes 180 frames after the step back. After 179
    // the wheel still moves and nothing can be claimed; two more frames settle it exactly on its
    // angle.
    Frame(179);
    EXPECT_LT(panel->SpinElementTransform->Rotation(), 1507.5f);
    EXPECT_FALSE(panel->canclaim);
    Frame(2);
    EXPECT_FLOAT_EQ(panel->SpinElementTransform->Rotation(), 1507.5f);
    EXPECT_TRUE(panel->canclaim);
    // Copied before the click, because closing destroys the panel.
    const SpinItem prize = panel->SpinData_->SpinItemList[2];
    const int64_t coins = CommonSetting::Instance().Coin;
    panel->OnClick(0);  // close: claims first
    Frame(90);
    // The prize comes from the data file, so it may be charges instead of coins, and then the
    // coins must not change.
    EXPECT_EQ(CommonSetting::Instance().Coin - coins, prize.Type == RewardType::Gold ? prize.Count : 0);
    Frame(30);
    EXPECT_FALSE(alive);
}

// The mission with levels at 1, 3 and 5 wins, 10 coins, a charge and 30 coins, and a chest.
class MissionTest : public EconomyTest {
protected:
    MissionTest() {
        // The stored progress goes first and the old controller second, so the instance fetched
        // below starts without either.
        vt::Prefs::Instance().DeleteKey(NoviceTaskController::Key);
        NoviceTaskController::ResetInstance();
        std::string error;
        definition = NewMission::Parse(R"({"Id":3,"Days":30,"MissionType":"WonCount","MissionList":[
            {"PlayCount":1,"RewardList":[{"Type":"Gold","Count":10}]},
            {"PlayCount":3,"RewardList":[{"Type":"Magic","Count":1}]},
            {"PlayCount":5,"RewardList":[{"Type":"Gold","Count":30}]}],
            "ExtraRewardList":[{"Type":"Gold","Count":100},{"Type":"Magic","Count":2}]})",
                                       error);
        EXPECT_TRUE(definition) << error;
        mission = &NoviceTaskController::Instance();
        // The definition has to be in place before LoadData, which reads the progress for it.
        mission->NewMissionData = definition;
        mission->LoadData();
    }
    // Keeps this small mission from reaching tests that run later in the same process.
    ~MissionTest() override { NoviceTaskController::ResetInstance(); }
    void Wins(int n) {
        for (int i = 0; i < n; ++i) mission->AddProcess(1, MissionType::WonCount);
    }
    std::optional<NewMission> definition;
    NoviceTaskController* mission = nullptr;
};

TEST_F(MissionTest, LevelsBecomeClaimableByWinsAndTheChestWithTheTopLevel) {
    Wins(1);
    EXPECT_EQ(mission->GetLevelStatus(0), kRewardClaimable);
    // The result tells whether the claim was paid: true once, then false for the level already
    // claimed and for one not yet reached.
    EXPECT_TRUE(mission->OnClickReward(0));
    EXPECT_FALSE(mission->OnClickReward(0));
    EXPECT_FALSE(mission->OnClickReward(1));
    Wins(2);
    EXPECT_EQ(mission->GetLevelStatus(1), kRewardClaimable);
    EXPECT_EQ(mission->GetExtraRewardStatus(), kRewardNotEarned);
    Wins(2);
    // The top level with level 2 unclaimed: the chest is earned all the same.
    EXPECT_EQ(mission->GetLevelStatus(2), kRewardClaimable);
    EXPECT_EQ(mission->GetExtraRewardStatus(), kRewardClaimable);
    const int64_t coins = CommonSetting::Instance().Coin;
    EXPECT_TRUE(mission->OnClickExtraReward());
    EXPECT_EQ(CommonSetting::Instance().Coin - coins, 100);
    // The chest before the lower levels: the mission runs on.
    EXPECT_FALSE(mission->MissionOver());
    EXPECT_TRUE(mission->ShowRedPoint());
    EXPECT_TRUE(mission->OnClickReward(1));
    EXPECT_TRUE(mission->OnClickReward(2));
    EXPECT_TRUE(mission->MissionOver());
    EXPECT_FALSE(mission->ShowRedPoint());
    Wins(3);
    EXPECT_EQ(mission->GetCompleteCount(), 5);  // no longer counted
}

TEST_F(MissionTest, TheThirdWinMakesTheFirstTwoLevelsClaimableAtOnce) {
    Wins(3);
    EXPECT_EQ(mission->GetLevelStatus(0), kRewardClaimable);
    EXPECT_EQ(mission->GetLevelStatus(1), kRewardClaimable);
    EXPECT_EQ(mission->GetLevelStatus(2), kRewardNotEarned);
}

TEST_F(MissionTest, TheStoredTextRoundTripsAndADamagedOneIsKeptAside) {
    Wins(3);
    ASSERT_TRUE(mission->OnClickReward(0));
    const std::string text = vt::Prefs::Instance().GetString(NoviceTaskController::Key);
    EXPECT_EQ(text.substr(0, 11), "3_3_False_{");
    auto again = MissionSaveData::Parse(text);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Count, 3);
    EXPECT_FALSE(again->Complete);
    EXPECT_EQ(again->ExtraReward, kRewardNotEarned);
    // The level claimed above is stored as 2 and the claimable one as 1. The third level, not yet
    // earned, has no entry.
    EXPECT_EQ(again->RewardDic(), (std::map<int, int>{{0, 2}, {1, 1}}));
    EXPECT_EQ(again->ToString(), text);

    // In turn: too few fields, a count that is no number, a flag that is neither True nor False,
    // and a reward status of 7.
    for (const char* bad :
         {"3_3_False", "x_3_False_{}_0_0_0_0", "3_3_Maybe_{\"keys\":[],\"values\":[]}_0_0_0_0",
          "3_3_False_{\"keys\":[0],\"values\":[7]}_0_0_0_0"})
        EXPECT_FALSE(MissionSaveData::Parse(bad)) << bad;
    // Loading unreadable text starts the mission again from 0 wins, but the raw text is kept under
    // a second key so it isn't lost.
    vt::Prefs::Instance().SetString(NoviceTaskController::Key, "3_3_False_{not json_0_0_0_0");
    mission->LoadData();
    EXPECT_EQ(mission->GetCompleteCount(), 0);
    EXPECT_EQ(vt::Prefs::Instance().GetString(std::string(NoviceTaskController::Key) + ".corrupt"),
              "3_3_False_{not json_0_0_0_0");
}

// Closing the panel with the chest opened claims it; the back key leaves it for the next visit.
TEST_F(MissionTest, ClosingWithTheChestOpenClaimsItButTheBackKeyDoesNot) {
    Wins(5);
    // The back key must go first. It leaves the chest claimable for the second pass, whereas the
    // close button would have claimed it already.
    for (bool back : {true, false}) {
        SCOPED_TRACE(back ? "back key" : "close button");
        vt::Node* n = BasePanel::OpenPanel(NewMissionPanel::TemplatePath);
        ASSERT_NE(n, nullptr);
        const vt::Weak<vt::Node> alive(n);
        Frame(40);
        auto* panel = n->GetComponent<NewMissionPanel>();
        EXPECT_EQ(panel->TextBar->GetText(), "5/5");
        // The value 1 means the chest can be tapped. It becomes 2 once the opening has played out,
        // and only that state is tested for closing here.
        EXPECT_EQ(panel->extracanclick, 1);
        panel->OnClick(1);
        Frame(120);
        EXPECT_EQ(panel->extracanclick, 2);
        if (back) {
            panel->OnBackKeyPressed("");
            Frame(5);
            EXPECT_EQ(mission->GetExtraRewardStatus(), kRewardClaimable);
        } else {
            panel->OnClick(0);
            Frame(120);
            EXPECT_EQ(mission->GetExtraRewardStatus(), kRewardClaimed);
        }
        Frame(5);
        EXPECT_FALSE(alive);
    }
}

TEST_F(MissionTest, TheBarNeverPassesTheTopLevel) {
    // Nine wins against a top level of five would read 9/5 and fill the bar to 1.8 without the
    // cap.
    Wins(9);
    vt::Node* n = BasePanel::OpenPanel(NewMissionPanel::TemplatePath);
    Frame(5);
    auto* panel = n->GetComponent<NewMissionPanel>();
    EXPECT_EQ(panel->TextBar->GetText(), "5/5");
    EXPECT_FLOAT_EQ(panel->ImageBar->FillAmount(), 1.f);
}

}  // namespace
}  // namespace vantile

// Gaining and spending through the root: balances, the counters told, and the analytics values.
#include "app/AppGameRoot.h"

#include "app/CommonSetting.h"
#include "app/DispatcherHelper.h"
#include "app/EventKey.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "tests/economy/EconomySupport.h"

namespace vantile {
namespace {

using testsupport::EconomyTest;

// Counts the change events that the root sends to the counters. The handlers are lambdas without
// captures, turned into plain function pointers by the unary plus, so they cannot reach the
// fixture object and count in static members instead.
class ResourceTest : public EconomyTest {
protected:
    ResourceTest() {
        gold = DispatcherHelper::Instance().Subscribe(EventKey::Event_Gold_Change,
                                                      EventHandler(+[](IEventData*) { ++goldEvents; }));
        magic = DispatcherHelper::Instance().Subscribe(EventKey::Event_Magic_Change,
                                                       EventHandler(+[](IEventData*) { ++magicEvents; }));
        // The static counts outlive each fixture object, so they start from zero here for every
        // test.
        goldEvents = magicEvents = 0;
    }
    static inline int goldEvents = 0;
    static inline int magicEvents = 0;
    vt::Subscription gold, magic;
};

TEST_F(ResourceTest, GainsAddUpAndReportTheLastAmountOfEachType) {
    CommonSetting::Instance().Coin = 10;
    PlayerData::Instance().Magic = 1;
    // Gold goes from 10 to 90 and charges from 1 to 3. The root sends one event per item and does
    // not merge the two gold entries, hence two gold events and one for charges.
    root->ResourceAdd({{RewardType::Gold, 30}, {RewardType::Magic, 2}, {RewardType::Gold, 50}},
                      DataPlace::Spin, true);
    EXPECT_EQ(CommonSetting::Instance().Coin, 90);
    EXPECT_EQ(PlayerData::Instance().Magic, 3);
    EXPECT_EQ(goldEvents, 2);
    EXPECT_EQ(magicEvents, 1);
    // Without render the caller tells the counters later: nothing is sent now.
    root->ResourceAdd(100, RewardType::Gold, DataPlace::Win_Game, false);
    EXPECT_EQ(CommonSetting::Instance().Coin, 190);
    EXPECT_EQ(goldEvents, 2);

    // One call gives one analytics event. Its r1 is 50, the last gold entry, and not the sum of
    // 80, although the balance did receive both. The second call has no charges, so r2 is missing
    // there.
    const auto gains = EventsNamed("Economy_gain");
    ASSERT_EQ(gains.size(), 2u);
    EXPECT_EQ(gains[0].params, (std::map<std::string, int>{{"r1", 50}, {"r2", 2}, {"place", 4}}));
    EXPECT_EQ(gains[1].params, (std::map<std::string, int>{{"r1", 100}, {"place", 6}}));
}

TEST_F(ResourceTest, SpendingPastZeroLeavesZeroAndReportsWhatWasAsked) {
    PlayerData::Instance().Magic = 2;
    CommonSetting::Instance().Coin = 100;
    GameData::Instance().RandomNumber = 1234;
    // Both requests ask for more than there is: 3 of 2 charges and 500 of 100 coins. The balances
    // stop at zero instead of going negative.
    root->ResourceReduce(3, RewardType::Magic, DataPlace::Game);
    root->ResourceReduce(500, RewardType::Gold, DataPlace::Theme_Buy);
    EXPECT_EQ(PlayerData::Instance().Magic, 0);
    EXPECT_EQ(CommonSetting::Instance().Coin, 0);
    EXPECT_EQ(goldEvents, 1);
    EXPECT_EQ(magicEvents, 1);
    // The charges spent in the game go out as Item_cost, with RandomNumber as the id; the coins go
    // out as Economy_cost without an id. The amounts are the 3 and 500 asked for, not the 2 and
    // 100 actually taken.
    const auto items = EventsNamed("Item_cost");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].params, (std::map<std::string, int>{{"r2", 3}, {"place", 17}, {"id", 1234}}));
    const auto costs = EventsNamed("Economy_cost");
    ASSERT_EQ(costs.size(), 1u);
    EXPECT_EQ(costs[0].params, (std::map<std::string, int>{{"r1", 500}, {"place", 7}}));
}

TEST_F(ResourceTest, BalancesReachTheStoreOnDisk) {
    root->ResourceAdd(250, RewardType::Gold, DataPlace::NoviceTask, true);
    root->ResourceAdd(4, RewardType::Magic, DataPlace::NoviceTask, true);
    // The save has to come before the restart, as the balances read afterwards are expected to
    // come from the disk.
    root->DataSave();
    store.Restart();
    EXPECT_EQ(CommonSetting::Instance().Coin, 250);
    EXPECT_EQ(PlayerData::Instance().Magic, 4);
}

}  // namespace
}  // namespace vantile

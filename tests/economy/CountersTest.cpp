// The balance counters: the number texts, counting up a fifth of the gap a frame, the charge
// counter's jump, hiding after a delay, and coins that start the counting when the first lands.
#include "economy/Counters.h"

#include "app/CommonSetting.h"
#include "app/PlayerData.h"
#include "economy/Flights.h"
#include "engine/ui/Text.h"
#include "tests/economy/EconomySupport.h"

namespace vantile {
namespace {

using testsupport::EconomyTest;

// Whole millions drop their decimals and other millions keep two, rounded: 12345678 gives 12.35M.
// Billions keep three even when whole, with commas between thousands. 999999 is the last value
// below a million and is written out in full.
TEST(CoinText, PlainDigitsThenMillionsAndBillions) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {-25, "-25"},
        {999999, "999999"},
        {1000000, "1M"},
        {1500000, "1.50M"},
        {2000000, "2M"},
        {12345678, "12.35M"},
        {1234567890, "1.235B"},
        {1000000000, "1.000B"},
        {1234567890123, "1,234.568B"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatCoinText(value), text) << value;
}

class CountersTest : public EconomyTest {};

// The step is the gap divided by five in whole numbers, but at least one: a gap of 100 gives 20,
// then 80 gives 16, then 64 gives 12. Below a gap of five the division yields zero, so without
// that minimum the counter would stop at 96.
TEST_F(CountersTest, CoinCounterClosesAFifthOfTheGapAFrameThenCountsOneByOne) {
    CommonSetting::Instance().Coin = 0;
    UserCoinElement* counter = MakeUserCoin(nullptr, {});
    Frame();
    EXPECT_EQ(counter->CoinText->GetText(), "0");
    root->ResourceAdd(100, RewardType::Gold, DataPlace::Win_Game, true);
    std::vector<int64_t> shown;
    // The bound of 40 frames ends the loop if the counter fails to arrive; the expected run takes
    // 21.
    for (int i = 0; i < 40 && counter->currentCoin != 100; ++i) {
        Frame();
        shown.push_back(counter->currentCoin);
        EXPECT_EQ(counter->CoinText->GetText(), std::to_string(counter->currentCoin));
    }
    const std::vector<int64_t> expected{20, 36, 48, 58, 66, 72, 77, 81, 84, 87, 89,
                                        91, 92, 93, 94, 95, 96, 97, 98, 99, 100};
    EXPECT_EQ(shown, expected);
    // Downwards the same way.
    root->ResourceReduce(100, RewardType::Gold, DataPlace::Theme_Buy);
    Frame();
    // The gap is now -100, so the first step is -20.
    EXPECT_EQ(counter->currentCoin, 80);
}

TEST_F(CountersTest, ChargeCounterJumpsAndCountersHideAfterTheirDelay) {
    PlayerData::Instance().Magic = 1;
    MagicElement* charges = MakeMagicCounter(nullptr, {});
    UserCoinElement* coins = MakeUserCoin(nullptr, {});
    // With render set the counter is told of the change, and one frame is enough to show 1 + 9.
    root->ResourceAdd(9, RewardType::Magic, DataPlace::Magic_Buy, true);
    Frame();
    EXPECT_EQ(charges->CoinText->GetText(), "10");
    charges->Hide(0.5f);
    coins->Hide(0.5f);
    // The half second runs out between the 29th and the 31st frame, so both sides of the delay are
    // checked.
    Frame(29);
    EXPECT_TRUE(charges->GetNode()->ActiveSelf());
    Frame(2);
    EXPECT_FALSE(charges->GetNode()->ActiveSelf());
    EXPECT_FALSE(coins->GetNode()->ActiveSelf());
    // Show cancels a pending hide.
    coins->Hide(0.1f);
    coins->Show();
    // Twenty frames are well past 0.1 s, so a hide still pending would have taken effect by now.
    Frame(20);
    EXPECT_TRUE(coins->GetNode()->ActiveSelf());
}

TEST_F(CountersTest, CoinsLeaveOneByOneAndTheCountingStartsWhenTheFirstLands) {
    CommonSetting::Instance().Coin = 0;
    UserCoinElement* counter = MakeUserCoin(nullptr, {200, 500});
    Frame();
    // Without render the balance is 50 at once but the counter is not told, so it stays at 0 until
    // a coin lands.
    root->ResourceAdd(50, RewardType::Gold, DataPlace::Video_Shop, false);
    bool done = false;
    root->ShowCoinEffect({0, -200}, counter->GetIconPosition(), nullptr, 1.0f, [&] { done = true; });
    vt::Node* effect = Open("CoinEffect");
    ASSERT_NE(effect, nullptr);
    auto* flight = effect->GetComponent<CoinEffect>();
    ASSERT_EQ(flight->CoinList.size(), static_cast<size_t>(CoinEffect::CoinCount));
    Frame();
    // The last of the list leaves first; the others wait their turn, 0.05 s apart.
    EXPECT_TRUE(flight->CoinList.back()->ActiveSelf());
    EXPECT_FALSE(flight->CoinList.front()->ActiveSelf());
    // After 56 frames no coin has landed. After 62 the first has, while done still waits for the
    // rest.
    Frame(55);
    EXPECT_EQ(counter->currentCoin, 0);
    Frame(6);
    EXPECT_GT(counter->currentCoin, 0);
    EXPECT_FALSE(done);
    Frame(40);
    EXPECT_TRUE(done);
    EXPECT_EQ(counter->currentCoin, 50);
    Frame();
    EXPECT_EQ(Open("CoinEffect"), nullptr);
}

TEST_F(CountersTest, ChargeFlightShrinksAndTellsTheCountersWhenItLands) {
    PlayerData::Instance().Magic = 0;
    MagicElement* charges = MakeMagicCounter(nullptr, {0, 500});
    root->ResourceAdd(2, RewardType::Magic, DataPlace::Spin, false);
    bool done = false;
    root->ShowMagicEffect({RewardType::Magic, 2}, {0, 0}, charges->GetIconPosition(), nullptr, 1.0f,
                          [&] { done = true; });
    vt::Node* canvas = Open("RewardMagicCanvas");
    ASSERT_NE(canvas, nullptr);
    auto* element = canvas->GetComponentInChildren<RewardItemElement>();
    EXPECT_EQ(element->TextAmount->GetText(), "x2");
    // At 50 frames the item is still in flight and already smaller, and the counter has not moved
    // although the balance is 2.
    Frame(50);
    EXPECT_EQ(charges->currentCoin, 0);
    EXPECT_LT(element->GetNode()->LocalScale().x, 1.0f);
    Frame(12);
    EXPECT_TRUE(done);
    EXPECT_EQ(charges->currentCoin, 2);
    EXPECT_EQ(Open("RewardMagicCanvas"), nullptr);
}

}  // namespace
}  // namespace vantile

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "app/AppGameRoot.h"
#include "app/BackKeyManager.h"
#include "app/BasePanel.h"
#include "app/DispatcherHelper.h"
#include "app/ui/UiKit.h"
#include "device/PhoneScreenChange.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "tests/app/RecordTestSupport.h"
#include "tests/support/Headless.h"

using namespace vantile;

namespace {

constexpr int kKey = EventKey::Event_Gold_Change;

struct Listener {
    int calls = 0;
    void On(IEventData*) { ++calls; }
};

// The three kinds of registration an owner holds, each as a handle.
enum class Registry { Orientation, Event, BackKey };
// The ways a handle lets go.
enum class LetGo { Destroyed, Reset, MovedOver };

class SubscriptionTest : public vt::test::HeadlessTest {
protected:
    SubscriptionTest() {
        PhoneScreenChange::ResetStatics();
        DispatcherHelper::ResetInstance();
        BackKeyManager::Init();
    }
    ~SubscriptionTest() override {
        PhoneScreenChange::ResetStatics();
        DispatcherHelper::ResetInstance();
    }
    // The n-th distinct registration in a registry.
    vt::Subscription Subscribe(Registry r, int n) {
        switch (r) {
            case Registry::Orientation:
                return PhoneScreenChange::OnOrientationChange().Subscribe([] {});
            case Registry::Event:
                return DispatcherHelper::Instance().Subscribe(kKey, {&listeners[n], &Listener::On});
            case Registry::BackKey:
                return BackKeyManager::Init().Subscribe("entry" + std::to_string(n),
                                                        [](const std::string&) { return false; });
        }
        return {};
    }
    static int Count(Registry r) {
        switch (r) {
            case Registry::Orientation:
                return static_cast<int>(PhoneScreenChange::OnOrientationChange().Count());
            case Registry::Event:
                return DispatcherHelper::Instance().GetKeyListenCount(kKey);
            case Registry::BackKey:
                return static_cast<int>(BackKeyManager::Init().Stack.size());
        }
        return -1;
    }
    Listener listeners[2];
    testsupport::TempStore store;
};

class HandleLetsGo : public SubscriptionTest,
                     public ::testing::WithParamInterface<std::tuple<Registry, LetGo>> {};

// A panel that also listens to an event while it lives, like the coin displays.
class ListeningPanel : public BasePanel {
public:
    int calls = 0;
    void Show() override {
        RegisterScreenChangeAction();
        RegisterBackKey();
        AddEvent();
    }
    void AddEvent() override {
        coins_ = DispatcherHelper::Instance().Subscribe(kKey, {this, &ListeningPanel::OnCoins});
    }
    void RemoveEvent() override { coins_.Reset(); }

private:
    void OnCoins() { ++calls; }
    vt::Subscription coins_;
};

// A component whose handler may destroy another listener on the spot.
class EventProbe : public vt::Component {
public:
    int calls = 0;
    std::function<void()> during;
    void Listen() { sub_ = DispatcherHelper::Instance().Subscribe(kKey, {this, &EventProbe::On}); }

protected:
    void OnDestroy() override { sub_.Reset(); }
    bool WantsUpdate() const override { return false; }

private:
    void On() {
        ++calls;
        if (during) during();
    }
    vt::Subscription sub_;
};

}  // namespace

TEST_P(HandleLetsGo, RemovesOnlyItsOwnRegistration) {
    const auto [registry, way] = GetParam();
    vt::Subscription kept;
    {
        vt::Subscription held = Subscribe(registry, 0);
        ASSERT_TRUE(held.Active());
        ASSERT_EQ(Count(registry), 1);
        // Moving the handle moves the registration; the one moved from holds nothing.
        kept = std::move(held);
        EXPECT_FALSE(held.Active());
        EXPECT_EQ(Count(registry), 1);
        if (way == LetGo::Destroyed) held = std::move(kept);
    }
    if (way == LetGo::Destroyed) {
        EXPECT_EQ(Count(registry), 0);
        return;
    }
    if (way == LetGo::Reset) {
        kept.Reset();
        EXPECT_FALSE(kept.Active());
        kept.Reset();  // twice is harmless
    } else {
        kept = Subscribe(registry, 1);
        EXPECT_TRUE(kept.Active());
    }
    EXPECT_EQ(Count(registry), way == LetGo::MovedOver ? 1 : 0);
    kept.Reset();
    EXPECT_EQ(Count(registry), 0);
}

std::string CaseName(const ::testing::TestParamInfo<HandleLetsGo::ParamType>& info) {
    static const char* registries[] = {"Orientation", "Event", "BackKey"};
    static const char* ways[] = {"Destroyed", "Reset", "MovedOver"};
    return std::string(registries[static_cast<int>(std::get<0>(info.param))]) + "_" +
           ways[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Registries, HandleLetsGo,
    ::testing::Combine(::testing::Values(Registry::Orientation, Registry::Event, Registry::BackKey),
                       ::testing::Values(LetGo::Destroyed, LetGo::Reset, LetGo::MovedOver)),
    CaseName);

// After the key was dropped and the same handler registered afresh, an old handle must not take
// the new registration with it.
TEST_F(SubscriptionTest, AStaleEventHandleLeavesALaterRegistrationOfTheSameHandler) {
    DispatcherHelper& d = DispatcherHelper::Instance();
    vt::Subscription old = d.Subscribe(kKey, {&listeners[0], &Listener::On});
    d.RemoveKey(kKey);
    d.AddListener(kKey, {&listeners[0], &Listener::On});
    old.Reset();
    EXPECT_EQ(d.GetKeyListenCount(kKey), 1);
    d.SendEvent(kKey);
    EXPECT_EQ(listeners[0].calls, 1);
}

// A handle may outlive what it is registered with (the end of the app): letting go is then a
// no-op, never a touch of freed memory.
TEST_F(SubscriptionTest, HandlesOutliveTheirRegistries) {
    vt::Subscription signal;
    {
        vt::Signal<int> s;
        signal = s.Subscribe([](int) {});
        EXPECT_EQ(s.Count(), 1u);
    }
    BackKeySubscription key = BackKeyManager::Init().Subscribe("", [](const std::string&) { return false; });
    EXPECT_EQ(key.Key(), "DefaultName0");
    vt::Node::DestroyImmediate(BackKeyManager::Instance()->GetNode());
    vt::Subscription busy = engine->SubscribeBusyCheck([] { return true; });
    EXPECT_TRUE(engine->Busy());
    engine.reset();
    signal.Reset();
    key.Reset();
    busy.Reset();
    EXPECT_FALSE(signal.Active() || key.Active() || busy.Active());
}

// A panel destroyed while shown, even after a refused second registration of its back key,
// leaves no entry that would call into it.
TEST_F(SubscriptionTest, ADestroyedPanelLeavesNothingRegistered) {
    vt::Node* root = ui::MakePanelRoot("CoinPanel");
    auto* panel = root->AddComponent<ListeningPanel>();
    panel->Show();
    vt::LogCapture log;
    EXPECT_FALSE(panel->RegisterBackKey());  // the key is its own: refused
    EXPECT_TRUE(log.Contains("CoinPanel", vt::LogLevel::Error));
    EXPECT_EQ(Count(Registry::BackKey), 1);
    EXPECT_EQ(Count(Registry::Orientation), 1);
    EXPECT_EQ(Count(Registry::Event), 1);
    DispatcherHelper::Instance().SendEvent(kKey);
    EXPECT_EQ(panel->calls, 1);
    vt::Node::Destroy(root);
    Frame();
    EXPECT_EQ(Count(Registry::BackKey), 0);
    EXPECT_EQ(Count(Registry::Orientation), 0);
    EXPECT_EQ(Count(Registry::Event), 0);
    BackKeyManager::Init().HandleBackKey();  // nothing left to call
}

TEST_F(SubscriptionTest, TheRootLetsGoOfItsEventsAndTheLifecycleWhenDestroyed) {
    const size_t lifecycle = engine->Lifecycle().Count();
    AppGameRoot& root = AppGameRoot::Create();
    root.Init();
    root.Init();  // a second Init does not subscribe twice
    EXPECT_EQ(DispatcherHelper::Instance().GetKeyListenCount(EventKey::Event_Game_Win), 1);
    EXPECT_EQ(DispatcherHelper::Instance().GetKeyListenCount(EventKey::Event_Video_Reward), 1);
    EXPECT_EQ(engine->Lifecycle().Count(), lifecycle + 1);
    vt::Node::DestroyImmediate(root.GetNode());
    EXPECT_EQ(DispatcherHelper::Instance().GetKeyListenCount(EventKey::Event_Game_Win), 0);
    EXPECT_EQ(DispatcherHelper::Instance().GetKeyListenCount(EventKey::Event_Video_Reward), 0);
    EXPECT_EQ(engine->Lifecycle().Count(), lifecycle);
}

// A listener destroyed by an earlier handler of the same event is skipped in that dispatch, and
// nothing of it stays registered.
TEST_F(SubscriptionTest, AListenerDestroyedDuringADispatchIsSkippedAndGone) {
    auto* first = vt::Node::Create("first")->AddComponent<EventProbe>();
    auto* second = vt::Node::Create("second")->AddComponent<EventProbe>();
    first->Listen();
    second->Listen();
    first->during = [second] { vt::Node::DestroyImmediate(second->GetNode()); };
    DispatcherHelper::Instance().SendEvent(kKey);
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(Count(Registry::Event), 1);
    first->during = nullptr;
    vt::Node::Destroy(first->GetNode());
    Frame();
    EXPECT_EQ(Count(Registry::Event), 0);
}

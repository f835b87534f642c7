/*
 * Checks the event dispatcher: handlers are registered under an integer key, and SendEvent calls
 * them in the order they were added, passing along a data pointer that may be null. Much of it
 * concerns lists that change while an event is being sent: additions wait for the next event, but
 * a removed handler that hasn't been reached yet is skipped. All tests work on the one shared
 * instance, which the fixture empties before and after each of them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/DispatcherHelper.h"

using namespace vantile;

namespace {

constexpr int kKey = EventKey::Event_NoviceTask;

// Records what it receives and then runs an optional hook, which lets a test act from inside a
// dispatch. The count and pointer are stored before the hook, so a call still counts when the hook
// throws.
struct Listener {
    int calls = 0;
    IEventData* last = nullptr;
    std::function<void()> during;
    void OnEvent(IEventData* data) {
        ++calls;
        last = data;
        if (during) during();
    }
    // Adds 100 so that a call to the wrong method would stand out in the count.
    void OnOther(IEventData*) { calls += 100; }
    void OnPlain() { ++calls; }
};

int g_freeCalls = 0;
void FreeHandler(IEventData*) { ++g_freeCalls; }

// The reference is bound before the constructor body resets the instance, so these tests need a
// reset that empties the same object and doesn't replace it.
struct DispatcherHelperTest : ::testing::Test {
    DispatcherHelper& d = DispatcherHelper::Instance();
    DispatcherHelperTest() { DispatcherHelper::ResetInstance(); }
    ~DispatcherHelperTest() override { DispatcherHelper::ResetInstance(); }
};

}  // namespace

TEST_F(DispatcherHelperTest, UnknownKeysDoNothing) {
    d.SendEvent(kKey);
    d.SendEvent(kKey, nullptr, true);
    EXPECT_EQ(d.GetKeyListenCount(kKey), 0);
    Listener a;
    d.RemoveListener(kKey, {&a, &Listener::OnEvent});
    EXPECT_EQ(d.GetKeyListenCount(kKey), 0);
}

TEST_F(DispatcherHelperTest, HandlersAreTheSameForTheSameMethodOnTheSameObject) {
    Listener a, b;
    // Handlers made separately from the same object and method compare equal; RemoveListener
    // relies on this to find an entry from a fresh copy. The extra parentheses keep the macro from
    // splitting its argument at the comma inside the braces.
    EXPECT_TRUE((EventHandler{&a, &Listener::OnEvent}) == (EventHandler{&a, &Listener::OnEvent}));
    EXPECT_FALSE((EventHandler{&a, &Listener::OnEvent}) == (EventHandler{&b, &Listener::OnEvent}));
    EXPECT_FALSE((EventHandler{&a, &Listener::OnEvent}) == (EventHandler{&a, &Listener::OnOther}));
    EXPECT_TRUE((EventHandler{&FreeHandler}) == (EventHandler{&FreeHandler}));
    EXPECT_FALSE((EventHandler{&FreeHandler}) == (EventHandler{&a, &Listener::OnEvent}));

    // Registered twice: called twice; removed once by a newly made handler: called once.
    d.AddListener(kKey, {&a, &Listener::OnEvent});
    d.AddListener(kKey, {&a, &Listener::OnEvent});
    d.AddListener(kKey, {&b, &Listener::OnEvent});
    d.SendEvent(kKey);
    EXPECT_EQ(a.calls, 2);
    // Takes out a single entry, not both equal ones: the list goes from three to two, and the next
    // event brings a to 3 calls and b to 2.
    d.RemoveListener(kKey, {&a, &Listener::OnEvent});
    d.RemoveListener(kKey, {&a, &Listener::OnOther});  // not registered: no change
    EXPECT_EQ(d.GetKeyListenCount(kKey), 2);
    d.SendEvent(kKey);
    EXPECT_EQ(a.calls, 3);
    EXPECT_EQ(b.calls, 2);
    d.RemoveListener(kKey, {&a, &Listener::OnEvent});
    d.RemoveListener(kKey, {&b, &Listener::OnEvent});
    EXPECT_EQ(d.GetKeyListenCount(kKey), 0);
    d.SendEvent(kKey);  // the key stays known with an empty list
    EXPECT_EQ(a.calls + b.calls, 5);
}

TEST_F(DispatcherHelperTest, OrderDataAndOnlyLast) {
    std::vector<int> order;
    Listener a, b;
    a.during = [&] { order.push_back(1); };
    b.during = [&] { order.push_back(2); };
    d.AddListener(EventKey::Event_Video_Reward, {&a, &Listener::OnEvent});
    d.AddListener(EventKey::Event_Video_Reward, {&b, &Listener::OnEvent});
    // The data lives on the test's stack, so the sender keeps ownership and handlers may use the
    // pointer only while it lives. They get it as the base type and cast it to the type that
    // belongs to the key.
    VideoRewardData reward(DataPlace::Win_Game, 0);
    d.SendEvent(EventKey::Event_Video_Reward, &reward);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    auto* got = dynamic_cast<VideoRewardData*>(b.last);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Place, DataPlace::Win_Game);
    // With the third argument true only the handler added last is called, so just one more 2 is
    // recorded; its null pointer shows that this call reached it.
    d.SendEvent(EventKey::Event_Video_Reward, nullptr, true);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(b.last, nullptr);

    // A method without a parameter and a free function can be registered as well as one taking the
    // data.
    d.AddListener(EventKey::Event_Gold_Change, {&a, &Listener::OnPlain});
    d.AddListener(EventKey::Event_Gold_Change, &FreeHandler);
    g_freeCalls = 0;
    d.SendEvent(EventKey::Event_Gold_Change);
    EXPECT_EQ(g_freeCalls, 1);
    // Pins the two keys as neighbours: a key inserted between them would fail here.
    EXPECT_EQ(EventKey::Event_Gold_Change + 1, EventKey::Event_Magic_Change);
}

TEST_F(DispatcherHelperTest, ChangesDuringADispatchTakeEffectAfterIt) {
    Listener self, added, later;
    self.during = [&] {
        d.RemoveListener(kKey, {&self, &Listener::OnEvent});
        d.AddListener(kKey, {&added, &Listener::OnEvent});
    };
    d.AddListener(kKey, {&self, &Listener::OnEvent});
    d.AddListener(kKey, {&later, &Listener::OnEvent});
    d.SendEvent(kKey);
    EXPECT_EQ(self.calls, 1);   // still called in the dispatch that removed it
    EXPECT_EQ(added.calls, 0);  // added during it: waits for the next event
    EXPECT_EQ(later.calls, 1);
    // The list now holds later and added, so self isn't called again and its hook doesn't register
    // added a second time.
    d.SendEvent(kKey);
    EXPECT_EQ(self.calls, 1);
    EXPECT_EQ(added.calls, 1);
    EXPECT_EQ(later.calls, 2);
}

TEST_F(DispatcherHelperTest, AHandlerRemovedByAnEarlierOneIsNotCalled) {
    // The earlier handler may have destroyed the later one's owner.
    Listener first;
    auto doomed = std::make_unique<Listener>();
    Listener* raw = doomed.get();
    first.during = [&] {
        // Deregisters before destroying, while the address still belongs to a live object.
        // SendEvent must then check that a handler is still registered before calling it, or it
        // would run a method on the destroyed listener.
        d.RemoveListener(kKey, {raw, &Listener::OnEvent});
        doomed.reset();
    };
    d.AddListener(kKey, {&first, &Listener::OnEvent});
    d.AddListener(kKey, {raw, &Listener::OnEvent});
    d.SendEvent(kKey);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(d.GetKeyListenCount(kKey), 1);

    // Dropping the whole key mid-dispatch stops it too.
    Listener dropper, after;
    dropper.during = [&] { d.RemoveKey(EventKey::Event_Spin_Free); };
    d.AddListener(EventKey::Event_Spin_Free, {&dropper, &Listener::OnEvent});
    d.AddListener(EventKey::Event_Spin_Free, {&after, &Listener::OnEvent});
    d.SendEvent(EventKey::Event_Spin_Free);
    EXPECT_EQ(after.calls, 0);
}

// RemoveKey drops both entries of a at once, and registering b under the same key afterwards must
// not bring them back.
TEST_F(DispatcherHelperTest, RemoveKeyForgetsAndANewListenerStartsAFreshList) {
    Listener a, b;
    d.AddListener(kKey, {&a, &Listener::OnEvent});
    d.AddListener(kKey, {&a, &Listener::OnEvent});
    d.RemoveKey(kKey);
    EXPECT_EQ(d.GetKeyListenCount(kKey), 0);
    NoviceTaskData data(true);
    d.SendEvent(kKey, &data);
    EXPECT_EQ(a.calls, 0);
    d.AddListener(kKey, {&b, &Listener::OnEvent});
    EXPECT_EQ(d.GetKeyListenCount(kKey), 1);
    d.SendEvent(kKey, &data);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, 1);
    EXPECT_TRUE(dynamic_cast<NoviceTaskData*>(b.last)->ShowRedPoint);
    d.RemoveAll();
    EXPECT_EQ(d.GetKeyListenCount(kKey), 0);
}

// The exception passes through SendEvent, which neither catches it nor goes on to the next
// handler. The registrations stay, so all three remain for the next event.
TEST_F(DispatcherHelperTest, AThrowingHandlerStopsTheRestAndReachesTheSender) {
    Listener before, thrower, after;
    thrower.during = [] { throw std::runtime_error("handler failed"); };
    d.AddListener(kKey, {&before, &Listener::OnEvent});
    d.AddListener(kKey, {&thrower, &Listener::OnEvent});
    d.AddListener(kKey, {&after, &Listener::OnEvent});
    EXPECT_THROW(d.SendEvent(kKey), std::runtime_error);
    EXPECT_EQ(before.calls, 1);
    EXPECT_EQ(thrower.calls, 1);
    EXPECT_EQ(after.calls, 0);
    EXPECT_EQ(d.GetKeyListenCount(kKey), 3);
}

TEST_F(DispatcherHelperTest, SubscriptionsUndoTheirRegistration) {
    Listener a;
    {
        EventSubscription sub(kKey, {&a, &Listener::OnEvent});
        EXPECT_EQ(d.GetKeyListenCount(kKey), 1);
        // The move hands over the duty to deregister without registering again, so one event still
        // gives one call. The emptied source is inactive, and leaving the block removes the entry
        // once.
        EventSubscription moved = std::move(sub);
        EXPECT_FALSE(sub.Active());
        d.SendEvent(kKey);
    }
    EXPECT_EQ(d.GetKeyListenCount(kKey), 0);
    EXPECT_EQ(a.calls, 1);
}

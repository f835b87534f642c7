#pragma once
// The app-wide publish-and-subscribe channel: an event is an EventKey plus optional data.
// Handlers are called synchronously on the main thread, in the order of registration.
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <typeinfo>
#include <vector>

#include "app/EventKey.h"
#include "engine/core/Subscription.h"

namespace vantile {

// A callback with an identity: two handlers are equal when they call the same member function
// on the same object (or the same free function), so a registration is undone by passing a
// newly made handler for that object and method.
class EventHandler {
public:
    using FreeFn = void (*)(IEventData*);

    EventHandler(FreeFn fn) : type_(&typeid(FreeFn)), call_([fn](IEventData* d) { fn(d); }) {  // NOLINT
        std::memcpy(method_, &fn, sizeof fn);
    }
    template <class C>
    EventHandler(C* object, void (C::*method)(IEventData*)) {
        Bind(object, method, [object, method](IEventData* d) { (object->*method)(d); });
    }
    template <class C>
    EventHandler(C* object, void (C::*method)(IEventData*) const) {
        Bind(object, method, [object, method](IEventData* d) { (object->*method)(d); });
    }
    // For events without data.
    template <class C>
    EventHandler(C* object, void (C::*method)()) {
        Bind(object, method, [object, method](IEventData*) { (object->*method)(); });
    }

    void operator()(IEventData* data) const { call_(data); }
    bool operator==(const EventHandler& o) const {
        return object_ == o.object_ && *type_ == *o.type_ &&
               std::memcmp(method_, o.method_, sizeof method_) == 0;
    }

private:
    template <class C, class M, class F>
    void Bind(C* object, M method, F call) {
        static_assert(sizeof(M) <= sizeof(method_));
        object_ = static_cast<const void*>(object);
        type_ = &typeid(M);
        std::memcpy(method_, &method, sizeof method);
        call_ = std::move(call);
    }

    const void* object_ = nullptr;
    const std::type_info* type_ = nullptr;
    unsigned char method_[2 * sizeof(void*)] = {};
    std::function<void(IEventData*)> call_;
};

class DispatcherHelper {
public:
    static DispatcherHelper& Instance();
    // Forgets every key (tests).
    static void ResetInstance() { Instance().RemoveAll(); }

    // Appends; the same handler added twice is called twice.
    void AddListener(int key, EventHandler handler);
    // AddListener whose registration is held by the returned handle and undone when it goes.
    // The handle undoes exactly its own registration, even after RemoveKey or RemoveAll.
    [[nodiscard]] vt::Subscription Subscribe(int key, EventHandler handler);
    // Removes the last registration of that handler; the key stays known.
    void RemoveListener(int key, const EventHandler& handler);
    // Calls the key's handlers as registered when the call began; one added meanwhile waits for
    // the next event, and one no longer registered at all (removed by an earlier handler, whose
    // owner may be gone) is skipped. With onlyLast only the newest one is called. An exception
    // from a handler stops the dispatch and reaches the sender.
    void SendEvent(int key, IEventData* args = nullptr, bool onlyLast = false);
    void RemoveKey(int key);
    void RemoveAll();
    int GetKeyListenCount(int key) const;

private:
    // A registration: the handler and the serial number a handle knows it by.
    struct Listener {
        EventHandler handler;
        unsigned long long serial = 0;
    };
    bool IsRegistered(int key, const EventHandler& handler) const;
    void RemoveSerial(int key, unsigned long long serial);

    std::map<int, std::vector<Listener>> eventList;
    unsigned long long nextSerial_ = 1;
};

// Holds one registration and undoes it when it goes, so a destroyed listener is never called.
class EventSubscription : public vt::Subscription {
public:
    EventSubscription() = default;
    EventSubscription(int key, EventHandler handler)
        : vt::Subscription(DispatcherHelper::Instance().Subscribe(key, std::move(handler))) {}
};

}  // namespace vantile

/*
 * Keeps a list of registrations per integer key and runs a key's handlers synchronously when an
 * event is sent. Registrations go through AddListener, which gives each a fresh serial; they are
 * removed by handler equality, by serial, or with their whole key.
 */
#include "app/DispatcherHelper.h"

#include <algorithm>

#include "engine/core/Singletons.h"

namespace vantile {

namespace {
const vt::ResetWith kReset(&DispatcherHelper::ResetInstance);
}  // namespace

DispatcherHelper& DispatcherHelper::Instance() {
    // Never destroyed: a handle held by a static may let go after the other statics.
    static DispatcherHelper* instance = new DispatcherHelper;
    return *instance;
}

void DispatcherHelper::AddListener(int key, EventHandler handler) {
    eventList[key].push_back({std::move(handler), nextSerial_++});
}

vt::Subscription DispatcherHelper::Subscribe(int key, EventHandler handler) {
    // Must be read before AddListener, which gives this number to the new entry and moves the
    // counter on; read afterwards, it would name the next registration instead.
    const unsigned long long serial = nextSerial_;
    AddListener(key, std::move(handler));
    return vt::Subscription([key, serial] { Instance().RemoveSerial(key, serial); });
}

void DispatcherHelper::RemoveSerial(int key, unsigned long long serial) {
    auto it = eventList.find(key);
    if (it == eventList.end()) return;
    // RemoveKey and RemoveAll leave nextSerial_ running, so an old handle cannot match a handler
    // added again later.
    std::erase_if(it->second, [serial](const Listener& l) { return l.serial == serial; });
}

void DispatcherHelper::RemoveListener(int key, const EventHandler& handler) {
    auto it = eventList.find(key);
    if (it == eventList.end()) return;
    auto& list = it->second;
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
        if (r->handler == handler) {
            // base() of a reverse iterator points one element further on, hence the std::next:
            // with A, B, A registered, removing A erases index 2.
            list.erase(std::next(r).base());
            return;
        }
    }
}

bool DispatcherHelper::IsRegistered(int key, const EventHandler& handler) const {
    auto it = eventList.find(key);
    if (it == eventList.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&handler](const Listener& l) { return l.handler == handler; });
}

void DispatcherHelper::SendEvent(int key, IEventData* args, bool onlyLast) {
    auto it = eventList.find(key);
    if (it == eventList.end() || it->second.empty()) return;
    if (onlyLast) {
        // Copied because the handler may remove its own registration while it runs.
        const EventHandler handler = it->second.back().handler;
        handler(args);
        return;
    }
    // Work on a copy: handlers may add or remove registrations, even drop the key.
    const std::vector<Listener> snapshot = it->second;
    // The check goes by handler, not serial: if one of two equal registrations is removed
    // meanwhile, both copies still run.
    for (const auto& l : snapshot) {
        // A handler no longer registered at all may belong to an object that is gone.
        if (!IsRegistered(key, l.handler)) continue;
        l.handler(args);
    }
}

void DispatcherHelper::RemoveKey(int key) { eventList.erase(key); }

void DispatcherHelper::RemoveAll() { eventList.clear(); }

int DispatcherHelper::GetKeyListenCount(int key) const {
    auto it = eventList.find(key);
    return it == eventList.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace vantile

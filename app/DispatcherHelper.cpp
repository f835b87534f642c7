#include "app/DispatcherHelper.h"

#include <algorithm>

namespace vantile {

DispatcherHelper& DispatcherHelper::Instance() {
    static DispatcherHelper instance;
    return instance;
}

void DispatcherHelper::AddListener(int key, EventHandler handler) {
    eventList[key].push_back(std::move(handler));
}

void DispatcherHelper::RemoveListener(int key, const EventHandler& handler) {
    auto it = eventList.find(key);
    if (it == eventList.end()) return;
    auto& list = it->second;
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
        if (*r == handler) {
            list.erase(std::next(r).base());
            return;
        }
    }
}

bool DispatcherHelper::IsRegistered(int key, const EventHandler& handler) const {
    auto it = eventList.find(key);
    if (it == eventList.end()) return false;
    return std::find(it->second.begin(), it->second.end(), handler) != it->second.end();
}

void DispatcherHelper::SendEvent(int key, IEventData* args, bool onlyLast) {
    auto it = eventList.find(key);
    if (it == eventList.end() || it->second.empty()) return;
    if (onlyLast) {
        const EventHandler handler = it->second.back();
        handler(args);
        return;
    }
    // Work on a copy: handlers may add or remove registrations, even drop the key.
    const std::vector<EventHandler> snapshot = it->second;
    for (const auto& handler : snapshot) {
        // A handler no longer registered at all may belong to an object that is gone.
        if (!IsRegistered(key, handler)) continue;
        handler(args);
    }
}

void DispatcherHelper::RemoveKey(int key) {
    eventList.erase(key);
}

void DispatcherHelper::RemoveAll() {
    eventList.clear();
}

int DispatcherHelper::GetKeyListenCount(int key) const {
    auto it = eventList.find(key);
    return it == eventList.end() ? 0 : static_cast<int>(it->second.size());
}

EventSubscription::EventSubscription(int key, EventHandler handler)
    : key_(key), handler_(std::move(handler)), active_(true) {
    DispatcherHelper::Instance().AddListener(key_, handler_);
}

EventSubscription::EventSubscription(EventSubscription&& o) noexcept
    : key_(o.key_), handler_(std::move(o.handler_)), active_(o.active_) {
    o.active_ = false;
}

EventSubscription& EventSubscription::operator=(EventSubscription&& o) noexcept {
    if (this != &o) {
        Reset();
        key_ = o.key_;
        handler_ = std::move(o.handler_);
        active_ = o.active_;
        o.active_ = false;
    }
    return *this;
}

void EventSubscription::Reset() {
    if (!active_) return;
    active_ = false;
    DispatcherHelper::Instance().RemoveListener(key_, handler_);
}

}  // namespace vantile

#pragma once
// A typed list of callbacks (button clicks, value changes). Handlers added or removed while it
// fires take effect from the next Invoke. Subscribe hands back a handle that removes the handler
// when it goes; the handle may outlive the signal.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"

namespace vt {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    // Handles point at this signal's list: a copy would share it.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    int Add(Handler h) {
        core_->handlers.push_back({core_->nextId, std::move(h)});
        return core_->nextId++;
    }
    [[nodiscard]] Subscription Subscribe(Handler h) {
        const int id = Add(std::move(h));
        return Subscription([core = std::weak_ptr<Core>(core_), id] {
            if (auto c = core.lock()) c->Remove(id);
        });
    }
    void Remove(int id) { core_->Remove(id); }
    void Clear() { core_->handlers.clear(); }
    bool Empty() const { return core_->handlers.empty(); }
    size_t Count() const { return core_->handlers.size(); }
    void Invoke(Args... args) const {
        auto copy = core_->handlers;
        for (auto& [id, h] : copy) h(args...);
    }

private:
    struct Core {
        std::vector<std::pair<int, Handler>> handlers;
        int nextId = 1;
        void Remove(int id) {
            for (auto it = handlers.begin(); it != handlers.end(); ++it) {
                if (it->first == id) {
                    handlers.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace vt

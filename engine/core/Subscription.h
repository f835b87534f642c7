#pragma once
// One registration held by its owner: undone when the handle is destroyed, reset or moved over,
// so nothing stays registered after the object that registered goes. Move-only, like the
// registration itself.
#include <functional>
#include <utility>

namespace vt {

class Subscription {
public:
    Subscription() = default;
    // `undo` removes the registration; it must be safe to call after its registry is gone.
    explicit Subscription(std::function<void()> undo) : undo_(std::move(undo)) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& o) noexcept : undo_(std::exchange(o.undo_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            undo_ = std::exchange(o.undo_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset() {
        // Cleared first: the undo may end up destroying this handle's owner.
        if (auto undo = std::exchange(undo_, nullptr)) undo();
    }
    bool Active() const { return static_cast<bool>(undo_); }

private:
    std::function<void()> undo_;
};

}  // namespace vt

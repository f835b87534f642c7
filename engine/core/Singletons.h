#pragma once
// The run's single instances that are not components (the stores' records, the managers, the
// caches): each says how it lets go of its state when it is first made, so the owner of the run
// (the engine on its way out, a test between two tests) resets all of them in one call and the
// next use starts from what is stored, as a fresh process would.
#include <memory>

namespace vt {

class Singletons {
public:
    using ResetFn = void (*)();
    // Adds a reset, once per function; resets run newest first.
    static void Track(ResetFn reset);
    static void ResetAll();
    // How many resets are known (a test checks that instances register).
    static size_t Count();
};

// Registers a reset of statics a file keeps at start-up (a namespace-scope constant of the file):
//   const vt::ResetWith kReset(&Thing::ResetStatics);
struct ResetWith {
    explicit ResetWith(Singletons::ResetFn reset) { Singletons::Track(reset); }
};

// The holder most single instances use: made on first Get(), tracked, dropped by Reset().
template <class T>
class Single {
public:
    template <class Make>
    static T& Get(Make make) {
        if (!slot_) {
            slot_ = make();
            Singletons::Track(&Reset);
        }
        return *slot_;
    }
    static T& Get() {
        return Get([] { return std::make_unique<T>(); });
    }
    static T* Peek() { return slot_.get(); }
    static void Reset() { slot_.reset(); }

private:
    static inline std::unique_ptr<T> slot_;
};

}  // namespace vt

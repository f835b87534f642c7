#pragma once
// The run's single instances that are not components (the records, the store, the registries,
// the managers, the hooks a higher layer wires in): each registers how it lets go of its state,
// when it is first made or, for a file's statics, at start-up. The owner of the run (the
// outermost engine on its way out, the test program around each test) resets all of them in one
// call, and the next use starts from what is stored, as a fresh process would.

namespace vt {

class Singletons {
public:
    using ResetFn = void (*)();
    // Adds a reset, once per function; resets run newest first.
    static void Track(ResetFn reset);
    static void ResetAll();
};

// Registers a reset of statics a file keeps at start-up (a namespace-scope constant of the file):
//   const vt::ResetWith kReset(&Thing::ResetStatics);
struct ResetWith {
    explicit ResetWith(Singletons::ResetFn reset) { Singletons::Track(reset); }
};

}  // namespace vt

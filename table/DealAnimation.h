#pragma once
// The deal: the washed deck flies out to the eight columns one card after another, rotation is
// locked while it runs, and the game becomes playable when the last card lands. Owned by the
// table and acting on it through its public operations and fields only.
#include "engine/tween/Tween.h"

namespace vantile {

class NewGamePage;

class DealAnimation {
public:
    explicit DealAnimation(NewGamePage& table) : table_(table) {}

    // Sends the washed deck (when it is whole) to the columns and sets dealCardTime to the
    // time the flights take.
    void Deal();
    // From the per-frame update: a washed deck starts the deal (state Start), and the deal's
    // end makes the game playable.
    void Update(float dt);

private:
    NewGamePage& table_;
    vt::Tween rotationUnlock_;
};

}  // namespace vantile

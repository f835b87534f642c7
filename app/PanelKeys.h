#pragma once
// Walking the buttons of the panel on top with the keyboard: Tab goes to the next button that
// can be pressed (Shift+Tab the one before), in the order the panel lays them out, and marks it
// a little larger; Enter presses the marked one as a click would. A panel that closes, or
// another on top, starts the walk afresh.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace vt {
class Button;
class Node;
}  // namespace vt

namespace vantile {

class PanelKeys {
public:
    static PanelKeys& Instance();

    // The frame's keys, for the panel on top of the back-key stack.
    void Handle(const std::vector<vt::KeyStroke>& keys);
    // The buttons Tab walks on that panel, in order.
    static std::vector<vt::Button*> Walkable(const vt::Node& panel);
    vt::Button* Marked() const { return marked_.Get(); }

    static constexpr float kMarkScale = 1.1f;

private:
    void Mark(vt::Button* button);

    std::string panel_;
    vt::Weak<vt::Button> marked_;
    float restScale_ = 1;
};

}  // namespace vantile

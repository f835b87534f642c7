#pragma once
// The new-game menu's video button: it plays a rewarded video for coins, but the first five
// presses open the explanation panel instead. Its icon moves and a red point shows while a
// video can be had.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace vt {
class Node;
}  // namespace vt

namespace vantile {

class BtnVideoElement : public vt::Component {
public:
    vt::Node* RedPointGo = nullptr;
    vt::Node* Icon = nullptr;
    bool canPlay = false;
    // The clip the icon plays: "play" while a video can be had, else "idle".
    std::string Clip;

    void Refresh();
    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    vt::Subscription videoStatus_;
};

}  // namespace vantile

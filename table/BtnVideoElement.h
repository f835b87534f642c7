#pragma once
// The new-game menu's video button: it plays a rewarded video for coins, but the first five
// presses open the explanation panel instead. Its icon moves and a red point shows while a
// video can be had.
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace vt {
class ClipPlayer;
class Node;
}  // namespace vt

namespace vantile {

class BtnVideoElement : public vt::Component {
public:
    vt::Node* RedPointGo = nullptr;
    // The icon's clips: "play" while a video can be had, else "idle".
    vt::ClipPlayer* IconAnimation = nullptr;
    bool canPlay = false;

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

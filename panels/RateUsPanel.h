#pragma once
// Asks the player, now and then, to rate the game in the store: a card slides up over a dimmed
// table with five stars hopping into place and three answers (later, rate, write to us). Made
// from "Prefabs/RateUsPanel" by the frame when the launch count calls for it, destroyed once the
// card has slid away again.
#include <string>
#include <vector>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "engine/core/Object.h"

namespace vt {
class Image;
class Node;
}  // namespace vt

namespace vantile {

class RateUsPanel : public SinglePanel<RateUsPanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::RateUs;
    static void RegisterTemplate();

    // The card slides this far, the mask darkens to this in its time, the stars hop from this
    // high one after the other.
    static constexpr float kSlideDistance = 1300;
    static constexpr float kSlideSeconds = 1;
    static constexpr float kMaskAlpha = 0.7058824f;
    static constexpr float kMaskSeconds = 1;
    static constexpr float kStarHop = 55;
    static constexpr float kStarSeconds = 0.5f;
    static constexpr float kStarDelay = 1.2f;
    static constexpr float kStarStep = 0.2f;

    vt::Node* Panel = nullptr;  // the sliding card; its place is the middle of the screen
    std::vector<vt::Node*> StarList;
    vt::Image* UIMask = nullptr;
    bool hidepanel = false;  // closing has begun

    // Fades the mask in, slides the card up and sets the stars hopping; once.
    void DelayShow();
    void Show() override { DelayShow(); }
    void Hide() override;
    // 1 rate, 2 write to us, anything else (0) later. The first answer counts; a press while the
    // card slides away only ends the slide.
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;

protected:
    void Start() override;

private:
    void Layout();

    bool shown_ = false;
};

}  // namespace vantile

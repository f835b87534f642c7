#pragma once
// The reward panel: the rewards pop up over a dimmed screen; a tap anywhere sends them flying
// into the top coin counter (or the panel's own) and the charge counter.
#include <vector>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"

namespace vt {
class Image;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class UserCoinElement;
class MagicElement;
class RewardItemElement;

class RewardPanel : public BasePanel {
public:
    static constexpr PanelPath TemplatePath = Panels::Reward;
    static constexpr float FlightTime = 1.0f;

    UserCoinElement* UserCoinElement_ = nullptr;
    MagicElement* MagicElement_ = nullptr;
    vt::Image* ImageMask = nullptr;
    vt::Node* RewardParentGo = nullptr;
    vt::Node* TapToClaimTransform = nullptr;
    std::vector<RewardItemElement*> RewardItemElementList;
    std::shared_ptr<RewardPanelData> openData;
    bool click = false;

    void OnClick();
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void FlightLanded();
    int flying_ = 0;
    bool ownCoinUsed_ = false;
};

}  // namespace vantile

#pragma once
// The privacy text in a scrolling frame, opened from the settings; where the consent form
// applies, a button opens it again so the player can change the answer. Made from
// "Prefabs/PrivacyPolicyPanel" when opened and destroyed when closed.
#include <string>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "engine/core/Object.h"

namespace vt {
class Node;
}  // namespace vt

namespace vantile {

class PrivacyPolicyPanel : public SinglePanel<PrivacyPolicyPanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::PrivacyPolicy;
    static void RegisterTemplate();

    vt::Node* ScrollView = nullptr;
    vt::Node* PanelFrame = nullptr;
    vt::Node* OptionsButton = nullptr;

    void Show() override;
    void Hide() override;
    // 0 closes; 1 closes and opens the consent choices.
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;

private:
    void Layout();

    bool shown_ = false;
    bool hidden_ = false;
};

}  // namespace vantile

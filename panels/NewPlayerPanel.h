#pragma once
// The question of the very first launch: does the new player want the guide? Made from
// "Prefabs/NewPlayerPanel" by the table; closing it (either answer, or the back key) hands the
// table its first deal and, for a yes, the guide.
#include <string>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "engine/core/Object.h"

namespace vt {
class Button;
class Image;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class NewPlayerPanel : public SinglePanel<NewPlayerPanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::NewPlayer;
    static void RegisterTemplate();

    vt::Node* PanelFrame = nullptr;
    vt::Text* TitleText = nullptr;
    vt::Image* Picture = nullptr;
    vt::Text* DescText = nullptr;
    vt::Button* BtnYes = nullptr;
    vt::Button* BtnNo = nullptr;

    void Show() override;
    // 1 wants the guide, 2 does not; any index closes the panel.
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;

private:
    void Close();
    void Layout();

    bool shown_ = false;
    bool closed_ = false;
};

}  // namespace vantile

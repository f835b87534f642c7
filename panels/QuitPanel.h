#pragma once
// The back key on the table: "Leave Vantile?" over a dimmed table, with one of the maker's other
// games promoted (picture, icon, name, description and a store button), a way back to the game
// and the quit, which saves everything and ends the run through the normal quit path.
#include <string>

#include "app/BasePanel.h"
#include "app/MoreGameConfig.h"
#include "app/PanelPaths.h"

namespace vt {
class Image;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class QuitPanel : public SinglePanel<QuitPanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::Quit;
    static constexpr const char* Utm = "_QuitPanel";
    static void RegisterTemplate();

    static constexpr float kShownY = 10;
    static constexpr float kHiddenY = -1200;
    static constexpr float kShowSeconds = 0.6f;
    static constexpr float kHideSeconds = 0.8f;
    static constexpr float kMaskSeconds = 0.5f;
    static constexpr float kQuitDelay = 0.2f;

    vt::Image* Mask = nullptr;
    vt::Node* ad = nullptr;     // stays hidden: this build promotes no ad here
    vt::Node* prize = nullptr;  // the card with the promoted game
    vt::Image* Picture = nullptr;
    vt::Image* Icon = nullptr;
    vt::Text* NameText = nullptr;
    vt::Text* DescText = nullptr;
    MoreGameItem Item;  // the promoted game
    bool closing = false;
    bool quitting = false;

    void Show() override;
    void Hide() override { OnClick(0); }
    // 0 back to the game, 1 the promoted game's store page, 2 quit.
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;

protected:
    void Start() override;

private:
    void Fill();
    void Layout();
    bool shown_ = false;
};

}  // namespace vantile

#pragma once
// The new-game menu: a sheet that slides up from the bottom of the screen with a random deal,
// a replay of the deal, a deal chosen by number and the daily challenge, and at its foot copy
// deal and paste deal. One instance lives in the main scene on its own canvas.
#include "app/BasePanel.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace vt {
class Image;
class Node;
}  // namespace vt

namespace vantile {

class NewGamePanel : public SinglePanel<NewGamePanel> {
public:
    // Builds the menu's canvas as a root of the active scene.
    static NewGamePanel* Build();

    // Anchored heights of the sheet's lower edge: shown and slid away.
    static constexpr float ShownY = 150;
    static constexpr float HiddenY = -523;
    // The height above the sheet's middle of the round buttons in its top corners.
    static constexpr float CornerY = 216;

    vt::Node* UIMask = nullptr;
    vt::Image* UIMaskImage = nullptr;
    vt::Node* PanelTransform = nullptr;
    vt::Node* PromotionElement = nullptr;
    vt::Node* PromotionPicture = nullptr;

    void Show() override;
    void Hide() override;
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    void OnNativeClick();
    bool IsShown() const { return shown_; }

protected:
    void Start() override;

private:
    vt::Tween slide_;
    bool shown_ = false;
    bool maskTappable_ = false;
};

}  // namespace vantile

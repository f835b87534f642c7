#pragma once
// The rules guide: a first page with the rules, then one page a step, each with a picture and a
// tip, walked with previous and next and a row of dots. Made from "Prefabs/RulesPanel" each time
// it opens (from the settings, or by the table for a new player who asked for it) and destroyed
// when closed.
#include <string>
#include <vector>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"

namespace vt {
class Button;
class Image;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class RulesPanel : public BasePanel {
public:
    static constexpr PanelPath TemplatePath = Panels::Rules;
    static void RegisterTemplate();
    static RulesPanel* Instance() { return instance_.Get(); }

    // How far the panel slides in and out, and how long it takes.
    static constexpr float kSlideDistance = 1280;
    static constexpr float kSlideSeconds = 1;
    static constexpr float kMaskAlpha = 0.5f;
    static constexpr float kMaskSeconds = 0.5f;
    static constexpr float kLandscapeScale = 0.85f;

    vt::Button* BtnLeft = nullptr;   // previous
    vt::Button* BtnRight = nullptr;  // next
    vt::Node* FirstPanel = nullptr;
    vt::Node* OtherPanel = nullptr;
    vt::Node* CloseButton = nullptr;  // the closing button of the last page
    vt::Image* GuideImage = nullptr;
    vt::Image* MaskImage = nullptr;
    vt::Node* PanelTransform = nullptr;  // the part that slides and scales
    std::vector<vt::Node*> PointList;
    vt::Node* SelectPointImage = nullptr;
    std::vector<vt::SpritePtr> StepImgList;
    vt::Text* TipText = nullptr;
    vt::Node* FrameTransform = nullptr;  // the frame inside the sliding part, laid out by turning
    vt::Node* IntroScroll = nullptr;     // the first page's scrolling text
    bool showAd = true;
    int nextStep = 0;

    void Show() override;
    // 0 close, 1 previous, 2 next.
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;
    void ShowCurrentStep();
    int LastPage() const { return static_cast<int>(PointList.size()) - 1; }
    bool Closing() const { return closing_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // `first`: not yet holding the back key.
    void Open(bool first);
    void Close();
    void Layout();
    void FitIntro();

    static inline vt::Weak<RulesPanel> instance_;
    bool opened_ = false;
    bool closing_ = false;
};

}  // namespace vantile

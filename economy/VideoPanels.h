#pragma once
// The panel around a rewarded video for coins: the waiting panel, which turns its button on by
// itself when a video has loaded.
#include "app/BasePanel.h"
#include "engine/core/Subscription.h"

namespace vt {
class Button;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class BreathEffect;

class NoVideoPanel : public BasePanel {
public:
    static constexpr const char* TemplatePath = "Prefabs/NoVideoPanel";

    vt::Text* TextCoin = nullptr;
    vt::Node* TextLoading = nullptr;
    vt::Node* TextPlay = nullptr;
    vt::Button* PlayButton = nullptr;
    // The play label breathes while a video can be played.
    BreathEffect* BreathEffect_ = nullptr;
    bool canplay = false;

    void Refresh();
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Close();
    vt::Subscription videoStatus_;
};

}  // namespace vantile

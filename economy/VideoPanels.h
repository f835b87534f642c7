#pragma once
// The panel around a rewarded video for coins: the waiting panel, which turns its button on by
// itself when a video has loaded.
#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "engine/core/Subscription.h"

namespace vt {
class Button;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class BreathEffect;
class LanguageText;

// While no video is loaded the panel waits kWaitSeconds for one; then it tells the player that
// none came (or hands over to the privacy-options alert where a refusal keeps videos away), and
// its button closes it. Once today's coin videos are used up it says so at once.
class NoVideoPanel : public BasePanel {
public:
    static constexpr PanelPath TemplatePath = Panels::NoVideo;
    static constexpr float kWaitSeconds = 6.f;

    enum class State { Play, Loading, NoVideo, UsedUp };

    vt::Text* TextCoin = nullptr;
    LanguageText* TextDesc = nullptr;
    vt::Node* TextLoading = nullptr;
    vt::Node* TextPlay = nullptr;
    vt::Node* TextOk = nullptr;
    vt::Button* PlayButton = nullptr;
    // The play label breathes while a video can be played.
    BreathEffect* BreathEffect_ = nullptr;
    bool canplay = false;

    void Refresh();
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    State CurrentState() const { return state_; }
    static void RegisterTemplate();

protected:
    void Start() override;
    void Update(float dt, float unscaledDt) override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return true; }

private:
    void Close();
    void SetState(State state);
    vt::Subscription videoStatus_;
    State state_ = State::Loading;
    float waited_ = 0;
};

}  // namespace vantile

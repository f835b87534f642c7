#pragma once
// The lucky spin: a wheel of eight prizes turned once a day for free and up to five more times
// for a video each, the prize claimed with a flight into the counters, the countdown to the
// next free spin, and its entry on the new-game menu.
#include <string>
#include <vector>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "economy/SpinData.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"

namespace vt {
class Button;
class ClipPlayer;
class Image;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class BreathEffect;
class MagicElement;
class UserCoinElement;

class SpinItemElement : public vt::Component {
public:
    vt::Image* ItemImage = nullptr;
    vt::Text* CountText = nullptr;
    void Init(const SpinItem& item);

protected:
    bool WantsUpdate() const override { return false; }
};

// The spin button and its three labels: spin (free, or none left), spin for a video, waiting
// for a video.
class BtnSpinElement : public vt::Component {
public:
    vt::Button* BtnSpin = nullptr;
    vt::Node* SpinGo = nullptr;
    vt::Node* FreeSpinGo = nullptr;
    vt::Node* LoadingGo = nullptr;
    BreathEffect* BreathEffect_ = nullptr;
    int currentStatus = 0;

    void RefreshStatus();
    void OnClick();

protected:
    void Start() override;
    bool WantsUpdate() const override { return false; }

private:
    vt::Subscription videoStatus_;
};

class SpinPanel : public BasePanel {
public:
    static constexpr PanelPath TemplatePath = Panels::Spin;
    static constexpr float FlightTime = 1.0f;

    const SpinData* SpinData_ = nullptr;
    vt::Node* SpinElementTransform = nullptr;
    vt::Image* ResultMask = nullptr;
    SpinItemElement* ResultElement = nullptr;
    vt::Button* BtnClaim = nullptr;
    MagicElement* MagicElement_ = nullptr;
    UserCoinElement* UserCoinElement_ = nullptr;
    BtnSpinElement* BtnSpinElement_ = nullptr;
    vt::Text* TextNextFree = nullptr;
    vt::Node* ParenTransform = nullptr;
    vt::Node* BgTransform = nullptr;
    vt::Node* BtnClose = nullptr;
    // The card that holds the title, the wheel, the close and the spin button.
    vt::Node* PanelFrame = nullptr;
    vt::Node* Title = nullptr;
    std::vector<SpinItemElement*> ItemList;
    bool showNextTime = false;
    int resultIndex = -1;
    bool canclaim = false;
    float delta = 0;

    void Show() override;
    void Hide() override;
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;
    void AddEvent() override;
    void RemoveEvent() override;
    // Turns the wheel onto slot `index` after `turns` full turns (the spin's draw picks both).
    void Turn(int index, int turns);
    // Seconds until the next free spin (the day after the last spin's); "hh:mm:ss" of them.
    static int64_t SecondsToNextFreeSpin();
    static std::string CountdownText(int64_t seconds);
    void Claim(std::function<void()> callback);
    void SpinEnd();
    void RefreshNextTime();
    bool Turning() const { return turn_.IsActive(); }
    static void RegisterTemplate();

protected:
    void Start() override;
    void Update(float dt, float unscaledDt) override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return true; }

private:
    void StartNextTime();
    void ClaimCallBack();
    void OnSpinFree();
    void OnSpinVideo();
    void OnSpinVideoSucess();
    vt::Sequence turn_;
    std::vector<vt::Subscription> events_;
    bool claiming_ = false;
    bool closed_ = false;
    bool shown_ = false;
};

// The entry on the new-game menu: shown once the network time is known and more than two games
// were played, with its dot and turning icon while a spin waits.
class SpinElement : public vt::Component {
public:
    vt::Node* SpinGo = nullptr;
    vt::Node* RedPointGo = nullptr;
    vt::ClipPlayer* Animator = nullptr;

    void Show();
    void Refresh();
    void OnClick();

protected:
    void Start() override;
    bool WantsUpdate() const override { return false; }

private:
    vt::Subscription shown_;
};

}  // namespace vantile

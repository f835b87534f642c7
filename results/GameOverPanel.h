#pragma once
// The panel of a dead end: replay the same deal, deal a new one, or close it and go on with undo
// or a magic charge. Made from "Prefabs/GameOverPanel" on the first lost deal and kept hidden
// for the next one.
//
// Buttons, under "UIParent/GameOverPanel/Panel/": "btnReplay" (OnReStartRelease), "btnNewGame"
// (OnNewGameRelease), "btnContinue" (OnContinueAndTryUndosRelease); the back key only closes it.
#include <string>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "engine/core/Object.h"

namespace vt {
class Image;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class OpenPanelEffect;

// The replay button's caption with an optional countdown: a ring that empties and the seconds
// left, after which the plain caption shows.
class ReplayTimeElement : public vt::Component {
public:
    vt::Image* CircleImage = nullptr;
    vt::Text* TimeLineText = nullptr;
    vt::Text* ButtonText = nullptr;
    float totalTime = 30;
    float deltaTime = 0;
    bool timecomplete = true;

    // Counts `total` seconds down, or shows the plain caption at once (no time, or no rewarded
    // video to offer).
    void SetTimeLine(float total);

protected:
    void Update(float dt, float unscaledDt) override;
    bool WantsUpdate() const override { return true; }

private:
    void Complete();
    void Refresh();
};

class GameOverPanel : public SinglePanel<GameOverPanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::GameOver;
    static void RegisterTemplate();

    OpenPanelEffect* OpenPanelEffect_ = nullptr;
    ReplayTimeElement* ReplayButton = nullptr;
    vt::Node* rect = nullptr;

    void Show() override;
    void OnReStartRelease();
    void OnNewGameRelease();
    void OnContinueAndTryUndosRelease();
    bool OnBackKeyPressed(const std::string& key) override;
    bool Showing() const { return showing_; }

private:
    void Close();
    // The level event of a deal left from this panel ("next": 2 replay, 1 new deal).
    static void ReportLost(int next);

    bool showing_ = false;
};

}  // namespace vantile

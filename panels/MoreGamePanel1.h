#pragma once
// The more-games strip: a band that slides up over the lower table with one button per
// promoted game (its icon and short name), each opening the game's store page. It comes up by
// itself when a deal has been dealt after every few finished deals (AppConfig
// "MoreGameStripGames"), upright and never over a panel; its close button, the back key and any
// other button or card of the table slide it away.
#include <string>
#include <vector>

#include "app/BasePanel.h"
#include "app/MoreGameConfig.h"
#include "app/PanelPaths.h"

namespace vt {
class Node;
class ScrollView;
}  // namespace vt

namespace vantile {

class MoreGamePanel1 : public SinglePanel<MoreGamePanel1> {
public:
    static constexpr PanelPath TemplatePath = Panels::MoreGameStrip;
    static constexpr const char* Utm = "_MoreGameItem1";
    // The preferences key of the finished-deal count at which the strip last came up, so it
    // comes up once per count, across restarts too.
    static constexpr const char* ShownAtKey = "MoreGameStripShownAt";
    static constexpr float kShownY = 131;
    static constexpr float kHiddenY = -233;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kButtonStep = 166;  // a button and the gap to the next
    static constexpr float kButtonGap = 50;
    static constexpr float kLongScreenLift = 50;
    static void RegisterTemplate();

    // Opens the strip (or finds it open) and shows it.
    static MoreGamePanel1* Open();
    // A deal has been dealt: the strip comes up when the finished deals reached a multiple of
    // the setting since it last did, the screen is upright and nothing but the table is open.
    static void OnDealDealt();
    // Slides the strip away when it is open (the table's other buttons and cards).
    static void CloseIfOpen();

    vt::Node* Strip = nullptr;     // what slides
    vt::Node* Bottom = nullptr;    // the band, lifted on a long screen
    vt::Node* Close = nullptr;     // the close button
    vt::Node* List = nullptr;      // the viewport the buttons scroll in
    vt::Node* Content = nullptr;   // the row of buttons
    vt::Node* Template = nullptr;  // the button cloned for each game, hidden
    std::vector<MoreGameItem> Items;

    void Show() override;
    void Hide() override { OnClick(0); }
    // 0 slides the strip away; k of 1 or more opens the store page of built-in game k - 1.
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;
    bool Shown() const { return shown_ && !closing_; }

protected:
    void Start() override;

private:
    void Layout();
    bool shown_ = false;
    bool closing_ = false;
    float bottomY_ = 0;  // the band's remembered place
};

}  // namespace vantile

#pragma once
// The settings page opened from the table's bar: the switches of the game's options, the screen
// orientation, and the way to the statistics, the guide, the privacy text and the contact mail.
// One instance, made from "Prefabs/SettingPanelWSA" on first use and then shown and hidden; the
// options act at once and are stored when the page closes.
#include <optional>
#include <string>
#include <vector>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"

namespace vt {
class Image;
class Node;
class Text;
}  // namespace vt

namespace vantile {

enum class SettingType {
    Sound = 0,
    Background = 1,
    CardFace = 2,
    LeftHand = 3,
    Portrait = 4,
    Landscape = 5,
    ScreenAuto = 6,
    WinAnimation = 7,
    TapToMove = 8,
    QuickPlay = 10,
    WinnableDealsOnly = 11,
    WinnableMark = 12,
    WinningMoveHint = 13,
};

class SettingPanel : public SinglePanel<SettingPanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::Setting;
    static void RegisterTemplate();

    // A page the settings lead to: its click index, its template, its row's name and caption.
    struct Link {
        int index;
        std::optional<PanelPath> path;  // none for the contact mail, which opens no page
        const char* row;
        const char* key;
        const char* fallback;
        const char* icon;
    };
    // In the page's order. A page whose template is not in this build gets no row.
    static const std::vector<Link>& Links();

    vt::Node* ScrollView = nullptr;  // the list's viewport
    vt::Node* PanelFrame = nullptr;
    // The switches (each a row that is its button; the switch picture is its child "Switch").
    vt::Node *BtnSound = nullptr, *BtnWinAnimation = nullptr, *BtnQuickPlay = nullptr,
             *BtnTapToMove = nullptr, *BtnLeftHand = nullptr;
    // The solver's aids.
    vt::Node *BtnWinnableDealsOnly = nullptr, *BtnWinnableMark = nullptr, *BtnWinningMoveHint = nullptr;
    vt::Node *BtnPortrait = nullptr, *BtnLandscape = nullptr, *BtnScreenAuto = nullptr;
    vt::SpritePtr onSprite, offSprite;

    // A block of the list: a section caption or a row, with the column it takes in landscape.
    struct Entry {
        vt::Node* node;
        float portraitHeight;
        float landscapeHeight;
        int landscapeColumn;
    };
    std::vector<Entry> Entries;

    void Show() override;
    void Hide() override;
    void Refresh(SettingType type);
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;
    bool Shown() const { return shown_; }

private:
    void RefreshSwitch(vt::Node* button, bool on);
    void RefreshOrientation(int selected);
    void Layout();
    void FitSegments();
    void FitDescriptions(bool landscape);

    bool shown_ = false;
};

}  // namespace vantile

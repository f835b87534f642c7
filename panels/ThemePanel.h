#pragma once
// The theme window opened from the table's bar: three tabs (the downloadable themes, the
// built-in backgrounds, the built-in card faces) over one page area, and the coin display. The
// theme grid shows one tile per theme of the catalogue: locked with its price, downloading with
// its progress, ready, or chosen. A theme, while chosen, overrides both built-in choices.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "engine/core/Math.h"
#include "themes/ThemeConfig.h"

namespace vt {
class Button;
class Image;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class UserCoinElement;

class ThemePanel : public SinglePanel<ThemePanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::Theme;
    static constexpr int TabCount = 3;
    // Unselected tabs; the selected one is white.
    static constexpr vt::Color blueColor{0, 0.39607844f, 0.8117647f, 1};
    static void RegisterTemplate();

    std::vector<vt::Button*> BtnAllList;
    vt::Node* PageArea = nullptr;
    vt::Node* PanelFrame = nullptr;
    UserCoinElement* UserCoinElement_ = nullptr;
    // One page slot per tab, filled from "Prefabs/ThemePanel<tab>" on first use.
    std::array<vt::Node*, TabCount> SubPanelList{};
    // ThemeIndex, Background and CardFace when the window opened.
    std::array<int, 3> themeIndexList{};

    // Applies the stored choices to the table; needs no window.
    static void Refresh();

    void Show() override;
    void Hide() override;
    // -1 closes; 0..2 selects that tab.
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;
    int SelectedTab() const { return selected_; }
    bool Shown() const { return shown_; }

private:
    int selected_ = -1;
    bool shown_ = false;
};

class ThemeElement;

// The theme grid, the page of tab 0.
class ThemePanel3 : public BasePanel {
public:
    static constexpr PanelPath TemplatePath = Panels::ThemeCatalogue;
    // Tile i sits at the template's place, 334 to the right when i is odd, 260 lower per pair.
    static constexpr float ColumnStep = 334;
    static constexpr float RowStep = 260;
    static void RegisterTemplate();

    vt::Node* TempThemeElement = nullptr;
    std::vector<ThemeElement*> ThemeElementList;
    vt::Node* ScrollView = nullptr;
    vt::Node* Content = nullptr;
    vt::Node* SelectBgImage = nullptr;
    // Shown while there is no catalogue yet.
    vt::Node* WaitingText = nullptr;
    bool init = false;
    int currentOrientation = -1;
    bool iteminit = false;
    float itemdelay = 0;

    void Show() override;
    void Hide() override;
    void Refresh();
    void OnClick(int index);
    void DeviceChangeOnOnScreenChange() override;

protected:
    bool WantsUpdate() const override { return true; }
    void Update(float dt, float unscaledDt) override;

private:
    void InitItems();
    void Orientation();
};

class ThemeElement : public vt::Component {
public:
    vt::Button* Btn = nullptr;
    vt::Node* BtnUnlock = nullptr;
    vt::Node* LoadingImage = nullptr;
    vt::Text* ProgressText = nullptr;
    vt::Node* LockIcon = nullptr;
    vt::Image* BgImage = nullptr;
    vt::Text* NameText = nullptr;
    vt::Text* PriceText = nullptr;
    // A copy: a catalogue downloaded while the window is open replaces the one in force.
    std::optional<ThemeItem> data;
    int Id = -1;
    // 0: no thumbnail yet; 1: thumbnail shown, files not all on the device; 2: ready.
    int showsuccess = 0;
    bool reloadData = true;
    float deltaTime = 0;
    ThemePanel3* Grid = nullptr;

    void Init(int index);
    void OnClick();
    void OnUnlock();
    bool Bought() const;

protected:
    void Update(float dt, float unscaledDt) override;

private:
    void ThumbnailStep();
    void FileStep();
    void SetButtons();
    void ShowLoading(bool on);
};

// Registers the window and its three pages.
void RegisterThemeContent();

}  // namespace vantile

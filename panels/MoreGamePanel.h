#pragma once
// The more-games list, opened from the settings: one row per promoted game (icon, name, short
// description, a "new" badge, a store button), each opening the game's store page.
#include <string>
#include <vector>

#include "app/BasePanel.h"
#include "app/MoreGameConfig.h"
#include "app/PanelPaths.h"

namespace vt {
class Node;
}

namespace vantile {

class MoreGamePanel : public SinglePanel<MoreGamePanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::MoreGame;
    static constexpr const char* Utm = "_MoreGameItem";
    static constexpr float RowHeight = 120;
    static void RegisterTemplate();

    vt::Node* PanelFrame = nullptr;
    vt::Node* Content = nullptr;
    vt::Node* Template = nullptr;  // the row cloned for each game, hidden
    std::vector<MoreGameItem> Items;

    void Show() override;
    void Hide() override;
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;

protected:
    void Start() override;

private:
    void Layout();
    bool shown_ = false;
};

// One row of the list.
class MoreGameElement {
public:
    // Odd rows are green with a blue button.
    static void Init(vt::Node* row, const MoreGameItem& item, int index);
};

}  // namespace vantile

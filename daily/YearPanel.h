#pragma once
// The year view: the months of the current year with their cups, the current month at the top
// left and the earlier ones after it, and for the month chosen how many of its days are done
// and how many the next cup still needs. Made from "Prefabs/YearPanel" and destroyed on close.
//
// Nodes under "YearPanel/": "Panel" (portrait) and "LandscapePanel", each with "Header/btnClose",
// "Detail" (the chosen month: "CurrentCup", "MonthTitle", "DescText") and "Months/Month1" ..
// "Months/Month12", whose button is "ImageBg".
#include <array>
#include <string>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vt {
class Button;
class Image;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class YearPanel;

class MonthItem : public vt::Component {
public:
    vt::Image* CupIcon = nullptr;
    vt::Image* MonthBg = nullptr;
    std::string currentMonth;  // month key
    int currentStep = 0;       // cup level
    vt::Text* DoingDesc = nullptr;
    vt::Button* ImageBg = nullptr;
    int MonthNumber = 1;
    int totalDay = 31;
    YearPanel* Owner = nullptr;

    // Reads the month of the current year from the record; the current month selects itself.
    void InitMonth(int year, int currentMonthNumber);
    void OnClick();

protected:
    bool WantsUpdate() const override { return false; }
};

class YearPanel : public SinglePanel<YearPanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::Year;
    static void RegisterTemplate();
    // Makes the view from its template and shows it (the calendar's year button).
    static YearPanel* Open();

    // Grid steps of the month tiles (portrait three a row, landscape four).
    static constexpr vt::Vec2 kPortraitStep{209.5f, -190};
    static constexpr vt::Vec2 kLandscapeStep{190, -194};

    vt::Image* CurrentCup = nullptr;
    vt::Image* LandscapeCurrentCup = nullptr;
    vt::Vec2 firstPos{};
    vt::Vec2 landscapeFirstPos{};
    std::array<MonthItem*, 12> LandscapeMonthItemList{};
    std::array<MonthItem*, 12> MonthItemList{};
    vt::Text *MonthTitle = nullptr, *DescText = nullptr, *TitleText = nullptr;
    vt::Text *LandscapeMonthTitle = nullptr, *LandscapeDescText = nullptr, *LandscapeTitleText = nullptr;
    vt::Node* Panel = nullptr;
    vt::Node* LandscapePanelTransform = nullptr;
    vt::Node* Header = nullptr;
    int selectedMonth = 0;

    void Show() override;
    void RefreshData(int month, const std::string& key, int totalDay, int monthCup);
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& key) override;
    void Hide() override;
    void DeviceChangeOnOnScreenChange() override;

private:
    bool shown_ = false;
    bool hidden_ = false;
};

}  // namespace vantile

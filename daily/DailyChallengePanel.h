#pragma once
// The month calendar of the daily challenge: a day cell per date, the completed days with their
// marks, the month's progress bar and cup, the day's info and its play button, the previous and
// the current month, the cups still to win and the way to the year view. Made once from
// "Prefabs/DailyChallengePanel" and kept, hidden, between uses. Its dates come from the network
// clock, so the day changes at midnight UTC.
#include <array>
#include <cstdint>
#include <string>

#include "app/BasePanel.h"
#include "app/DateTime.h"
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

class DailyChallengePanel;

// One day cell; DateNumber is set when the panel is built.
class DailyChallengeItem : public vt::Component {
public:
    int DateNumber = 0;
    vt::Image* NumberBg = nullptr;
    vt::Node* CompleteIcon1 = nullptr;  // completed on its own date
    vt::Node* CompleteIcon2 = nullptr;  // completed later
    vt::Node* NumberTextGo = nullptr;
    vt::Node* SelectItem = nullptr;
    vt::Text* DateText = nullptr;
    vt::Button* Button = nullptr;
    bool reachdate = false;
    int status = 0;
    bool selected = false;

    // Reads its status from the record for the month the live panel shows when playable.
    void Init(bool reachtime);
    void Init(bool reachtime, int complete);
    void Select();
    void UnSelect();
    void OnClick();

protected:
    bool WantsUpdate() const override { return false; }
};

class DailyChallengePanel : public SinglePanel<DailyChallengePanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::DailyChallenge;
    static constexpr PanelPath YearPanelPath = Panels::Year;
    static void RegisterTemplate();

    vt::Node *TopTransform = nullptr, *MiddleTransform = nullptr;
    vt::Node *Bottom1Transform = nullptr, *Bottom2Transform = nullptr;
    vt::Node *MonthBarForVectical = nullptr, *MonthBarForLandscape = nullptr;
    vt::Text *Title = nullptr, *MonthTitle = nullptr, *DateText = nullptr, *NotOpenYetText = nullptr,
             *PlayText = nullptr, *LandscapeDateText = nullptr, *LandscapeNotOpenYetText = nullptr,
             *LandscapePlayText = nullptr, *MonthBarText = nullptr, *MonthBarTextForLandscape = nullptr,
             *TotalDayText = nullptr, *TotalDayHText = nullptr;
    vt::Button *BtnLeft = nullptr, *BtnRight = nullptr;
    vt::Image* CurrentCup = nullptr;
    vt::Image *MonthBarImage = nullptr, *MonthBarImageForLandscape = nullptr;
    std::array<DailyChallengeItem*, 31> DailyChallengeItemList{};
    DateTime ReferDateTime;
    int64_t ExceptTime = 0;
    vt::Node* CrownImage = nullptr;
    vt::Node* PanelFrame = nullptr;

    void Show() override;
    void Show(const DateTime& showTime);
    void ShowByWinPanel(const DateTime& showTime);
    void RefreshDayInfo(int day);
    // 0 close, 1 nothing, 2 previous month, 3 this month, 4 cups, 5 play, 6 year view.
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& key) override;
    void Hide() override;
    void OnStartDailyChallengeGame();
    void DeviceChangeOnOnScreenChange() override;
    void Layout();

    const DateTime& ChooseTime() const { return _chooseTime; }
    int MonthTotalDay() const { return _monthTotalDay; }
    // The three lines of the cups' alert.
    static std::string CupInfoText(int count, int daysInMonth);

private:
    void InitCalendar(const DateTime& showTime);
    void Register();
    void TakeFirstPos();
    void SetBars(int count, float duration);
    void StartCrownEffect(const DateTime& showTime);
    void StartCupEffect(int previousLevel);
    bool MonthIsCurrent() const;

    vt::Vec2 _firstPos{};
    bool firstPosTaken_ = false;
    DateTime _chooseTime;
    int _monthTotalDay = 0;
    bool registered_ = false;
};

}  // namespace vantile

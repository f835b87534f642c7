#pragma once
// The panel that closes a won daily deal: it books the win into the statistics and pays the
// win reward as the ordinary win panel does, records the day (on its date or late) and, for a
// first completion, one more day of its month; its main button leads back to the calendar,
// which celebrates a first completion with the crown's flight. Made from
// "Prefabs/DailyChallengeWinPanel" per win and destroyed on hide.
//
// Buttons (OnClick), under "DailyChallengeWinPanel/Panel/": 0 "btnShowTable" hides the panel over
// the finished table; 1 "btnCalendar" (and the back key) goes back to the calendar; 2 "btnNext"
// starts an ordinary random deal; 3 "BtnMoreGame" opens the promoted game; 4 "BtnVideoGo1"
// (portrait) / "BtnVideoGo2" (landscape) plays a coin video. The counter is
// "DailyChallengeWinPanel/UserCoin", the flying reward label "DailyChallengeWinPanel/CoinLabel".
#include <functional>
#include <string>

#include "app/BasePanel.h"
#include "app/DateTime.h"
#include "app/PanelPaths.h"
#include "daily/DailyRecords.h"
#include "results/WinPanelBase.h"

namespace vt {
class Image;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class DailyChallengeWinPanel : public SinglePanel<DailyChallengeWinPanel, WinPanelBase> {
public:
    static constexpr PanelPath TemplatePath = Panels::DailyChallengeWin;
    static constexpr PanelPath CalendarPath = Panels::DailyChallenge;
    static void RegisterTemplate();

    // Shows the calendar made from CalendarPath for the day just won; `crown` (the panel's crown
    // copied under the calendar, named "CrownImage") is set only for a first completion, which
    // the calendar celebrates. Without it the calendar is only activated.
    static inline std::function<void(vt::Node* calendar, const DateTime& day, vt::Node* crown)> ShowCalendar;

    vt::Image* MaskImage = nullptr;
    vt::Image* CrownImage = nullptr;
    vt::Image* RubyImage = nullptr;
    bool showSuccessEffect = false;
    vt::Text* DateText = nullptr;  // the day won
    // What the daily records got from this win (for the tests); unset without a synced clock.
    DailyWinBooking booking;
    bool dailyBooked = false;

    DailyChallengeWinPanel() : SinglePanel("DailyWinPanel", DataPlace::Video_DailyWin) {}
    void DeviceChangeOnOnScreenChange() override;

private:
    void ShowFirst() override;
    void ShowOwn() override;
    void OnOwnClick(int index) override;
    bool YoursShowRecords() const override { return true; }
    void BackToCalendar();
    void LayOut(bool landscape);
};

}  // namespace vantile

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
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "results/WinPanel.h"
#include "results/WinPanelKit.h"

namespace vt {
class Image;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class UserCoinElement;

class DailyChallengeWinPanel : public SinglePanel<DailyChallengeWinPanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::DailyChallengeWin;
    static constexpr PanelPath CalendarPath = Panels::DailyChallenge;
    static void RegisterTemplate();

    // Shows the calendar made from CalendarPath for the day just won; `crown` (the panel's crown
    // copied under the calendar, named "CrownImage") is set only for a first completion, which
    // the calendar celebrates. Without it the calendar is only activated.
    static inline std::function<void(vt::Node* calendar, const DateTime& day, vt::Node* crown)> ShowCalendar;

    static constexpr vt::Vec2 kCounterPortrait{-217, 513};
    static constexpr vt::Vec2 kCounterLandscape{-437, 288};
    static constexpr vt::Vec2 kCoinTargetPortrait{-296, 513};
    static constexpr vt::Vec2 kCoinTargetLandscape{-516, 288};

    vt::Node* BtnMoreGame = nullptr;
    vt::Text* CoinText = nullptr;
    vt::Image* MaskImage = nullptr;
    vt::Image* CrownImage = nullptr;
    vt::Image* RubyImage = nullptr;
    vt::Text* NewRecordText = nullptr;
    vt::Node* PanelTransform = nullptr;
    vt::Node* rect = nullptr;
    bool showSuccessEffect = false;
    vt::Text *YourMoveText = nullptr, *BestMoveText = nullptr, *YourScoreText = nullptr,
             *BestScoreText = nullptr, *YourTimeText = nullptr, *BestTimeText = nullptr;
    vt::Text* DateText = nullptr;  // the day won
    vt::Node* BtnVideoGo1 = nullptr;
    vt::Node* BtnVideoGo2 = nullptr;
    vt::Node* PariticeSystem = nullptr;
    UserCoinElement* UserCoin = nullptr;
    bool showAd = false;
    vt::Vec2 coinTargetPos{};
    bool videoReady = false;
    // What the daily records got from this win (for the tests); unset without a synced clock.
    DailyWinBooking booking;
    WinRecords records;  // the statistics' records this win beat
    bool dailyBooked = false;

    void Show() override;
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    void Hide() override;
    void DeviceChangeOnOnScreenChange() override;

protected:
    void OnDestroy() override;

private:
    void ShowStatistics();
    void StartRewardFlight();
    void BackToCalendar();
    void LayOut(bool landscape);

    bool shown_ = false;
    bool hidden_ = false;
    bool counterPushed_ = false;
    int bookedCoins_ = 0;  // the reward booked at the win, counted up when its label lands
    vt::Tween fireboom_;
    winkit::RewardFlight rewardFlight_;
};

}  // namespace vantile

#pragma once
// The panel that closes a won ordinary deal: it books the win into the player's statistics, shows
// this game's score, time and moves beside the best ones, marks new records, pays the win reward
// with a flight of the reward label into its coin counter, may show an interstitial, and offers
// the next deal or a coin video. Made from "Prefabs/WinPanel" per win and destroyed on hide.
//
// Buttons (OnClick), under "UIParent/WinPanel/Panel/": 0 "btnShowTable" hides the panel over the
// finished table; 1 "btnClose" (and the back key) clears the table; 2 "btnNext" starts a random
// deal; 4 "BtnVideoGo1" (portrait) / "BtnVideoGo2" (landscape) plays a coin video. The counter is
// "UIParent/WinPanel/UserCoin", the flying reward label "UIParent/WinPanel/CoinLabel".
#include <functional>
#include <string>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "results/WinPanelKit.h"

namespace vt {
class Node;
class Text;
}  // namespace vt

namespace vantile {

class GameData;
class PlayerData;
class UserCoinElement;

// Which records a win beat.
struct WinRecords {
    bool HighScore = false;
    bool BestTime = false;
    bool BestMoves = false;
};

// The time bonus of a win: 1,000,000 over the seconds played, none for a time of 0.
int WinTimeBonus(int playTotalTime);
// Books a won deal: counts, the time bonus on the game's score, the records and the streak.
WinRecords BookWin(PlayerData& player, GameData& game);
// "Win.New" and the records beaten, joined as the language files expect; empty without one.
std::string RecordLine(const WinRecords& records, const std::function<std::string(const char* key)>& text);

class WinPanel : public SinglePanel<WinPanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::Win;
    static constexpr PanelPath FireworkPath = Panels::Firework;
    static void RegisterTemplate();

    // Where the coin counter sits and where the reward label lands, by orientation.
    static constexpr vt::Vec2 kCounterPortrait{-217, 513};
    static constexpr vt::Vec2 kCounterLandscape{-437, 288};
    static constexpr vt::Vec2 kCoinTargetPortrait{-296, 513};
    static constexpr vt::Vec2 kCoinTargetLandscape{-516, 288};
    static constexpr float kFireboomDelay = 0.7f;
    static constexpr float kLabelDelay = winkit::RewardFlight::kDelay;
    static constexpr float kLabelFlight = winkit::RewardFlight::kFlight;

    vt::Node* PariticeSystem = nullptr;
    vt::Text* CoinText = nullptr;
    vt::Node* PanelTransform = nullptr;
    vt::Text* NewRecordText = nullptr;
    vt::Text* YourScoreText = nullptr;
    vt::Text* BestScoreText = nullptr;
    vt::Text* YourTimeText = nullptr;
    vt::Text* BestTimeText = nullptr;
    vt::Text* YourMoveText = nullptr;
    vt::Text* BestMoveText = nullptr;
    vt::Node* BtnMoreGame = nullptr;
    vt::Node* BtnVideoGo1 = nullptr;
    vt::Node* BtnVideoGo2 = nullptr;
    UserCoinElement* UserCoin = nullptr;  // the panel's own coin counter
    vt::Node* rect = nullptr;
    vt::Node* BtnNext = nullptr;
    bool showAd = false;
    vt::Vec2 coinTargetPos{};
    bool videoReady = false;
    // What the win booked (for the tests and the record marks).
    WinRecords records;

    void Show() override;
    void Hide() override;
    void DeviceChangeOnOnScreenChange() override;
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;

    // The colour of a beaten best value.
    static constexpr vt::Color kRecordColor{1, 0.92156863f, 0.015686275f, 1};

protected:
    void OnDestroy() override;

private:
    void LayOut(bool landscape);
    void StartRewardFlight();

    bool shown_ = false;
    bool hidden_ = false;
    bool counterPushed_ = false;
    vt::Tween fireboom_;
    winkit::RewardFlight rewardFlight_;
};

}  // namespace vantile

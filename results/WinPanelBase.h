#pragma once
// What the two win panels (the ordinary deal's and the daily deal's) share: the card's parts a
// won deal shows (the ribbon, the record line, the table of this game and the best, the reward,
// the coin counter with the reward label that flies into it, the buttons), their show and hide,
// and the buttons they answer alike. Each panel adds its own parts, places and buttons.
//
// Buttons (OnClick): 0 "btnShowTable" hides the panel over the finished table; 2 "btnNext" starts
// a random ordinary deal; 4 "BtnVideoGo1" (portrait) / "BtnVideoGo2" (landscape) plays a coin
// video; the others (1 and the back key, 3) are the panel's own.
#include <string>

#include "app/BasePanel.h"
#include "app/DataPlace.h"
#include "app/ui/UiKit.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace vt {
class Button;
class Node;
class Text;
}  // namespace vt

namespace vantile {

class UserCoinElement;

// Which records a win beat.
struct WinRecords {
    bool HighScore = false;
    bool BestTime = false;
    bool BestMoves = false;
};

namespace winkit {

inline constexpr vt::Color kRowLabel{0.85f, 0.9f, 1, 1};
// The light row picture tinted to a blue a shade above the panel's, under white figures.
inline constexpr vt::Color kRowTint{0.36f, 0.5f, 0.82f, 1};
inline constexpr vt::Color kPanelTint{0.2f, 0.3f, 0.52f, 1};
// The reward label's centre right of the reward caption's.
inline constexpr float kLabelOffset = 82;

// The win panels' buttons: a one-line caption shrunk to fit (a wrapped one would leave the
// button), its box `rim` clear of the button's rim when given.
inline ui::CaptionFit Caption(vt::Color face, vt::Vec2 rim = {}) {
    return {.face = face, .fontSize = 32, .smallest = 16, .oneLine = true, .rim = rim};
}

// The stats table: a header row and the score, time and moves rows, each this game and best.
struct StatRows {
    vt::Node* group = nullptr;
    vt::Text* yours[3] = {};
    vt::Text* best[3] = {};
};
// Where the table's parts sit: the group's height, the header's y, the first row's y, the step
// down to the next row and a row's height.
struct StatsLayout {
    float height, headerY, firstRowY, rowStep, rowHeight;
};

// The parts of a win panel's card, each made as both panels show it; each panel makes them in its
// own order (the order they are drawn in).
// The card: the panel picture tinted to the panels' blue.
vt::Node* MakeFrame(vt::Node* root, vt::Vec2 size, vt::Vec2 position);
// The ribbon along the card's top with the panel's title.
vt::Node* MakeRibbon(vt::Node* frame, const char* titleKey, const char* titleFallback, int titleSize,
                     vt::Vec2 titleBox, vt::Vec2 position);
// The line of the records beaten, in gold.
vt::Text* MakeRecordLine(vt::Node* frame, int fontSize, int smallest, vt::Vec2 box, vt::Vec2 position);
StatRows MakeStats(vt::Node* frame, const StatsLayout& layout);
// "Reward" and the capsule of what was won, which stays while its copy flies to the counter.
vt::Node* MakeReward(vt::Node* frame, vt::Vec2 position);
// A capsule with the coin and the win reward; returns the amount's text.
vt::Text* MakeCoinLabel(vt::Node* parent, const char* name, vt::Vec2 position);
// A coin-video button: its caption beside the video icon.
vt::Button* MakeVideoButton(vt::Node* frame, const char* name, vt::Vec2 size, vt::Vec2 position, vt::Vec2 rim,
                            float iconSize, float iconX, vt::Vec2 captionSize);
// The round button that hides the panel over the finished table.
vt::Button* MakeShowTableButton(vt::Node* frame, vt::Vec2 position);

// What the base wires of a panel's card: the counter's place, the buttons' presses, the texts
// its show fills in.
struct WinParts {
    vt::Node* frame = nullptr;
    vt::Text* record = nullptr;
    StatRows stats;
    vt::Button* video = nullptr;      // portrait
    vt::Button* videoWide = nullptr;  // landscape
    vt::Button* next = nullptr;
    vt::Button* showTable = nullptr;
    vt::Text* coinText = nullptr;  // the flying reward label's amount
};

// The reward label's way into the coin counter: it waits beside the reward caption, then flies
// to the counter of the orientation it flies in and pays the counter when it lands.
class RewardFlight {
public:
    static constexpr float kDelay = 1.f;
    static constexpr float kFlight = 0.5f;

    // Shows the label; after kDelay it flies to `*target`, read as it leaves, with the coins'
    // sound. The label's node is the tweens' target.
    void Start(vt::Node* label, const vt::Vec2* target);
    // After a turn: a label in flight lands at once; one still waiting moves to `rest`, beside
    // its caption in the new layout. Nothing when the label has landed.
    void Turned(vt::Node* label, vt::Vec2 rest);
    bool Flying() const { return move_.IsActive(); }
    void Kill();

private:
    vt::Tween wait_, move_;
};

}  // namespace winkit

class WinPanelBase : public BasePanel {
public:
    static constexpr PanelPath FireworkPath = Panels::Firework;

    // Where the coin counter sits and where the reward label lands, by orientation.
    static constexpr vt::Vec2 kCounterPortrait{-217, 513};
    static constexpr vt::Vec2 kCounterLandscape{-437, 288};
    static constexpr vt::Vec2 kCoinTargetPortrait{-296, 513};
    static constexpr vt::Vec2 kCoinTargetLandscape{-516, 288};
    static constexpr float kFireboomDelay = 0.7f;
    static constexpr float kLabelDelay = winkit::RewardFlight::kDelay;
    static constexpr float kLabelFlight = winkit::RewardFlight::kFlight;
    // The colour of a beaten best value.
    static constexpr vt::Color kRecordColor{1, 0.92156863f, 0.015686275f, 1};

    vt::Node* PariticeSystem = nullptr;
    vt::Text* CoinText = nullptr;
    vt::Node* PanelTransform = nullptr;
    vt::Text* NewRecordText = nullptr;
    vt::Text *YourScoreText = nullptr, *BestScoreText = nullptr, *YourTimeText = nullptr,
             *BestTimeText = nullptr, *YourMoveText = nullptr, *BestMoveText = nullptr;
    vt::Node* BtnMoreGame = nullptr;
    vt::Node* BtnVideoGo1 = nullptr;
    vt::Node* BtnVideoGo2 = nullptr;
    UserCoinElement* UserCoin = nullptr;  // the panel's own coin counter
    vt::Node* rect = nullptr;
    bool showAd = false;
    vt::Vec2 coinTargetPos{};
    bool videoReady = false;
    // What the win booked (for the tests and the record marks).
    WinRecords records;

    // The card's parts (from the panel's template), wired to the panel and to OnClick, and the
    // coin counter made on root.
    void Attach(vt::Node* root, const winkit::WinParts& parts);
    void Show() final;
    void Hide() override;
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;

protected:
    // The panel's interstitial place in the log, and where its counter and coin video pay.
    WinPanelBase(const char* interstitialPlace, DataPlace videoPlace)
        : interstitialPlace_(interstitialPlace), videoPlace_(videoPlace) {}

    // The show's own parts: before its common part (the panel on the screen), and after the
    // reward and the interstitial, before the back key is taken.
    virtual void ShowFirst() = 0;
    virtual void ShowOwn() = 0;
    // A button that is the panel's own (1, 3).
    virtual void OnOwnClick(int index) = 0;
    // This game's figures take the best's colour too (a record shows both in yellow).
    virtual bool YoursShowRecords() const = 0;

    // The counter and the video buttons for the orientation, and the reward label, when it has
    // not landed, beside the reward caption at `reward` (the card's own coordinates).
    void LayOutCounter(bool landscape);
    void TurnRewardLabel(bool landscape, vt::Vec2 reward);
    void OnDestroy() override;

private:
    void ShowCounters();
    void StartRewardFlight();
    void NextDeal();

    const char* interstitialPlace_;
    DataPlace videoPlace_;
    bool shown_ = false;
    bool hidden_ = false;
    bool counterPushed_ = false;
    int bookedCoins_ = 0;  // the reward booked at the win, counted up when its label lands
    vt::Tween fireboom_;
    winkit::RewardFlight rewardFlight_;
};

}  // namespace vantile

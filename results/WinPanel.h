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
#include "results/WinPanelBase.h"

namespace vantile {

class GameData;
class PlayerData;

// The time bonus of a win: 1,000,000 over the seconds played, none for a time of 0.
int WinTimeBonus(int playTotalTime);
// Books a won deal: counts, the time bonus on the game's score, the records and the streak.
WinRecords BookWin(PlayerData& player, GameData& game);
// "Win.New" and the records beaten, joined as the language files expect; empty without one.
std::string RecordLine(const WinRecords& records, const std::function<std::string(const char* key)>& text);

class WinPanel : public SinglePanel<WinPanel, WinPanelBase> {
public:
    static constexpr PanelPath TemplatePath = Panels::Win;
    static void RegisterTemplate();

    vt::Node* BtnNext = nullptr;

    WinPanel() : SinglePanel("WinPanel", DataPlace::Win_Game) {}
    void Hide() override;
    void DeviceChangeOnOnScreenChange() override;

private:
    void ShowFirst() override;
    void ShowOwn() override;
    void OnOwnClick(int index) override;
    bool YoursShowRecords() const override { return false; }
    void LayOut(bool landscape);
};

}  // namespace vantile

#pragma once
// The player's lifetime results and their reset. The texts are worked out apart from the panel
// so that the maintainers' tool prints exactly what the panel shows. Made from
// "Prefabs/StatisticsPanel" when opened and destroyed when closed.
#include <array>
#include <string>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"
#include "engine/core/Object.h"

namespace vt {
class Node;
class Text;
}  // namespace vt

namespace vantile {

class PlayerData;

// The values of the panel's rows, as shown.
struct StatisticsTexts {
    std::string Won, Lost, ShortWinTime, LongWinTime, AvgWinTime, FewWinMove, LongWinMove, NoPopAction,
        HighStandardScore, WinStreak, LongWinStreak;

    // Corrects the record first: a play count below the wins (a record from before the count
    // existed) is raised to the wins, in memory only.
    static StatisticsTexts Refresh(PlayerData& player);
    // "{won} ({rate}%)", the rate in single precision rounded to a whole number; the plain wins
    // when nothing was played.
    static std::string WonText(int won, int played);
};

class StatisticsPanel : public SinglePanel<StatisticsPanel> {
public:
    static constexpr PanelPath TemplatePath = Panels::Statistics;
    static void RegisterTemplate();

    // The rows' caption keys, in the panel's order (the texts' order too).
    static constexpr std::array<const char*, 11> RowKeys{
        "Statistics.Won",         "Statistics.Lost",         "Statistics.ShortestTime",
        "Statistics.LongestTime", "Statistics.AverageTime",  "Statistics.FewestMoves",
        "Statistics.MostMoves",   "Statistics.NoUndoWins",   "Statistics.HighScore",
        "Statistics.WinStreak",   "Statistics.LongestStreak"};

    vt::Node* MessagePanelMask = nullptr;
    vt::Node* MessagePanelTransform = nullptr;
    vt::Node* ListTransform = nullptr;  // the scrolling list
    vt::Text *WonText1 = nullptr, *LostText1 = nullptr, *ShortWinTimeText1 = nullptr,
             *LongWinTimeText1 = nullptr, *AvgWinTimeText1 = nullptr, *FewWinMoveText1 = nullptr,
             *LongWinMoveText1 = nullptr, *NoPopActionText1 = nullptr, *HighStandardScoreText1 = nullptr,
             *WinStreakText1 = nullptr, *LongWinStreakText1 = nullptr;
    vt::Node* PanelFrame = nullptr;
    std::array<vt::Node*, 11> Rows{};

    void Show() override;
    void Hide() override;
    // 0 close, 1 ask to reset, 2 reset, 3 keep.
    void OnClick(int index);
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;
    void RefreshTexts();

private:
    void ShowConfirm(bool shown);
    void Layout();
    void FitCaptions();

    bool shown_ = false;
    bool hidden_ = false;
};

}  // namespace vantile

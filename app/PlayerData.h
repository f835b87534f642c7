#pragma once
// The player's record: statistics, progress flags, magic charges, daily-challenge results and
// per-day counters. Loaded on first use from the preferences key "PlayerData".
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Counters.h"
#include "app/DateTime.h"
#include "app/SerializerHelper.h"

namespace vantile {

class PlayerData {
public:
    static PlayerData& Instance();
    // Forgets the loaded record; the next Instance() loads it again (tests, data reset).
    static void ResetInstance();

    // Stored members, in stored order.
    int GameBestStreak = 0;
    bool NotFirstGame = false;
    bool NeedGuide = false;
    int GameLongTime = 0;
    int GameTotalTime = 0;
    int GameBestStep = 0;
    int GameWinStreak = 0;
    int PlayCounts = 0;
    int GameWonCounts = 0;
    int GameNoPopCounts = 0;
    int GameHighScore = 0;
    int GameBestTime = 0;
    int GameLongStep = 0;
    int LaunchCountForPellory = 0;
    int Magic = 0;
    bool MagicGuide = false;
    bool Version208 = true;
    bool Version210 = true;
    std::string DayDailyChallengeInfo;
    std::string MonthDailyChallengeInfo;
    int GameOrientation = 0;
    int ShowGameOverPanelCount = 0;
    DateTime OpenDateTime;
    int AdmobVideoPlayCount = 0;
    int VungleRewardPlayCount = 0;
    int TotalPlayCount = 0;

    // Not stored as such: rebuilt from the two texts above at load, written into them at save.
    std::map<int64_t, int> DayDailyInfoDic;        // tick count of a day's midnight -> result
    std::map<std::string, int> MonthDailyInfoDic;  // month key ("20241") -> count

    // Rebuilds the daily texts and stores the record (reaches the disk at the next flush).
    // False, logged, with the stored value untouched, when it could not be written.
    bool Save();
    // The defaults of a new record.
    void Intial();

    // The value of the day or month, added as 0 first when missing.
    int GetDayDailyInfo(const DateTime& date);
    int GetDayDailyInfo(int64_t tick);
    int GetMonthDailyInfo(const DateTime& date);
    int GetMonthDailyInfo(const std::string& monthKey);

    int GetPlayGameCount() const { return TotalPlayCount; }
    void AddPlayGameCount(int n);
    // Counters saturate at their limits.
    void AddPlayGameWinCount(int n) { GameWonCounts = AddSaturated(GameWonCounts, n); }
    void AddPlayGameNoPopCount(int n) { GameNoPopCounts = AddSaturated(GameNoPopCounts, n); }
    void AddPlayGameWinStreakCount(int n) { GameWinStreak = AddSaturated(GameWinStreak, n); }
    // Statistics reset; TotalPlayCount is kept.
    void ResetData();

    // Daily-info text forms: "key_value" entries joined by "|".
    static std::string DayInfoToText(const std::map<int64_t, int>& map);
    static std::string MonthInfoToText(const std::map<std::string, int>& map);
    // Malformed entries are skipped and logged; the rest is read.
    static std::map<int64_t, int> DayInfoFromText(const std::string& text);
    static std::map<std::string, int> MonthInfoFromText(const std::string& text);

    static const char* TypeName() { return "PlayerData"; }
    static const std::vector<RecordField<PlayerData>>& Fields();

private:
    static std::unique_ptr<PlayerData> Load();
};

}  // namespace vantile

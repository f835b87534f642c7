#pragma once
// Missions: a small framework (a base class and a manager that could drive several) and the
// one mission of this game, the novice task: levels reached by won deals, each with a reward to
// claim, and a chest once the top level is reached. Its definition is the data file
// "Mission/mission_0" of the asset folder; its progress is stored as text under "mission_0".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DateTime.h"
#include "app/Reward.h"
#include "engine/core/Subscription.h"

namespace vantile {

enum class MissionType { WonCount = 0, Collection = 1 };

struct MissionData {
    int PlayCount = 0;
    std::vector<RewardItem> RewardList;  // the first is the one shown
};

struct NewMission {
    int Id = 0;
    MissionType Type = MissionType::WonCount;
    std::vector<MissionData> MissionList;  // ascending PlayCount
    std::vector<RewardItem> ExtraRewardList;
    int Days = 0;
    int NextShowDeltaDays = 0;

    // The data file's text; levels in strictly ascending order of positive win counts, each with
    // at least one reward. Anything else is refused with the reason in `error`.
    static std::optional<NewMission> Parse(const std::string& text, std::string& error);
};

// Level and chest statuses.
constexpr int kRewardNotEarned = 0;
constexpr int kRewardClaimable = 1;
constexpr int kRewardClaimed = 2;

struct MissionSaveData {
    int Id = 0;
    int Count = 0;
    std::string RewardInfo;  // level index -> status, as integer-map JSON
    DateTime StartTime, EndTime, CompleteTime;
    int ExtraReward = kRewardNotEarned;
    bool Complete = false;

    std::map<int, int>& RewardDic();
    // Writes the statuses back into RewardInfo.
    void StoreRewardDic();

    // "{Id}_{Count}_{Complete}_{statuses}_{ExtraReward}_{Start}_{End}_{CompleteTime}", the dates in
    // their 64-bit form.
    std::string ToString();
    static std::optional<MissionSaveData> Parse(const std::string& text);

private:
    std::optional<std::map<int, int>> rewardDic_;
};

class MissionBase {
public:
    virtual ~MissionBase() = default;
    std::string MissionKey;
    virtual void Init() {}
    virtual bool MissionOver() { return false; }
    virtual void AddProcess(int, MissionType) {}
    virtual void LoadData() {}
    virtual void SaveData() {}
    virtual void ClearData() {}
};

class NoviceTaskController : public MissionBase {
public:
    static constexpr const char* Key = "mission_0";
    static constexpr const char* AssetFolder = "Mission/";

    // Made on first use (definition, stored progress, end test, attention dot).
    static NoviceTaskController& Instance();
    // Forgets the controller (tests, a data reset); the next Instance() reads everything again.
    static void ResetInstance();

    std::optional<NewMission> NewMissionData;  // none when the data file is missing or refused
    std::optional<MissionSaveData> saveData;
    bool over = false;

    NoviceTaskController() { MissionKey = Key; }
    void Init() override;
    bool MissionOver() override;
    void AddProcess(int count, MissionType type) override;
    void LoadData() override;
    void SaveData() override;
    void ClearData() override;

    bool ShowRedPoint();
    int GetCompleteCount() const { return saveData ? saveData->Count : 0; }
    int GetLevelStatus(int level);
    bool CanClaim(int level) { return GetLevelStatus(level) == kRewardClaimable; }
    int GetExtraRewardStatus() const { return saveData ? saveData->ExtraReward : kRewardClaimed; }
    int LevelCount() const {
        return NewMissionData ? static_cast<int>(NewMissionData->MissionList.size()) : 0;
    }
    bool OnClickReward(int level);
    bool OnClickExtraReward();

private:
    void FreshProgress();
};

// Drives the missions of its list with the won games it hears; the novice task is reached
// directly, so the list stays empty in this game.
class MissionManager {
public:
    // Made on first use; it listens to the won games from then on.
    static MissionManager& Instance();

    std::vector<MissionBase*> AllMissionList;
    std::vector<MissionBase*> CurrentMissionList;

    void AddProcess(int count, MissionType type);

private:
    MissionManager();
    vt::Subscription win_;
};

}  // namespace vantile

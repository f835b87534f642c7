/*
 * Reads a mission definition from JSON, keeps the player's progress against it and pays out its
 * rewards. Progress is loaded from the preferences or started afresh, then moves each level from
 * not earned to claimable to claimed, and is written back after each change. The end test is more
 * than a query: the first time it finds everything claimed, it marks the mission complete and
 * saves. Without a valid definition there is no progress, and the mission counts as over.
 */
#include "economy/Mission.h"

#include <nlohmann/json.hpp>

#include "app/AppGameRoot.h"
#include "app/Counters.h"
#include "app/DispatcherHelper.h"
#include "app/EventKey.h"
#include "app/RecordStore.h"
#include "app/SerializeDictionary.h"
#include "economy/RewardJson.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "localisation/TextResources.h"

namespace vantile {
namespace {

std::unique_ptr<NoviceTaskController>& Slot() {
    static std::unique_ptr<NoviceTaskController> controller;
    return controller;
}

// Empty fields are kept, so "a__b" gives "a", "" and "b", and an empty text gives one empty field.
// The field count can thus be relied on.
std::vector<std::string> SplitAt(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Accepts a text only if the whole of it is one number: "12x" stops after two characters and is
// refused, and a value out of range throws and gives nullopt. Twenty characters are enough for the
// lowest 64-bit value with its sign.
std::optional<int64_t> ParseInt64(const std::string& text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    size_t used = 0;
    try {
        const long long v = std::stoll(text, &used);
        if (used != text.size()) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<NewMission> NewMission::Parse(const std::string& text, std::string& error) {
    // With exceptions switched off, broken JSON comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    NewMission m;
    // A missing optional field passes and leaves the default in place.
    auto integer = [&](const char* name, int& out, bool required) {
        const auto it = doc.find(name);
        if (it == doc.end()) return !required;
        // The range is tested on the JSON value, before the conversion to int could cut a large
        // number down.
        if (!it->is_number_integer() || *it < 0 || *it > 1'000'000) return false;
        out = it->get<int>();
        return true;
    };
    if (!integer("Id", m.Id, true) || !integer("Days", m.Days, false) ||
        !integer("NextShowDeltaDays", m.NextShowDeltaDays, false)) {
        error = "Id, Days or NextShowDeltaDays is not a whole number from 0 to 1000000";
        return std::nullopt;
    }
    const auto type = doc.find("MissionType");
    if (type != doc.end() && (!type->is_string() || (*type != "WonCount" && *type != "Collection"))) {
        error = "MissionType is not \"WonCount\" or \"Collection\"";
        return std::nullopt;
    }
    if (type != doc.end() && *type == "Collection") m.Type = MissionType::Collection;
    const auto levels = doc.find("MissionList");
    if (levels == doc.end() || !levels->is_array() || levels->empty() || levels->size() > 100) {
        error = "MissionList must hold 1 to 100 levels";
        return std::nullopt;
    }
    for (const nlohmann::json& level : *levels) {
        const auto count = level.is_object() ? level.find("PlayCount") : level.end();
        // Counts must rise strictly: 3, 10, 10 is refused at the third level. AddProcess relies on
        // this order, since reaching the top level then means all lower ones are reached too.
        if (!level.is_object() || count == level.end() || !count->is_number_integer() || *count < 1 ||
            *count > 1'000'000 || (!m.MissionList.empty() && *count <= m.MissionList.back().PlayCount)) {
            error = "the levels' PlayCount must rise from 1 and stay within 1000000";
            return std::nullopt;
        }
        const auto rewards = level.find("RewardList");
        std::optional<std::vector<RewardItem>> list =
            rewards == level.end() ? std::nullopt : economy::RewardsFromJson(*rewards, error);
        if (!list) {
            if (rewards == level.end()) error = "a level has no RewardList";
            return std::nullopt;
        }
        m.MissionList.push_back({count->get<int>(), std::move(*list)});
    }
    // A missing list and an empty array both mean that the mission has no chest.
    if (const auto chest = doc.find("ExtraRewardList");
        chest != doc.end() && !(chest->is_array() && chest->empty())) {
        std::optional<std::vector<RewardItem>> list = economy::RewardsFromJson(*chest, error);
        if (!list) return std::nullopt;
        m.ExtraRewardList = std::move(*list);
    }
    return m;
}

// The JSON is decoded on first use. From then on the map holds the current statuses, and
// RewardInfo lags behind until StoreRewardDic is called.
std::map<int, int>& MissionSaveData::RewardDic() {
    if (!rewardDic_)
        rewardDic_ = RewardInfo.empty() ? std::map<int, int>() : SerializeDictionary::DicFromJson(RewardInfo);
    return *rewardDic_;
}

void MissionSaveData::StoreRewardDic() {
    if (rewardDic_) RewardInfo = SerializeDictionary::DicToJson(*rewardDic_);
}

std::string MissionSaveData::ToString() {
    // Decoding first makes StoreRewardDic write JSON even for fresh progress, whose RewardInfo is
    // empty; Parse would refuse an empty statuses field.
    RewardDic();
    StoreRewardDic();
    // An unset date is written as a plain 0, which Parse turns back into an unset date.
    auto date = [](const DateTime& d) { return std::to_string(d.Ticks() == 0 ? 0 : d.ToBinary()); };
    return std::to_string(Id) + "_" + std::to_string(Count) + "_" + (Complete ? "True" : "False") + "_" +
           RewardInfo + "_" + std::to_string(ExtraReward) + "_" + date(StartTime) + "_" + date(EndTime) +
           "_" + date(CompleteTime);
}

std::optional<MissionSaveData> MissionSaveData::Parse(const std::string& text) {
    // The statuses' JSON holds no "_", so the text splits into exactly eight fields.
    const std::vector<std::string> f = SplitAt(text, '_');
    if (f.size() != 8) return std::nullopt;
    MissionSaveData d;
    const auto id = ParseInt64(f[0]), count = ParseInt64(f[1]), extra = ParseInt64(f[4]);
    const auto start = ParseInt64(f[5]), end = ParseInt64(f[6]), done = ParseInt64(f[7]);
    if (!id || !count || !extra || !start || !end || !done) return std::nullopt;
    // These bounds make the casts to int below lossless and keep the chest within its three
    // statuses.
    if (*id < 0 || *id > INT32_MAX || *count < 0 || *count > INT32_MAX || *extra < 0 || *extra > 2)
        return std::nullopt;
    if (f[2] != "True" && f[2] != "False") return std::nullopt;
    const nlohmann::json statuses = nlohmann::json::parse(f[3], nullptr, false);
    if (statuses.is_discarded() || !statuses.is_object() || !statuses.contains("keys") ||
        !statuses.contains("values"))
        return std::nullopt;
    d.Id = static_cast<int>(*id);
    d.Count = static_cast<int>(*count);
    d.Complete = f[2] == "True";
    d.RewardInfo = f[3];
    d.ExtraReward = static_cast<int>(*extra);
    auto date = [](int64_t v) { return v == 0 ? DateTime() : DateTime::FromBinary(v); };
    d.StartTime = date(*start);
    d.EndTime = date(*end);
    d.CompleteTime = date(*done);
    // Statuses are checked here because GetLevelStatus passes them on as they are.
    for (const auto& [level, status] : d.RewardDic())
        if (status < 0 || status > 2) return std::nullopt;
    return d;
}

NoviceTaskController& NoviceTaskController::Instance() {
    if (!Slot()) {
        // The slot is filled before Init because Init can send the dot event; a listener that
        // calls Instance() meanwhile gets this controller instead of making a second one.
        Slot() = std::make_unique<NoviceTaskController>();
        vt::Singletons::Track(&ResetInstance);
        Slot()->Init();
    }
    return *Slot();
}

void NoviceTaskController::ResetInstance() { Slot().reset(); }

// LoadData clears `over` and so must come before the end test. The error text starts as "missing"
// and stays so unless Parse replaces it.
void NoviceTaskController::Init() {
    const FolderTextSource assets(vt::Platform::Instance().assetsDir);
    const std::string path = std::string(AssetFolder) + MissionKey;
    const std::optional<std::string> text = assets.Load(path);
    std::string error = "missing";
    NewMissionData = text ? NewMission::Parse(*text, error) : std::nullopt;
    if (!NewMissionData)
        vt::Log::Error("## NoviceTask: " + path + " " + error + "; the mission stays hidden");
    LoadData();
    MissionOver();
    ShowRedPoint();
}

void NoviceTaskController::FreshProgress() {
    MissionSaveData d;
    d.Id = NewMissionData ? NewMissionData->Id : 0;
    // A mission without a chest starts with the chest already claimed; otherwise MissionOver would
    // wait for it forever.
    d.ExtraReward =
        NewMissionData && !NewMissionData->ExtraRewardList.empty() ? kRewardNotEarned : kRewardClaimed;
    d.StartTime = DateTime::Now();
    d.EndTime = d.StartTime.AddDays(NewMissionData ? NewMissionData->Days : 0);
    saveData = std::move(d);
}

void NoviceTaskController::LoadData() {
    over = false;
    saveData.reset();
    if (!NewMissionData) return;
    vt::Prefs& prefs = vt::Prefs::Instance();
    const std::string text = prefs.HasKey(MissionKey) ? prefs.GetString(MissionKey) : std::string();
    if (!text.empty()) {
        saveData = MissionSaveData::Parse(text);
        if (!saveData)
            // Kept beside the store's key, so a maintainer can still read what was lost.
            records::ReportBroken(MissionKey.c_str(), text, "the mission progress could not be read");
    }
    // Fresh progress stays in memory only; the stored text is not replaced until the next
    // SaveData.
    if (!saveData) FreshProgress();
}

void NoviceTaskController::SaveData() {
    if (!saveData) return;
    vt::Prefs& prefs = vt::Prefs::Instance();
    prefs.SetString(MissionKey, saveData->ToString());
    prefs.Save();
}

// Replaces saveData, so a reference taken earlier from RewardDic() is no longer valid.
void NoviceTaskController::ClearData() {
    vt::Prefs::Instance().DeleteKey(MissionKey);
    FreshProgress();
    over = false;
}

// The map is sparse: a level without an entry is not earned. Looking it up with find avoids adding
// one.
int NoviceTaskController::GetLevelStatus(int level) {
    if (!saveData) return kRewardNotEarned;
    const auto& dic = saveData->RewardDic();
    const auto it = dic.find(level);
    return it == dic.end() ? kRewardNotEarned : it->second;
}

// With levels at 3 and 10 wins, the third win makes level 0 claimable, and the tenth makes level 1
// and the chest claimable together. Progress of another type, or after the end, is ignored.
void NoviceTaskController::AddProcess(int count, MissionType type) {
    if (!NewMissionData || !saveData || type != NewMissionData->Type || MissionOver()) return;
    saveData->Count = AddSaturated(saveData->Count, count);
    auto& dic = saveData->RewardDic();
    const int levels = LevelCount();
    // Every level is looked at, so a count that jumps past several thresholds earns them all. Only
    // unearned ones change, which keeps a claimed reward from being offered again.
    for (int k = 0; k < levels; ++k)
        if (NewMissionData->MissionList[static_cast<size_t>(k)].PlayCount <= saveData->Count &&
            GetLevelStatus(k) == kRewardNotEarned)
            dic[k] = kRewardClaimable;
    bool allSet = true;
    for (int k = 0; k < levels; ++k) allSet = allSet && GetLevelStatus(k) != kRewardNotEarned;
    // The chest becomes claimable in the same call as the top level, before any claim can move
    // that level on to claimed.
    if (allSet && GetLevelStatus(levels - 1) == kRewardClaimable && saveData->ExtraReward == kRewardNotEarned)
        saveData->ExtraReward = kRewardClaimable;
    ShowRedPoint();
    SaveData();
}

bool NoviceTaskController::ShowRedPoint() {
    // Past this test saveData is known to exist, since MissionOver returns true without it.
    if (MissionOver()) return false;
    bool dot = saveData->ExtraReward == kRewardClaimable;
    for (const auto& [level, status] : saveData->RewardDic()) dot = dot || status == kRewardClaimable;
    // The event data is a local, so listeners may use the pointer only during the call.
    NoviceTaskData data(dot);
    DispatcherHelper::Instance().SendEvent(EventKey::Event_NoviceTask, &data);
    return dot;
}

// Once true, the answer is kept in `over` until LoadData or ClearData resets it. Progress loaded
// as Complete ends here without another save.
bool NoviceTaskController::MissionOver() {
    if (over) return true;
    if (!saveData || saveData->Complete) {
        over = true;
        return true;
    }
    for (int k = 0; k < LevelCount(); ++k)
        if (GetLevelStatus(k) != kRewardClaimed) return false;
    if (saveData->ExtraReward != kRewardClaimed) return false;
    over = true;
    saveData->Complete = true;
    saveData->CompleteTime = DateTime::Now();
    // From now on ShowRedPoint returns before it sends this event.
    DispatcherHelper::Instance().RemoveKey(EventKey::Event_NoviceTask);
    SaveData();
    return true;
}

// Returns true only when this call made the claim; a second click finds the level claimed and adds
// nothing.
bool NoviceTaskController::OnClickReward(int level) {
    if (!CanClaim(level)) return false;
    if (AppGameRoot* root = AppGameRoot::Instance())
        root->ResourceAdd(NewMissionData->MissionList[static_cast<size_t>(level)].RewardList,
                          DataPlace::NoviceTask, false);
    // The status has to change before ShowRedPoint, which leaves this level out of the dot and, if
    // it was the last open reward, completes the mission.
    saveData->RewardDic()[level] = kRewardClaimed;
    ShowRedPoint();
    SaveData();
    return true;
}

// The chest is claimed apart from the levels, in either order; the mission ends with whichever
// claim comes last.
bool NoviceTaskController::OnClickExtraReward() {
    if (!saveData || saveData->ExtraReward != kRewardClaimable) return false;
    if (AppGameRoot* root = AppGameRoot::Instance())
        root->ResourceAdd(NewMissionData->ExtraRewardList, DataPlace::NoviceTask, false);
    saveData->ExtraReward = kRewardClaimed;
    ShowRedPoint();
    SaveData();
    return true;
}

MissionManager& MissionManager::Instance() {
    static std::unique_ptr<MissionManager> manager;
    if (!manager) {
        // The constructor is private, so std::make_unique could not call it.
        manager.reset(new MissionManager());
        // With the won-game listeners gone, a new run's manager listens again.
        vt::Singletons::Track([] { manager.reset(); });
    }
    return *manager;
}

// The handler captures nothing and looks the manager up when a win arrives, so it holds no pointer
// to a manager that has been reset.
MissionManager::MissionManager()
    : win_(DispatcherHelper::Instance().Subscribe(EventKey::Event_Game_Win, EventHandler(+[](IEventData*) {
                                                      MissionManager::Instance().AddProcess(
                                                          1, MissionType::WonCount);
                                                  }))) {}

// The list holds plain pointers that the manager never deletes, so a mission must leave it before
// being destroyed. Missions must not change the list from within their AddProcess, as that would
// upset this loop.
void MissionManager::AddProcess(int count, MissionType type) {
    for (MissionBase* mission : AllMissionList) mission->AddProcess(count, type);
}

}  // namespace vantile

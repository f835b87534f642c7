/*
 * Keeps one player record in memory, loaded on the first Instance call and written back only by
 * Save. The daily results live in two maps while the game runs and in two text fields when stored:
 * Load turns text into maps, Save turns maps into text. Load also brings older records up to date,
 * guarded by a flag for each upgrade.
 */
#include "app/PlayerData.h"

#include "app/Counters.h"
#include "app/RecordStore.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "rules/TextFields.h"

namespace vantile {
namespace {

constexpr const char* kKey = "PlayerData";
// Charges granted once to players coming from a version before the magic card.
constexpr int kUpgradeMagic = 3;

// The one place the record is held; Instance fills it and ResetInstance empties it.
std::unique_ptr<PlayerData>& Slot() {
    static std::unique_ptr<PlayerData> instance;
    return instance;
}

// Reads text such as "20241_3|20242_1" into 20241 -> 3 and 20242 -> 1. An entry must split into
// exactly two parts, so a key cannot contain "_". When a key occurs twice, the later value stays.
template <class Key, class ParseKey>
std::map<Key, int> InfoFromText(const std::string& text, const char* what, ParseKey parseKey) {
    std::map<Key, int> map;
    if (text.empty()) return map;
    for (auto entry : rules::text::Split(text, '|')) {
        const auto parts = rules::text::Split(entry, '_');
        std::optional<Key> key = parts.size() == 2 ? parseKey(parts[0]) : std::nullopt;
        std::optional<int> value = parts.size() == 2 ? rules::text::ParseInt(parts[1]) : std::nullopt;
        if (!key || !value) {
            // A bad entry costs only itself, but it is not in the map, so the next Save writes the
            // text without it.
            vt::Log::Error(std::string("## PlayerData: skipped the malformed ") + what + " entry \"" +
                           std::string(entry) + "\"");
            continue;
        }
        map[*key] = *value;
    }
    return map;
}

// Entries come out in the map's key order, so equal maps give equal text. An empty map gives empty
// text, which InfoFromText reads back as an empty map.
template <class Map, class KeyText>
std::string InfoToText(const Map& map, KeyText keyText) {
    std::string out;
    for (const auto& [key, value] : map) {
        if (!out.empty()) out += '|';
        out += keyText(key) + "_" + std::to_string(value);
    }
    return out;
}

}  // namespace

// The two daily maps are not listed here; they are stored through DayDailyChallengeInfo and
// MonthDailyChallengeInfo.
const std::vector<RecordField<PlayerData>>& PlayerData::Fields() {
    using P = PlayerData;
    static const std::vector<RecordField<PlayerData>> fields = {
        {"GameBestStreak", &P::GameBestStreak},
        {"NotFirstGame", &P::NotFirstGame},
        {"NeedGuide", &P::NeedGuide},
        {"GameLongTime", &P::GameLongTime},
        {"GameTotalTime", &P::GameTotalTime},
        {"GameBestStep", &P::GameBestStep},
        {"GameWinStreak", &P::GameWinStreak},
        {"PlayCounts", &P::PlayCounts},
        {"GameWonCounts", &P::GameWonCounts},
        {"GameNoPopCounts", &P::GameNoPopCounts},
        {"GameHighScore", &P::GameHighScore},
        {"GameBestTime", &P::GameBestTime},
        {"GameLongStep", &P::GameLongStep},
        {"LaunchCountForPellory", &P::LaunchCountForPellory},
        {"Magic", &P::Magic},
        {"MagicGuide", &P::MagicGuide},
        {"Version208", &P::Version208},
        {"Version210", &P::Version210},
        {"DayDailyChallengeInfo", &P::DayDailyChallengeInfo},
        {"MonthDailyChallengeInfo", &P::MonthDailyChallengeInfo},
        {"GameOrientation", &P::GameOrientation},
        {"ShowGameOverPanelCount", &P::ShowGameOverPanelCount},
        {"OpenDateTime", &P::OpenDateTime},
        {"AdmobVideoPlayCount", &P::AdmobVideoPlayCount},
        {"VungleRewardPlayCount", &P::VungleRewardPlayCount},
        {"TotalPlayCount", &P::TotalPlayCount},
    };
    return fields;
}

PlayerData& PlayerData::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = Load();
        // Registered with each load, so a record loaded again after a reset is tracked too.
        vt::Singletons::Track(&ResetInstance);
    }
    return *slot;
}

// Destroys the record, so a reference taken from Instance earlier must not be used afterwards.
void PlayerData::ResetInstance() { Slot().reset(); }

std::unique_ptr<PlayerData> PlayerData::Load() {
    auto record = records::Load<PlayerData>(kKey);
    if (record) {
        record->DayDailyInfoDic = DayInfoFromText(record->DayDailyChallengeInfo);
        record->MonthDailyInfoDic = MonthInfoFromText(record->MonthDailyChallengeInfo);
    } else {
        record = std::make_unique<PlayerData>();
        record->Intial();
    }
    // New records start with both version flags true and skip these upgrades. For an older one the
    // charges are set, not added, and the flag keeps it from happening again once the record has
    // been saved.
    if (!record->Version208) {
        record->Version208 = true;
        record->MagicGuide = true;
        record->Magic = kUpgradeMagic;
    }
    if (!record->Version210) {
        record->Version210 = true;
        // The total starts from the games counted so far; from then on the two counters grow
        // together until ResetData clears PlayCounts.
        record->TotalPlayCount = record->PlayCounts;
    }
    return record;
}

bool PlayerData::Save() {
    // The texts must be rebuilt before serializing, or changes made to the maps since loading
    // would be lost.
    DayDailyChallengeInfo = DayInfoToText(DayDailyInfoDic);
    MonthDailyChallengeInfo = MonthInfoToText(MonthDailyInfoDic);
    return records::Store(kKey, SerializerHelper::Serialize(*this));
}

void PlayerData::Intial() { *this = PlayerData(); }

// The time of day is cut off first, so every moment of a day finds the same entry.
int PlayerData::GetDayDailyInfo(const DateTime& date) { return GetDayDailyInfo(date.Date().Ticks()); }

// An existing value is left alone. A missing day is inserted as 0, so even a mere query adds an
// entry that the next Save writes.
int PlayerData::GetDayDailyInfo(int64_t tick) { return DayDailyInfoDic.try_emplace(tick, 0).first->second; }

int PlayerData::GetMonthDailyInfo(const DateTime& date) { return GetMonthDailyInfo(date.MonthKey()); }

int PlayerData::GetMonthDailyInfo(const std::string& monthKey) {
    return MonthDailyInfoDic.try_emplace(monthKey, 0).first->second;
}

void PlayerData::AddPlayGameCount(int n) {
    // After 5 games, a reset and 2 more, PlayCounts is 2 and TotalPlayCount is 7.
    PlayCounts = AddSaturated(PlayCounts, n);
    TotalPlayCount = AddSaturated(TotalPlayCount, n);
}

void PlayerData::ResetData() {
    // Magic charges, guide flags and daily results are not touched.
    GameBestStreak = GameLongStep = GameLongTime = GameTotalTime = GameBestStep = GameWinStreak = 0;
    PlayCounts = GameWonCounts = GameNoPopCounts = GameHighScore = GameBestTime = 0;
}

std::string PlayerData::DayInfoToText(const std::map<int64_t, int>& map) {
    return InfoToText(map, [](int64_t k) { return std::to_string(k); });
}

std::string PlayerData::MonthInfoToText(const std::map<std::string, int>& map) {
    return InfoToText(map, [](const std::string& k) { return k; });
}

std::map<int64_t, int> PlayerData::DayInfoFromText(const std::string& text) {
    return InfoFromText<int64_t>(text, "day", [](std::string_view s) { return rules::text::ParseInt64(s); });
}

std::map<std::string, int> PlayerData::MonthInfoFromText(const std::string& text) {
    return InfoFromText<std::string>(text, "month", [](std::string_view s) -> std::optional<std::string> {
        // Month keys stay text, so only an empty one is refused, while a day key must parse as a
        // number.
        if (s.empty()) return std::nullopt;
        return std::string(s);
    });
}

}  // namespace vantile

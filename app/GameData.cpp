#include "app/GameData.h"

#include "app/CommonSetting.h"
#include "app/RecordStore.h"
#include "app/TextForm.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace vantile {
namespace {

constexpr const char* kKey = "GameData";

std::unique_ptr<GameData>& Slot() {
    static std::unique_ptr<GameData> instance;
    return instance;
}

template <class List>
std::string Join(const List& list, char separator) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += separator;
        out += list[i].ToString();
    }
    return out;
}

}  // namespace

const std::vector<RecordField<GameData>>& GameData::Fields() {
    using G = GameData;
    static const std::vector<RecordField<GameData>> fields = {
        {"PokerCardsForRestartStringList", &G::PokerCardsForRestartStringList},
        {"IsContinue", &G::IsContinue},
        {"IsRestart", &G::IsRestart},
        {"PokerCardOptionsStringList", &G::PokerCardOptionsStringList},
        {"StepActionList", &G::StepActionList},
        {"TempPokerCardList", &G::TempPokerCardList},
        {"state", &G::state},
        {"steps", &G::steps},
        {"MagicUse", &G::MagicUse},
        {"Revive", &G::Revive},
        {"score", &G::score},
        {"playTotalTime", &G::playTotalTime},
        {"NoPopAction", &G::NoPopAction},
        {"RandomNumber", &G::RandomNumber},
        {"StartCalcTime", &G::StartCalcTime},
        {"DailyChallenge", &G::DailyChallenge},
        {"DailyDateTime", &G::DailyDateTime},
    };
    return fields;
}

GameData& GameData::Instance() {
    auto& slot = Slot();
    if (!slot) slot = Load();
    return *slot;
}

void GameData::ResetInstance() {
    Slot().reset();
}

std::unique_ptr<GameData> GameData::Load() {
    auto record = records::Load<GameData>(kKey);
    if (record) {
        std::string error;
        if (!record->RebuildLists(&error)) {
            // A half-read snapshot must not be resumed: the game starts without one.
            records::ReportBroken(kKey, records::ReadStored(kKey), error);
            record->Intial();
        }
    } else {
        record = std::make_unique<GameData>();
        record->Intial();
    }
    CommonSetting& settings = CommonSetting::Instance();
    if (!settings.Version202) {
        settings.Version202 = true;
        settings.QuickPlay = true;
        record->Intial();
    }
    return record;
}

bool GameData::Save() {
    PokerCardOptionsStringList = SnapshotText();
    StepActionList = StepActionsText();
    PokerCardsForRestartStringList = RestartListText();
    if (!records::Store(kKey, SerializerHelper::Serialize(*this))) return false;
    return vt::Prefs::Instance().Save();
}

void GameData::Intial() {
    NoPopAction = true;
    IsContinue = IsRestart = StartCalcTime = false;
    state = GameState::LevelClear;
    steps = MagicUse = Revive = score = playTotalTime = 0;
}

std::string GameData::SnapshotText() const {
    std::string out;
    for (const auto& list : PokerCardOptionsLists) out += Join(list, '|') + "&";
    return out;
}

std::string GameData::StepActionsText() const {
    return Join(stepActions, '|');
}

std::string GameData::RestartListText() const {
    return Join(PokerCardsListForRestart, '_');
}

bool GameData::RebuildLists(std::string* error) {
    auto fail = [&](const std::string& why) {
        PokerCardsListForRestart.clear();
        PokerCardOptionsLists.clear();
        stepActions.clear();
        if (error) *error = why;
        return false;
    };
    PokerCardOptionsLists.clear();
    if (!PokerCardOptionsStringList.empty()) {
        auto pieces = textform::Split(PokerCardOptionsStringList, '&');
        // Every list ends with "&"; the empty piece after the last one is no list, or each
        // load and save would add one.
        if (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
        for (auto piece : pieces) {
            auto& list = PokerCardOptionsLists.emplace_back();
            if (piece.empty()) continue;
            for (auto card : textform::Split(piece, '|')) {
                auto o = PokerCardOptions::StringToPokerCard(card);
                if (!o)
                    return fail("malformed card \"" + std::string(card) +
                                "\" in PokerCardOptionsStringList");
                list.push_back(*o);
            }
        }
    }
    stepActions.clear();
    if (!StepActionList.empty()) {
        for (auto part : textform::Split(StepActionList, '|')) {
            auto a = StepAction::StringToStepAction(part);
            if (!a) return fail("malformed move \"" + std::string(part) + "\" in StepActionList");
            stepActions.push_back(*a);
        }
    }
    PokerCardsListForRestart.clear();
    if (!PokerCardsForRestartStringList.empty()) {
        for (auto part : textform::Split(PokerCardsForRestartStringList, '_')) {
            bool malformed = false;
            auto entry = PokerCardsForRestart::StringToPokerCardsForRestart(part, &malformed);
            if (malformed)
                return fail("malformed entry \"" + std::string(part) +
                            "\" in PokerCardsForRestartStringList");
            if (entry) PokerCardsListForRestart.push_back(*entry);
        }
    }
    return true;
}

}  // namespace vantile

/*
 * Loads the game record on first use, keeps it in a single slot and writes it back to the record
 * store. The table snapshot, the moves and the restart list exist twice, as vectors and as stored
 * texts. RebuildLists turns the texts into vectors at load, and Store overwrites the texts from
 * the vectors, so a change made only to one of those texts is lost at the next Store.
 */
#include "app/GameData.h"

#include "app/CommonSetting.h"
#include "app/RecordStore.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"

namespace vantile {
namespace {

constexpr const char* kKey = "GameData";

std::unique_ptr<GameData>& Slot() {
    static std::unique_ptr<GameData> instance;
    return instance;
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
    if (!slot) {
        // The slot stays empty until Load returns, so nothing called from Load may ask for
        // Instance(): that would start a second load.
        slot = Load();
        vt::Singletons::Track(&ResetInstance);
    }
    return *slot;
}

// Drops the record without storing it. References from Instance() dangle afterwards, and the next
// call loads anew.
void GameData::ResetInstance() { Slot().reset(); }

std::unique_ptr<GameData> GameData::Load() {
    auto record = records::Load<GameData>(kKey);
    if (record) {
        std::string error;
        if (!record->RebuildLists(&error)) {
            // A half-read snapshot must not be resumed: the game starts without one.
            records::ReportBroken(kKey, records::ReadStored(kKey), error);
            // Intial leaves lists and texts alone. The lists are already empty after the failed
            // rebuild; the malformed texts stay until the next Store replaces them.
            record->Intial();
        }
    } else {
        record = std::make_unique<GameData>();
        record->Intial();
    }
    CommonSetting& settings = CommonSetting::Instance();
    // While the flag is unset, even a game that was just loaded intact is given up: its state
    // becomes LevelClear and its counters 0. The flag is only set in memory here.
    if (!settings.Version202) {
        settings.Version202 = true;
        settings.QuickPlay = true;
        record->Intial();
    }
    return record;
}

bool GameData::Store() {
    // The three texts must be refreshed before Serialize reads the fields. TempPokerCardList has
    // no vector here and goes out as it stands.
    PokerCardOptionsStringList = SnapshotText();
    StepActionList = StepActionsText();
    PokerCardsForRestartStringList = RestartListText();
    return records::Store(kKey, SerializerHelper::Serialize(*this));
}

bool GameData::Save() { return records::SaveAll(); }

void GameData::Intial() {
    NoPopAction = true;
    IsContinue = IsRestart = StartCalcTime = false;
    state = GameState::LevelClear;
    steps = MagicUse = Revive = score = playTotalTime = 0;
}

std::string GameData::SnapshotText() const {
    return rules::PokerCardOptionsListsToString(PokerCardOptionsLists);
}

std::string GameData::StepActionsText() const { return rules::StepActionListToString(stepActions); }

std::string GameData::RestartListText() const {
    return rules::PokerCardsForRestartListToString(PokerCardsListForRestart);
}

bool GameData::RebuildLists(std::string* error) {
    PokerCardsListForRestart.clear();
    PokerCardOptionsLists.clear();
    stepActions.clear();
    std::string why;
    // Clears only the snapshot lists, because the other two vectors are assigned after all three
    // texts have parsed and are still empty on any failure.
    auto fail = [&](const char* member) {
        PokerCardOptionsLists.clear();
        if (error) *error = std::string("malformed ") + member + ": " + why;
        return false;
    };
    if (!PokerCardOptionsStringList.empty()) {
        // Every list ends with "&"; the empty piece after the last one is no list, or each load
        // and save without a new snapshot would add one.
        std::string_view text = PokerCardOptionsStringList;
        // Takes off one "&" only, so an empty last list survives: "A&&" becomes "A&", which is A
        // followed by an empty list.
        if (text.back() == '&') text.remove_suffix(1);
        auto lists = rules::StringToPokerCardOptionsLists(text, &why);
        if (!lists) return fail("PokerCardOptionsStringList");
        PokerCardOptionsLists = std::move(*lists);
    }
    auto records = rules::StringToStepActionList(StepActionList, &why);
    if (!records) return fail("StepActionList");
    auto restart = rules::StringToPokerCardsForRestartList(PokerCardsForRestartStringList, &why);
    if (!restart) return fail("PokerCardsForRestartStringList");
    stepActions = std::move(*records);
    PokerCardsListForRestart = std::move(*restart);
    return true;
}

}  // namespace vantile

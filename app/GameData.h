#pragma once
// The game record: the game in progress (deal number, score, moves, time, state) and the
// snapshot of the table. Loaded on first use from the preferences key "GameData".
#include <memory>
#include <string>
#include <vector>

#include "app/DateTime.h"
#include "app/GameState.h"
#include "app/SerializerHelper.h"
#include "rules/Snapshot.h"
#include "rules/StepAction.h"

namespace vantile {

class GameData {
public:
    static GameData& Instance();
    static void ResetInstance();

    // Stored members, in stored order.
    std::string PokerCardsForRestartStringList;
    bool IsContinue = false;
    bool IsRestart = false;
    std::string PokerCardOptionsStringList;
    std::string StepActionList;
    std::string TempPokerCardList;  // the free cells; stays text until the table restores them
    GameState state = GameState::LevelClear;
    int steps = 0;
    int MagicUse = 0;
    int Revive = 0;
    int score = 0;
    int playTotalTime = 0;
    bool NoPopAction = true;
    int RandomNumber = 0;
    bool StartCalcTime = false;
    bool DailyChallenge = false;
    DateTime DailyDateTime;

    // Not stored as such: rebuilt from the texts at load, written into them at save.
    std::vector<rules::Card> PokerCardsListForRestart;
    std::vector<std::vector<rules::PokerCardOptions>> PokerCardOptionsLists;
    std::vector<rules::StepAction> stepActions;

    // Rebuilds the texts and stores the record in the store, in memory. False (logged) when the
    // record could not be written.
    bool Store();
    // Store(), then the three records written to disk at once (records::SaveAll): the file
    // flushed for a game in progress carries the player record and the settings of the same
    // moment. False (logged) when something could not be written.
    bool Save();
    // Clears the game in progress; the deal number, the daily flag and date, the lists and
    // their texts are kept.
    void Intial();

    // Text forms of the lists.
    std::string SnapshotText() const;
    std::string StepActionsText() const;
    std::string RestartListText() const;
    // Rebuilds the three lists from the texts; false with the reason when a text is malformed
    // (the lists are then left empty).
    bool RebuildLists(std::string* error);

    static const char* TypeName() { return "GameData"; }
    static const std::vector<RecordField<GameData>>& Fields();

private:
    static std::unique_ptr<GameData> Load();
};

}  // namespace vantile

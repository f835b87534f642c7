// vantile-cli snapshot: the stored game in progress as the table would be rebuilt from it, with
// its undo records; or why there is none.
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "app/Security.h"
#include "app/SerializerHelper.h"
#include "device/AppGameHelper.h"
#include "engine/prefs/Prefs.h"
#include "table/TableAccess.h"
#include "tools/Command.h"
#include "tools/StoreReader.h"
#include "tools/TableText.h"

namespace vantile::cli {
namespace {

// Takes the stored record through stages that can each end the command: read, decrypt, parse,
// rebuild the lists, check the snapshot. Having no game in progress is a valid answer with status
// 0; a record that cannot be read or is refused gives 1, and a wrong call 2. Only a record that
// passes every stage is printed as a table.
constexpr const char* kSummary =
    "snapshot [--data-dir DIR]   print the stored game in progress and its undo records";

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// A move record for people: "3_8_1_False_-1  column 3 to foundation 0, 1 card".
std::string Describe(const rules::StepAction& a) {
    std::string out = a.ToString() + "  " + rules::PlaceName(a.From) + " to " + rules::PlaceName(a.To) +
                      ", " + std::to_string(a.CardCount) + (a.CardCount == 1 ? " card" : " cards");
    if (a.UseMagic) out += ", magic from row " + std::to_string(a.MagicIndex);
    return out;
}

// Shows the record's stored strings next to the reason, so that the refused data can be looked at,
// and returns the exit status for the caller to pass on.
int Refused(const std::string& why, const GameData& record) {
    Print("the stored game in progress is refused: " + why + "\n");
    Print("cards: " + record.PokerCardOptionsStringList + "\n");
    Print("free cells: " + record.TempPokerCardList + "\n");
    Print("undo records: " + record.StepActionList + "\n");
    return 1;
}

int Snapshot(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string dataDir;
    const bool dirGiven = TakeOption(args, "--data-dir", dataDir);
    if (!dirGiven || !args.empty()) {
        if (!dirGiven)
            std::fprintf(stderr, "snapshot: --data-dir needs a folder\n");
        else
            std::fprintf(stderr, "snapshot: unexpected argument %s\n", args.front().c_str());
        std::fprintf(stderr, "usage: vantile-cli %s\n", kSummary);
        return 2;
    }
    StoreReader store;
    std::string error;
    if (!store.Open(dataDir, error)) {
        std::fprintf(stderr, "snapshot: %s\n", error.c_str());
        return 1;
    }
    // Looked up once because two of the exits below print it. It is either empty or a full line
    // with its own line end, so it can be appended without a test.
    const char* note = vt::Prefs::Instance().HasKey("GameData.corrupt")
                           ? "a refused game record is kept under \"GameData.corrupt\"\n"
                           : "";
    std::string stored;
    if (!StoreReader::StoredValue("GameData", stored) || stored.empty()) {
        Print(std::string("no game in progress is stored\n") + note);
        return 0;
    }
    auto xml = Security::Decrypt(stored, &error);
    if (!xml) {
        std::fprintf(stderr, "snapshot: the game record does not decrypt: %s\n", error.c_str());
        return 1;
    }
    auto record = SerializerHelper::Deserialize<GameData>(*xml);
    if (!record) {
        std::fprintf(stderr, "snapshot: the game record is not readable XML\n");
        return 1;
    }
    // Tested before the lists are rebuilt, so a record with no game to continue is reported as
    // such and not as refused, whatever its lists hold.
    if (!record->IsContinue) {
        Print(std::string("no game in progress is stored\n") + note);
        return 0;
    }
    // Read as the game reads it at start-up.
    if (!record->RebuildLists(&error)) return Refused(error, *record);
    // The table printed below comes from this check and is used only once Ok is known to be set;
    // state, score and steps are taken from the record itself.
    const rules::SnapshotCheck check = TableAccess::StoredSnapshotCheck(*record);
    if (!check.Ok) return Refused(check.Reason, *record);

    std::string out = TableText(check.Table, record->state, record->score, record->steps);
    out += "deal: " + std::to_string(record->RandomNumber) + "\n";
    out += "time: " + AppGameHelper::CaculateTime(static_cast<float>(record->playTotalTime)) + "\n";
    out += "undo records: " + std::to_string(record->stepActions.size()) + "\n";
    // One line for each record in the order of stepActions, so a count of 3 above is followed by
    // three lines.
    for (const rules::StepAction& a : record->stepActions) out += Describe(a) + "\n";
    Print(out);
    return 0;
}

const CommandRegistrar registrar("snapshot", kSummary, Snapshot);

}  // namespace
}  // namespace vantile::cli

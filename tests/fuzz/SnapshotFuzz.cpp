// The saved game in the game record: the cards of the columns and foundations, the free cells,
// the undo history and the restart list. Each text that reads writes back as a text that reads
// the same, and a snapshot the check passes rebuilds into one it passes again.
#include "rules/Snapshot.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vantile;
using namespace vantile::rules;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto parts = fuzz::Parts(data, size, 3);
    const std::string& cards = parts[0];
    const std::string empty;
    const std::string& cells = parts.size() > 1 ? parts[1] : empty;
    const std::string& steps = parts.size() > 2 ? parts[2] : empty;

    if (auto lists = StringToPokerCardOptionsLists(cards)) {
        // Every list is written with its "&" after it, and the reader takes the piece after the
        // last one as a list too: written and read, the lists gain an empty one at the end.
        const std::string text = PokerCardOptionsListsToString(*lists);
        auto back = StringToPokerCardOptionsLists(text);
        fuzz::Require(back && back->size() == lists->size() + 1 && back->back().empty() &&
                          PokerCardOptionsListsToString(*back) == text + "&",
                      "card lists read back");
    }
    if (auto temp = StringToTempPokerCardList(cells)) {
        const std::string text = TempPokerCardListToString(*temp);
        auto back = StringToTempPokerCardList(text);
        fuzz::Require(back && TempPokerCardListToString(*back) == text, "free cells read back");
    }
    auto history = StringToStepActionList(steps);
    if (history) {
        auto back = StringToStepActionList(StepActionListToString(*history));
        fuzz::Require(back && *back == *history, "the undo history reads back");
    }
    if (auto restart = StringToPokerCardsForRestartList(cards)) {
        auto back = StringToPokerCardsForRestartList(PokerCardsForRestartListToString(*restart));
        fuzz::Require(back && *back == *restart, "the restart list reads back");
        IsValidRestartList(*restart);
    }

    const SnapshotCheck check = ReadSnapshot(cards, cells, steps);
    if (check.Ok) {
        const Snapshot again = MakeSnapshot(check.Table, history ? *history : std::vector<StepAction>{});
        const SnapshotCheck second = ReadSnapshot(PokerCardOptionsListsToString(again.Lists),
                                                  TempPokerCardListToString(again.TempCells),
                                                  StepActionListToString(again.StepActions));
        fuzz::Require(second.Ok, "a snapshot rebuilt from a sound one is sound");
    }
    return 0;
}

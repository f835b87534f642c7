#pragma once
// The hint show: the listed hints one after another, each with its caption, ghost copies of the
// cards gliding to the destination or a marker on an empty place. It reads the table's hint
// list and timing fields and acts on the table through its public operations only.
#include "rules/Hint.h"

namespace vantile {

class NewGamePage;

class HintShow {
public:
    explicit HintShow(NewGamePage& table) : table_(table) {}

    // The table has listed its hints and set showHint: the show begins on the next update, and
    // the press that started it is no touch that ends it.
    void Begin();
    // A new hint every 1.25 s; any touch ends the show.
    void Update(float dt);
    // Ends the show at once: the caption is emptied and every ghost and marker goes.
    void Stop();
    // One hint; a hint that no longer fits the table shows nothing.
    void Show(const rules::HintCardInfo& hint) const;

private:
    void ShowMarker(int to) const;
    void ShowGhosts(const rules::HintCardInfo& hint) const;

    NewGamePage& table_;
    // The show began this frame.
    bool starting_ = false;
};

}  // namespace vantile

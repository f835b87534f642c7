#pragma once
// The hint show: the listed hints one after another, each with its caption, ghost copies of the
// cards gliding to the destination or a marker on an empty place. It sees the model, its own
// state and the few services of the table below, nothing else of it.
#include <vector>

#include "engine/core/Math.h"
#include "rules/Hint.h"

namespace vantile {

class PokerCard;
class TableModel;
struct TableView;

// The show's state: the hints listed by the table, the one on show and its timing.
struct HintState {
    std::vector<rules::HintCardInfo> HintObjList;
    int currentHint = -1;
    bool showHint = false;
    float hintDelay = 2;
};

// What the show asks of the table.
class HintBoard {
public:
    // The scene objects: the layers the ghosts and markers go in, the places, the caption.
    virtual const TableView& Scene() const = 0;
    // The card objects of a column (first card first) or of a free cell.
    virtual std::vector<PokerCard*> CardsAt(int place) const = 0;
    // Where a card put below a column's last card would lie.
    virtual vt::Vec3 SlotBelow(int column) const = 0;
    // The empty-place toast goes when a new hint shows.
    virtual void HideEmptyError() = 0;

protected:
    ~HintBoard() = default;
};

class HintShow {
public:
    HintShow(const TableModel& model, HintState& state, HintBoard& board)
        : model_(model), state_(state), board_(board) {}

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

    const TableModel& model_;
    HintState& state_;
    HintBoard& board_;
    // The show began this frame.
    bool starting_ = false;
};

}  // namespace vantile

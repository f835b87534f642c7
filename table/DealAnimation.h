#pragma once
// The deal: the model takes the whole deal at once, and the washed deck's cards fly out to the
// eight columns one after another; rotation is locked while they fly, and the game becomes
// playable when the last card lands. It sees the model, its own state and the few services of
// the table below, nothing else of it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace vantile {

class PokerCard;
class TableModel;
struct TableView;

// The deck in hand and the deal's clock.
struct DealState {
    std::vector<PokerCard*> initialCardsList;
    std::vector<PokerCard*> washedCardsList;
    // The time the deal's flights take, counted down while they run.
    float dealCardTime = 1.9f;
};

// What the deal asks of the table.
class DealTable {
public:
    virtual const TableView& Scene() const = 0;
    // Where a column's card at row lands (the first card is row 0).
    virtual vt::Vec3 DealSlot(int column, int row) const = 0;
    // The dealt card joins its column's cards.
    virtual void PlaceDealt(PokerCard* card, int column) = 0;

protected:
    ~DealTable() = default;
};

class DealAnimation {
public:
    DealAnimation(TableModel& model, DealState& state, DealTable& table)
        : model_(model), state_(state), table_(table) {}

    // Deals the washed deck (when it is whole) on the model and sends its cards to the columns;
    // dealCardTime becomes the time the flights take.
    void Deal();
    // From the per-frame update: a washed deck starts the deal (state Start), and the deal's
    // end makes the game playable.
    void Update(float dt);

private:
    TableModel& model_;
    DealState& state_;
    DealTable& table_;
    vt::Tween rotationUnlock_;
};

}  // namespace vantile

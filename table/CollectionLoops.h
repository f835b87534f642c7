#pragma once
// The table's two automatic collection loops, stepped from its per-frame update. Each sends one
// card up per step, the one the rules choose on the model's position, and arms itself again
// while cards went up; both share one step delay. They see the model, their own state and the
// few services of the table below, nothing else of it.
#include "rules/Collect.h"

namespace vantile {

class TableModel;

// The loops' state; the table arms them by setting the flags.
struct CollectionState {
    // Collect-all (the background's double tap, the finish button, a solved position): every
    // card that can go up goes, including ones the columns still need.
    bool tagForCheckCollection = false;
    // The safe loop (the quick-play setting): only cards that no column needs any more go up.
    bool tagForAutoCollection = false;
    float checkCollectionDelay = 0.1f;
};

// What the loops ask of the table.
class CollectionTable {
public:
    // The card goes up as a move of the model, flying with its arrival effect and sound.
    virtual void SendUp(const rules::CollectMove& step) = 0;
    // The mask that keeps presses off the cards while they go up.
    virtual void ShowCollectMask(bool shown) = 0;
    // A card went up: the win, when it was the last.
    virtual void CollectedOne() = 0;

protected:
    ~CollectionTable() = default;
};

class CollectAllLoop {
public:
    CollectAllLoop(const TableModel& model, CollectionState& state, CollectionTable& table)
        : model_(model), state_(state), table_(table) {}
    void Step(float dt);

private:
    const TableModel& model_;
    CollectionState& state_;
    CollectionTable& table_;
};

class SafeCollectLoop {
public:
    SafeCollectLoop(const TableModel& model, CollectionState& state, CollectionTable& table)
        : model_(model), state_(state), table_(table) {}
    // Only while a game is being played.
    void Step(float dt, bool playing);

private:
    const TableModel& model_;
    CollectionState& state_;
    CollectionTable& table_;
};

}  // namespace vantile

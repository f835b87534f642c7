#pragma once
// The table's two automatic collection loops, stepped from its per-frame update. Each sends one
// card up per step and arms itself again while cards went up; both share the table's
// checkCollectionDelay and act on it through its public operations and fields only.
namespace vantile {

class NewGamePage;

// Collect-all (the background's double tap, the finish button, a solved position): every card
// that can go up goes, including ones the columns still need. Armed by tagForCheckCollection.
class CollectAllLoop {
public:
    explicit CollectAllLoop(NewGamePage& table) : table_(table) {}
    void Step(float dt);

private:
    NewGamePage& table_;
};

// The safe loop (the quick-play setting): only cards that no column needs any more go up.
// Armed by tagForAutoCollection.
class SafeCollectLoop {
public:
    explicit SafeCollectLoop(NewGamePage& table) : table_(table) {}
    void Step(float dt);

private:
    NewGamePage& table_;
};

}  // namespace vantile

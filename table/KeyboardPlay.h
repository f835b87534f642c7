#pragma once
// Playing the table from the keyboard: 1-8 name the columns, a-d the free cells and h the
// foundations, counted as they stand on screen from the left. A first key lifts the movable run
// of its place (held, a little raised, until the next key); a second key drops it on its place
// through the table's own release, as a drag dropped there would: the same records, sounds and
// scores, the longest part of the run that fits. The held place's key again holds one card
// fewer (the last one goes back); Escape puts a held run back. u or Ctrl+Z undo,
// Space or ? ask for a hint and n opens the new-game menu, as their buttons would. Keys act only
// while no panel is open over the table.
#include <vector>

#include "app/BackKeyManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace vt {
class Button;
}

namespace vantile {

class NewGamePage;
class PokerCard;

class KeyboardPlay : public vt::Component {
public:
    vt::Button* newGame = nullptr;
    vt::Button* hint = nullptr;
    vt::Button* undo = nullptr;

    // The place a key names on the table as it is laid out now, or rules::kNoPlace.
    static int PlaceForKey(const NewGamePage& table, char32_t key);
    // One key as a player presses it; true when the table took it. A key that lifts waits (false)
    // while the table is not still.
    bool Press(const vt::KeyStroke& key);
    bool Holding() const { return static_cast<bool>(held_); }

    // How far a lifted run is raised, in design units.
    static constexpr float kLift = 18;

protected:
    void Update(float dt, float unscaledDt) override;

private:
    bool TableOnTop() const;
    // Lifts the movable run of the place but its first `fewer` cards.
    bool Lift(NewGamePage& table, int place, int fewer);
    void Drop(NewGamePage& table, int place);
    void PutBack();
    void Forget();

    // Keys for places wait here while cards fly or the table collects, so quick typing acts in
    // the order typed once the table is still.
    std::vector<vt::KeyStroke> waiting_;
    vt::Weak<PokerCard> held_;
    int from_ = 0;
    BackKeySubscription backKey_;
};

}  // namespace vantile

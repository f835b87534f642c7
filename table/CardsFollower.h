#pragma once
// The cards on the screen follow the table model: each move, magic card and undo the model makes
// takes the card objects off their place and flies (or sets) them onto the new one, and lays the
// columns they leave and join again. It decides nothing: the model has already made the change.
#include <vector>

#include "engine/core/Subscription.h"
#include "rules/StepAction.h"

namespace vantile {

class NewGamePage;
class PokerCard;

class CardsFollower {
public:
    explicit CardsFollower(NewGamePage& table);

    // How the cards of the next move land: at once after a drag, flying after a tap (and after a
    // move made on the model alone), or as a card the collection sends up. Set by the controller
    // around the move it asks of the model.
    struct Landing {
        bool click = true;
        bool quick = false;
        bool collecting = false;
    };
    Landing landing;

private:
    void Moved(const rules::StepAction& move);
    void Collected(const rules::StepAction& move);
    void Undone(const rules::StepAction& move, bool done);
    // The cards a move takes: the last of the held run, or off their place.
    std::vector<PokerCard*> TakeMoving(int from, int count);

    NewGamePage& t_;
    vt::Subscription moved_, collected_, undone_;
};

}  // namespace vantile

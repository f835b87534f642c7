#pragma once
// The table's view state as the game-play operations share it: the card objects on their places,
// the held run, the layout values, the timers and flags, and the state of the helpers (the
// collection loops, the deal, the hint show), each of which sees only its own part. The game's
// truth is the TableModel; the scene objects are in TableView.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "rules/Hint.h"
#include "rules/Moves.h"
#include "rules/Position.h"
#include "rules/StepAction.h"
#include "table/CollectionLoops.h"
#include "table/DealAnimation.h"
#include "table/HintShow.h"

namespace vt {
class Node;
}  // namespace vt

namespace vantile {

class PokerCard;

struct TableState : CollectionState, DealState, HintState {
    // ---- Places and containers ----------------------------------------------------------------
    std::array<std::vector<PokerCard*>, rules::kColumnCount> DealCardsTotalList;
    std::array<std::vector<PokerCard*>, rules::kFoundationCount> CollectionCardsTotalList;
    std::array<PokerCard*, rules::kTempCellCount> TempAreaPokerCards{};
    // Per column, the index of the first card of the movable run (-1 for an empty column).
    std::array<int, rules::kColumnCount> CardListAbleToMoveNumber;
    // Per column, the vertical distance between consecutive cards.
    std::array<float, rules::kColumnCount> DealAreaShowSpaceList;
    bool haveCanMoveCards = false;
    // Scratch of the solved-position test: per foundation, the suit and the number reached.
    std::vector<rules::Card> PokerCardsForRestartForCheckAuto;

    // ---- The held run ---------------------------------------------------------------------------
    std::vector<PokerCard*> SelectedCardsList;
    int SelectedCardColumn = rules::kDeckPlace;
    vt::Weak<vt::Node> SelectedCardTransform;
    rules::MoveInAllowState DealCardsMoveInAllowState{};

    // ---- Layout values ------------------------------------------------------------------------
    vt::Vec3 dealCardsPosition{0, -432, 0};
    float dealcardAreaIntervalX = 100;
    float dealcardAreaIntervalY = 40;
    float checkCollectAreaY = 130;
    vt::Vec2 firstEndPos, secondEndPos, thirdEndPos, fourthEndPos;
    vt::Vec3 initCardPos;
    bool IpadScreen = false;
    bool IphoneXScreen = false;
    // How much larger than its design units the play area is drawn: 1 on a 9:16 screen; more
    // where the canvas has room to spare (tablets), up to what the columns' rules still allow.
    float tableScale = 1;

    // ---- Game values, timers and flags --------------------------------------------------------
    bool GameOver = false;
    int startwintext = 5;
    float popStepTime = 0.2f;
    bool emptyErrorTextStatus = false;
    // The last foundation arrival sound (1-10); runs on across games.
    int scoresound = 0;
    // The wait before a foundation's arrival effect plays.
    float onehalfWaitForSeconds = 0.15f;
};

}  // namespace vantile

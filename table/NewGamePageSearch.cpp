#include "rules/Hint.h"
#include "table/NewGamePage.h"

namespace vantile {

// Whether any move is left (sets haveCanMoveCards when one is); with checkAll the hints are
// also listed in HintObjList. Reads the columns' movable runs from CardListAbleToMoveNumber.
bool NewGamePage::OperateHint(bool checkAll) {
    HintObjList.clear();
    const rules::Position table = HeldPosition();
    bool found = false;
    if (checkAll) {
        const rules::HintList hints = rules::OperateHint(table, CardListAbleToMoveNumber);
        HintObjList.assign(hints.begin(), hints.end());
        found = !HintObjList.empty();
    } else {
        found = rules::HaveCanMoveCards(table, CardListAbleToMoveNumber);
    }
    // Only a find sets the flag: the callers clear it before they search.
    if (found) haveCanMoveCards = true;
    return found;
}

}  // namespace vantile

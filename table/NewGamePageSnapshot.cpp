#include "app/GameData.h"
#include "table/NewGamePage.h"

namespace vantile {

// No snapshot of the table is written yet, so a stored game is never resumed: the record says so
// rather than promising a game that cannot be rebuilt.
void NewGamePage::GameDataSave() {
    CancelSelectCardList(true);
    GameData& game = GameData::Instance();
    game.IsContinue = false;
    game.StartCalcTime = false;
    game.Save();
}

bool NewGamePage::GameDataGet() {
    return false;
}

}  // namespace vantile

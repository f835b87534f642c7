#include "app/CommonSetting.h"
#include "app/GameData.h"
#include "table/NewGamePage.h"
#include "table/TableServices.h"

namespace vantile {

void NewGamePage::OnHintRelease() {
    TableServices::Get().ClosePromotion();
    GameData& game = GameData::Instance();
    if (game.state != GameState::Playing) return;
    game.StartCalcTime = true;
    Hint();
}

void NewGamePage::Hint() {
    if (GameData::Instance().state != GameState::Playing || showHint) return;
    CancelSelectCardList(true);
    haveCanMoveCards = false;
    OperateHint(true);
    // The winning-move hint: the first move of the solver's line for this very table, when its
    // answer is in; the usual hints otherwise.
    if (CommonSetting::Instance().WinningMoveHint && run_.winningMove_ && run_.asked_ &&
        HeldPosition() == run_.askedPosition_)
        HintObjList.assign(1, *run_.winningMove_);
    hintDelay = -1;
    currentHint = -1;
    showHint = !HintObjList.empty();
    run_.hintShow_.Begin();
    if (!haveCanMoveCards) Lose();
}

void NewGamePage::StopHintShow() { run_.hintShow_.Stop(); }

void NewGamePage::ShowHint(const rules::HintCardInfo& hint) { run_.hintShow_.Show(hint); }

}  // namespace vantile

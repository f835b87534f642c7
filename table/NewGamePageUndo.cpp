/*
 * Takes back the last recorded step and keeps the undo button in line with the records.
 * SetBtnPopStepEnable only turns the button on; OnPopStepRelease turns it off when it finds the
 * records empty. A new undo has to wait until popStepTime is no longer above zero.
 */
#include <string>
#include <vector>

#include "app/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"
#include "table/TableServices.h"

namespace vantile {
namespace {

constexpr float kUndoCoolDown = 0.2f;

void PlaySound(const char* clip) {
    if (AppGameRoot* root = AppGameRoot::Instance()) root->PlayOneShot(clip);
}

}  // namespace

void NewGamePage::SetBtnPopStepEnable() {
    if (!model_.Records().empty() && GamePlayable() && view_.btnPopStep && !view_.btnPopStep->Interactable())
        SetPopStepButton(true);
}

void NewGamePage::OnPopStepRelease() {
    TableServices::Get().ClosePromotion();
    GameData& game = GameData::Instance();
    if (game.state != GameState::Playing) return;
    game.StartCalcTime = true;
    if (GameOver) return;
    // Dropping the selection and the hint comes before the cool-down test, so a press that is too
    // early to undo still does both.
    CheckEffectSetFalse();
    CancelSelectCardList(true);
    if (view_.HintDescText && !view_.HintDescText->GetText().empty()) view_.HintDescText->SetText("");
    // Undos stay apart so that each one's flights end before the next begins.
    if (popStepTime > 0) return;
    popStepTime = kUndoCoolDown;
    if (!model_.Records().empty()) {
        // Safe cards still going up would take the card straight back up: they stop here.
        if (tagForAutoCollection) {
            tagForAutoCollection = false;
            if (view_.maskForDealCard) view_.maskForDealCard->SetActive(false);
        }
        model_.Undo();
        PlaySound("undo");
        game.NoPopAction = false;
    }
    // With one record left, the undo above empties the list and the button goes off here.
    if (model_.Records().empty() && view_.btnPopStep && view_.btnPopStep->Interactable())
        SetPopStepButton(false);
    CheckCanAutoCollect();
}

}  // namespace vantile

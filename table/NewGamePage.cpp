#include "table/NewGamePage.h"

#include "app/BackKeyManager.h"
#include "app/GameData.h"
#include "app/PlayerData.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/tween/Tween.h"
#include "table/PokerCard.h"

namespace vantile {

void NewGamePage::Awake() {
    if (NewGamePage* other = instance_.Get(); other && other != this) {
        duplicate_ = true;
        vt::Node::Destroy(GetNode());
        return;
    }
    instance_ = this;
    if (!view_.UIParent) view_.UIParent = GetNode();
    if (!view_.BackgroundRect) view_.BackgroundRect = view_.UIParent;
    if (AppGameRoot* root = AppGameRoot::Instance()) root->SetTableLink(this);
}

void NewGamePage::Start() { BeginTable(); }

// The table's start (GameStartShow), once: from the scene's building, so that its first
// drawn frame is already laid out, or at the latest from Start.
void NewGamePage::BeginTable() {
    if (duplicate_ || begun_) return;
    begun_ = true;
    GameStartShow();
}

void NewGamePage::OnDestroy() {
    if (duplicate_) return;
    orientationSubscription_.Reset();
    sizeSubscription_.Reset();
    backKeySubscription_.Reset();
    if (AppGameRoot* root = AppGameRoot::Instance(); root && root->TableLink() == this)
        root->SetTableLink(nullptr);
    if (instance_.Get() == this) instance_.Reset();
}

GameState NewGamePage::CurrentState() const {
    return finishedDeal_ ? GameState::Win : GameData::Instance().state;
}

void NewGamePage::Update(float dt, float unscaledDt) {
    // In this order: the undo cool-down, the deal's start and end, the clock; then the
    // collection loops and the hint display.
    popStepTime -= dt;
    deal_.Update(dt);
    GameData& game = GameData::Instance();
    if (game.state == GameState::Playing && game.StartCalcTime) UpdateGameTime(dt);
    UpdateCollection(dt);
    UpdateHintShow(dt);
    RefreshPlayButtons();
    statusClock_ -= unscaledDt;
    if (statusClock_ <= 0) {
        statusClock_ = 1;
        RefreshStatusTime();
    }
}

}  // namespace vantile

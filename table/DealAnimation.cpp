#include "table/DealAnimation.h"

#include "app/GameData.h"
#include "app/PlayerData.h"
#include "device/PhoneScreenChange.h"
#include "engine/core/Node.h"
#include "engine/tween/Shortcuts.h"
#include "table/CardInput.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"
#include "table/TableServices.h"

namespace vantile {

void DealAnimation::Deal() {
    NewGamePage& t = table_;
    if (t.washedCardsList.size() != static_cast<size_t>(rules::kDeckSize)) return;
    rotationUnlock_.Kill();
    PhoneScreenChange::ScreenAutoRotateSetting(false);
    const TableView& v = t.View();
    float delay = 0;
    for (int i = 0; i < rules::kDeckSize; ++i) {
        PokerCard* card = t.washedCardsList.back();
        const int column = i & 7;
        const int row = i / rules::kColumnCount;
        card->SetCardColumn(column);
        card->PlayerDrag = false;
        if (card->DragController) card->DragController->IsEnable = false;
        const float x = v.dealcardbgground[column] ? v.dealcardbgground[column]->LocalPosition().x : 0.f;
        const vt::Vec3 target{x, t.dealCardsPosition.y - t.dealcardAreaIntervalY * static_cast<float>(row),
                              0};
        card->TargetPosByTween = target;
        card->SetParent(v.DealCardsStorageTransform);
        card->mTransform->SetAsFirstSibling();
        delay += card->DealCard(target, delay, i == rules::kDeckSize - 1);
        t.DealCardsTotalList[column].push_back(card);
        t.washedCardsList.pop_back();
    }
    t.dealCardTime = delay;
    GameData& game = GameData::Instance();
    game.IsContinue = false;
    game.IsRestart = false;
}

void DealAnimation::Update(float dt) {
    NewGamePage& t = table_;
    GameData& game = GameData::Instance();
    if (t.washedCardsList.size() == static_cast<size_t>(rules::kDeckSize)) {
        t.initialCardsList.clear();
        if (PlayerData::Instance().NotFirstGame) game.state = GameState::Start;
    }
    if (game.state != GameState::Start) return;
    Deal();
    if (t.dealCardTime > 0) {
        t.dealCardTime -= dt;
        return;
    }
    game.state = GameState::Playing;
    // Rotation comes back a little after the last card, unless another deal has locked it again.
    rotationUnlock_ = vt::DelayedCall(0.5f, [] {
        if (GameData::Instance().state != GameState::Start) PhoneScreenChange::ScreenAutoRotateSetting(true);
    });
    if (vt::Node* mask = t.View().maskForDealCard) mask->SetActive(false);
    TableServices::Get().DealDealt();
}

}  // namespace vantile

#include "table/CollectionLoops.h"

#include "app/GameData.h"
#include "engine/core/Node.h"
#include "table/NewGamePage.h"

namespace vantile {
namespace {

constexpr float kSafeStepDelay = 0.1f;
constexpr float kCollectAllStepDelay = 0.08f;

void SetShown(vt::Node* n, bool shown) {
    if (n) n->SetActive(shown);
}

}  // namespace

void CollectAllLoop::Step(float dt) {
    NewGamePage& t = table_;
    if (!t.tagForCheckCollection) return;
    if (t.checkCollectionDelay > 0) {
        t.checkCollectionDelay -= dt;
        return;
    }
    vt::Node* mask = t.View().maskForDealCard;
    t.tagForCheckCollection = false;
    const size_t before = t.Model().Records().size();
    SetShown(mask, true);
    for (int c = 0; c < rules::kColumnCount && t.Model().Records().size() == before; ++c)
        t.CheckDealAreaCollectArea(c);
    if (t.Model().Records().size() == before) {
        for (int cell = 0; cell < rules::kTempCellCount && t.Model().Records().size() == before; ++cell)
            if (t.TempAreaPokerCards[cell]) t.CheckTempAreaToCollectArea(cell);
    }
    SetShown(mask, false);
    t.checkCollectionDelay = kCollectAllStepDelay;
    if (t.Model().Records().size() != before) {
        t.tagForCheckCollection = true;
        SetShown(mask, true);
        t.CheckIsWin();
    }
}

void SafeCollectLoop::Step(float dt) {
    NewGamePage& t = table_;
    if (!t.tagForAutoCollection || GameData::Instance().state != GameState::Playing) return;
    if (t.checkCollectionDelay > 0) {
        t.checkCollectionDelay -= dt;
        return;
    }
    vt::Node* mask = t.View().maskForDealCard;
    t.tagForAutoCollection = false;
    const size_t before = t.Model().Records().size();
    t.AutoCollectColumnCard();
    if (t.Model().Records().size() == before) t.AutoCollectTempCard();
    t.checkCollectionDelay = kSafeStepDelay;
    SetShown(mask, false);
    if (t.Model().Records().size() != before) {
        t.tagForAutoCollection = true;
        SetShown(mask, true);
        t.CheckIsWin();
    }
}

}  // namespace vantile

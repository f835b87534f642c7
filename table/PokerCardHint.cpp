#include "app/AppConfig.h"
#include "app/PlayerData.h"
#include "app/ResourceLoadHelper.h"
#include "engine/core/Node.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "table/CardInput.h"
#include "table/PokerCard.h"

namespace vantile {
namespace {

// The glow around a portrait card; landscape cards take the picture at its own size.
constexpr vt::Vec2 kGlowSize{115, 150};
constexpr float kGlowFadeSeconds = 0.4f;
// The ghost waits this long before it glides, so the player sees where it starts.
constexpr float kGlideWait = 0.3f;
constexpr float kGhostLifeSeconds = 1.0f;

}  // namespace

void PokerCard::HintInit(vt::Node* parent, vt::Vec3 localPos, vt::Vec2 scale, bool first) {
    if (!mTransform) mTransform = GetNode();
    mTransform->SetParent(parent, false);
    SetPosition(localPos);
    mTransform->SetLocalScale(scale);

    vt::SpritePtr sprite =
        ResourceLoadHelper::GetSpriteByName("GameScreen", first ? "cardEffect" : "cardEffect_empty");
    const bool landscape = PlayerData::Instance().GameOrientation > 2;
    vt::Node* glow = vt::Node::Create("cardEffect", mTransform);
    glow->SetSize(landscape && sprite ? sprite->Size() : kGlowSize);
    cardEffect = glow->AddComponent<vt::Image>(std::move(sprite));
    cardEffect->SetRaycastTarget(false);
    cardEffect->SetColor(AppConfig::Color1Alpha0);

    // A ghost can never be picked up.
    if (CardBgBtn) CardBgBtn->IsEnable = false;
    if (CardBgSprite) CardBgSprite->SetRaycastTarget(false);
}

void PokerCard::HintShow(vt::Vec3 targetPos, float time, float delay) {
    if (!mTransform) return;
    if (cardEffect) vt::DoFade(cardEffect, 1, kGlowFadeSeconds).SetUnscaled();
    move_ = vt::DoLocalMove(mTransform, targetPos, time)
                .SetEase(vt::Ease::OutQuad)
                .SetDelay(delay + kGlideWait)
                .SetUnscaled();
    vt::DelayedCall(kGhostLifeSeconds, [ghost = vt::Weak<vt::Node>(mTransform)] {
        if (vt::Node* n = ghost.Get()) vt::Node::Destroy(n);
    }).SetTarget(mTransform);
}

}  // namespace vantile

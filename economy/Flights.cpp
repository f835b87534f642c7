/*
 * Animates rewards on their way to the counters and tells the game root when the shown amount may
 * change. A template builds the nodes, the caller starts the move, and the tween callbacks then do
 * the rest: update the counter, hide the picture, run the caller's callback. A reward picture also
 * destroys itself on landing, while a coin spray leaves its hidden coins in place.
 */
#include "economy/Flights.h"

#include <memory>
#include <string>

#include "app/AppGameRoot.h"
#include "app/PanelOrder.h"
#include "app/ResourceLoadHelper.h"
#include "app/ui/UiKit.h"
#include "engine/core/Node.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vantile {

// Coins start Stagger apart, so the whole flight outlasts `time`. With 12 coins and a time of 0.6,
// the first lands at 0.6 and the last at 0.6 + 11 * 0.05 = 1.15.
void CoinEffect::StartMove(vt::Vec2 start, vt::Vec2 end, float time, std::function<void()> then) {
    const int n = static_cast<int>(CoinList.size());
    // With no coins to land, the counter update and `then` still have to happen; here they run
    // before StartMove returns.
    if (n == 0) {
        AppGameRoot::ResourceUpdateAmount(RewardType::Gold);
        if (then) then();
        return;
    }
    // Shared by every coin's landing: whichever of them lands last runs it.
    auto done = std::make_shared<std::function<void()>>(std::move(then));
    for (int j = 0; j < n; ++j) {
        vt::Node* coin = CoinList[static_cast<size_t>(n - 1 - j)];
        // A coin waits hidden at the start point until its own delay is over, and OnStart then
        // shows it.
        coin->SetActive(false);
        coin->SetWorldPosition(start);
        const bool first = j == 0;
        const bool last = j == n - 1;
        vt::DoWorldMove(coin, end, time)
            .SetEase(vt::Ease::InBack)
            .SetDelay(static_cast<float>(j) * Stagger)
            .OnStart([coin, start] {
                coin->SetWorldPosition(start);
                coin->SetActive(true);
            })
            .OnComplete([coin, first, last, done] {
                coin->SetActive(false);
                // With a single coin, first and last are both true, and the counter is updated
                // before `then` runs. An empty `then` is skipped because calling an empty
                // std::function throws.
                if (first) AppGameRoot::ResourceUpdateAmount(RewardType::Gold);
                if (last && *done) (*done)();
            });
    }
}

// Gold gets the coin picture and every other type the magic one. If the sprite is not found, the
// old picture stays and its present size becomes the natural size.
void RewardItemElement::Init(const RewardItem& item) {
    if (TextAmount) TextAmount->SetText("x" + std::to_string(item.Count));
    if (!ImageType) return;
    vt::SpritePtr sprite = item.Type == RewardType::Gold
                               ? ResourceLoadHelper::GetSpriteByName("Setting", "coin0")
                               : ResourceLoadHelper::GetSpriteByName("GameScreen", "btn_magic");
    if (sprite) {
        ImageType->SetSprite(sprite);
        ImageType->SetNativeSize();
    }
    naturalSize_ = ImageType->GetNode()->Size();
}

void RewardItemElement::SetImageSize(float scale) {
    if (!ImageType) return;
    // Covers an element whose Init has not recorded a size yet.
    if (naturalSize_.x <= 0) naturalSize_ = ImageType->GetNode()->Size();
    ImageType->GetNode()->SetSize(naturalSize_ * scale);
}

void RewardItemElement::LocalMoveToPosition(vt::Vec2 position, float time) {
    vt::DoLocalMove(GetNode(), position, time);
}

// The amount fades out in the first fifth of the flight and the element shrinks to half in the
// last fifth; for a time of 1 that is 0 to 0.2 and 0.8 to 1.
void RewardItemElement::MoveToPosition(vt::Vec2 end, float time, std::function<void()> callback) {
    vt::Node* self = GetNode();
    if (TextAmount) vt::DoFade(TextAmount, 0, 0.2f * time);
    vt::DoScale(self, 0.5f, 0.2f * time).SetDelay(0.8f * time);
    // Chosen at take-off, so DestroyRoot must be set before this call.
    vt::Node* root = DestroyRoot ? DestroyRoot : self;
    vt::DoWorldMove(self, end, time)
        .SetEase(vt::Ease::InBack)
        .OnComplete([self, root, callback = std::move(callback)] {
            // Destroying comes last, so the callback runs while the nodes still exist.
            AppGameRoot::ResourceUpdateAmount(RewardType::Magic);
            self->SetActive(false);
            if (callback) callback();
            vt::Node::Destroy(root);
        });
}

// The coin picture and empty amount are placeholders until Init is called.
RewardItemElement* MakeRewardItem(vt::Node* parent, const char* name, vt::Vec2 position) {
    vt::Node* n = ui::MakeNode(parent, name, {140, 150}, position);
    vt::Image* picture = ui::MakeImage(n, "Image", ui::SpriteOr("Setting", "coin0"), {64, 64}, {0, 20});
    picture->SetRaycastTarget(false);
    vt::Text* amount = ui::MakeText(n, "TextAmount", "", 36, {160, 50}, {0, -52}, vt::Color::White(),
                                    vt::TextAnchor::MiddleCenter, true);
    amount->SetShadow(true, vt::Color(0, 0, 0, 0.45f), {0, -2});
    amount->SetRaycastTarget(false);
    auto* e = n->AddComponent<RewardItemElement>();
    e->ImageType = picture;
    e->TextAmount = amount;
    return e;
}

void RegisterFlightTemplates() {
    // Without a parent a flight gets a canvas of its own above the panels.
    vt::Templates::Register(CoinEffect::TemplatePath, [](vt::Node* parent) -> vt::Node* {
        vt::Node* root = parent ? ui::MakeNode(parent, "CoinEffect", {0, 0})
                                : ui::MakePanelRoot("CoinEffect", PanelOrder::CoinFlight);
        auto* effect = root->AddComponent<CoinEffect>();
        const vt::SpritePtr coin = ui::SpriteOr("Setting", "coin0");
        for (int i = 0; i < CoinEffect::CoinCount; ++i) {
            vt::Image* c = ui::MakeImage(root, "coin" + std::to_string(i), coin, {56, 56});
            c->SetRaycastTarget(false);
            c->GetNode()->SetActive(false);
            effect->CoinList.push_back(c->GetNode());
        }
        return root;
    });
    vt::Templates::Register(RewardItemElement::TemplatePath, [](vt::Node* parent) -> vt::Node* {
        vt::Node* host = parent ? parent : ui::MakePanelRoot("RewardMagicCanvas", PanelOrder::CoinFlight);
        RewardItemElement* e = MakeRewardItem(host, "RewardMagic", {});
        // The caller receives the element's node, not the canvas, so the element has to remember
        // the canvas to remove it after the flight.
        if (!parent) e->DestroyRoot = host;
        return e->GetNode();
    });
}

}  // namespace vantile

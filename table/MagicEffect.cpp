#include "table/MagicEffect.h"

#include <utility>

#include "app/PanelOrder.h"
#include "app/ResourceLoadHelper.h"
#include "app/ui/UiKit.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace vantile {
namespace {

// The picture's size and the two points of it that matter, as fractions of its box from the
// lower left: the star at the tip lands on the card, and the wand turns about its handle.
constexpr vt::Vec2 kWandSize{132, 132};
constexpr vt::Vec2 kTip{0.27f, 0.73f};
constexpr vt::Vec2 kHandle{0.86f, 0.14f};
// Above the table, its counters and the foundations' sparks; under every panel.
constexpr int kSortingOrder = PanelOrder::MagicEffect;

vt::Node* BuildMagicEffect(vt::Node* parent) {
    vt::Node* root = vt::Node::Create("magicEffect", parent);
    root->SetStretch();
    // Oversized like the table's masks: nothing on the screen takes a press while it lives.
    root->SetSizeDelta({800, 800});
    root->AddComponent<vt::Image>(ui::WhiteSprite())->SetColor(vt::Color::Clear());
    auto* canvas = root->AddComponent<vt::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kSortingOrder;

    vt::Node* wand = vt::Node::Create("Wand", root);
    wand->SetSize({0, 0});
    vt::Image* image = ui::MakeImage(
        wand, "MagicImage", ResourceLoadHelper::GetSpriteByName("GameScreen", "magic_wand"), kWandSize);
    image->SetRaycastTarget(false);
    image->GetNode()->SetPivot(kHandle);
    image->GetNode()->SetLocalPosition(
        {(kHandle.x - kTip.x) * kWandSize.x, (kHandle.y - kTip.y) * kWandSize.y});

    auto* effect = root->AddComponent<MagicEffect>();
    effect->Wand = wand;
    effect->MagicImage = image;
    return root;
}

}  // namespace

void MagicEffect::RegisterTemplate() { vt::Templates::Register(TemplatePath, BuildMagicEffect); }

void MagicEffect::PlaceAt(vt::Vec2 world) {
    if (Wand) Wand->SetWorldPosition(world);
}

void MagicEffect::StartMove(vt::Vec2 target, std::function<void()> callback) {
    move_.Kill();
    if (!Wand || !MagicImage) {
        if (callback) callback();
        return;
    }
    move_ = vt::NewSequence();
    move_.Append(vt::DoWorldMove(Wand, target, MoveTime))
        .Join(vt::DoScale(Wand, MoveScale, MoveTime))
        .Append(vt::DoRotate(MagicImage->GetNode(), WaveAngle, WaveLegTime)
                    .SetLoops(WaveLegs, vt::LoopType::Yoyo))
        .AppendCallback([callback = std::move(callback)] {
            if (callback) callback();
        })
        .SetTarget(GetNode())
        .SetUnscaled();
}

bool MagicEffect::Moving() const { return move_.IsActive(); }

void MagicEffect::Hide() {
    move_.Kill();
    vt::Node::Destroy(GetNode());
}

}  // namespace vantile

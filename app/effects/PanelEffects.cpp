#include "app/effects/PanelEffects.h"

#include "engine/core/Node.h"
#include "engine/tween/Shortcuts.h"

namespace vantile {

void OpenPanelEffect::StartEffect() {
    pop_.Kill();
    vt::Node* n = GetNode();
    n->SetLocalScale(InitScale);
    pop_ = vt::DoScale(n, TargetScale, StayTime).SetEase(UseEase).SetUnscaled().OnComplete([this] {
        // Cleared before it runs: the callback may start the effect again.
        auto done = std::move(callback);
        callback = nullptr;
        if (done) done();
    });
}

void AutoDestroyElement::Update(float dt, float) {
    if (gone_) return;
    elapsed_ += dt;
    if (elapsed_ < DestroyTime) return;
    gone_ = true;
    vt::Node::Destroy(GetNode());
}

}  // namespace vantile

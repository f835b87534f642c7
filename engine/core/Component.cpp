/*
 * Turns changes of the enabled flag and of the node's active state into paired OnEnable and
 * OnDisable calls.
 */
#include "engine/core/Component.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace vt {

Component::~Component() {
    if (World* w = World::Current()) w->Unregister(this);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SyncEnabledState();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy(); }

void Component::SyncEnabledState() {
    if (destroyed_) return;
    const bool want = IsActiveAndEnabled();
    if (want == live_) return;
    // Recorded before the handler runs, so a handler that calls SetEnabled is compared with the
    // new state.
    live_ = want;
    if (want)
        OnEnable();
    else
        OnDisable();
}

}  // namespace vt

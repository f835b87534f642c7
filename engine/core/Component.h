#pragma once
// Behaviour attached to a node. Life cycle: Awake when added; OnEnable whenever it becomes active
// and enabled; Start once, in the frame loop of the first frame it is active and enabled, whether
// it updates or not; Update(dt) every frame in creation order while active and enabled; OnDisable
// when it stops being so; OnDestroy when it goes.
#include <cstddef>

#include "engine/core/Object.h"

namespace vt {

class Node;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node* GetNode() const { return node_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The frame time, scaled by the game's time scale and unscaled; no component reads a clock.
    virtual void Update(float dt, float unscaledDt) {
        (void)dt;
        (void)unscaledDt;
    }
    virtual void OnDestroy() {}
    // Components that never update say so, which keeps them out of the frame loop once started.
    virtual bool WantsUpdate() const { return true; }

private:
    friend class Node;
    friend class World;
    void SyncEnabledState();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyed_ = false;
    bool updates_ = true;  // WantsUpdate() when added
    // Its place in the world's frame loop, so that leaving it costs no search.
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    size_t slot_ = kNoSlot;
};

}  // namespace vt

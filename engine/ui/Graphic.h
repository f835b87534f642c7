#pragma once
// Anything drawn: a colour, a raycast-target flag, and a way to emit its quads.
#include "engine/core/Component.h"
#include "engine/core/Dirty.h"
#include "engine/core/Math.h"

namespace vt {

class RenderContext;

class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) {
        MarkDirty();
        color_ = c;
    }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) {
        MarkDirty();
        color_.a = a;
    }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // Emits the graphic; the context holds the node's world matrix and the inherited alpha.
    virtual void Draw(RenderContext& ctx) = 0;
    // Whether a point of the node's local space hits it (the node rect by default).
    virtual bool HitTest(Vec2 local) const;

protected:
    bool WantsUpdate() const override { return false; }
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace vt

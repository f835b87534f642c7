#pragma once
// A sprite drawn over the node's rect: simple (stretched), sliced (nine-slice borders kept), or
// filled (cut by a fill amount horizontally, vertically or radially).
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace vt {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() = default;
    explicit Image(SpritePtr sprite) : sprite_(std::move(sprite)) {}

    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) {
        MarkDirty();
        sprite_ = std::move(sprite);
    }
    Type GetType() const { return type_; }
    void SetType(Type t) {
        MarkDirty();
        type_ = t;
    }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) {
        MarkDirty();
        fillMethod_ = m;
    }
    // 0 = from the left/bottom/top (radial: clockwise from the top).
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) {
        MarkDirty();
        fillOrigin_ = o;
    }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) {
        MarkDirty();
        fillAmount_ = Clamp01(f);
    }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) {
        MarkDirty();
        preserveAspect_ = on;
    }
    // Sizes the node to the sprite's natural size.
    void SetNativeSize();

    void Draw(RenderContext& ctx) override;

private:
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace vt

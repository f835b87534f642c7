#pragma once
// Per-frame pulses: the scale pulse (column and foundation backgrounds, the new-game button, the
// cards in the win shows), the breathing of buttons that want a press, the alpha pulse of a
// picture, and the one-frame nudge that redraws a card a little larger right after it lands.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vt {
class Graphic;
}

namespace vantile {

// While IsEnable: after the start delay the x and y scale grow by ScaleSpeed per second until x
// reaches MaxScale, then shrink at the same rate until x reaches MinScale, and so on.
class ScaleEff : public vt::Component {
public:
    float MaxScale = 1.05f;
    float MinScale = 0.9f;
    float ScaleSpeed = 0.2f;
    bool IsEnable = false;
    // Rests while a panel or its dim lies over the node: a pulse that invites a press would
    // otherwise redraw the whole dimmed screen every frame for a button nobody can press.
    bool HoldWhenCovered = false;

    // Sets the bounds and the speed and switches the pulse on or off.
    void Init(float maxScale, float minScale, float speed, bool enable);
    // Sets them with a start delay and switches the pulse on.
    void Init(float maxScale, float minScale, float delay, float speed);
    bool Growing() const { return growing_; }

protected:
    void Update(float dt, float unscaledDt) override;

private:
    float delay_ = 0;
    bool growing_ = true;
};

// While showEffect: the scale grows by ScaleSpeed per second until x reaches MaxScale, then
// shrinks until x reaches MinScale, and so on.
class BreathEffect : public vt::Component {
public:
    bool showEffect = false;
    float MinScale = 1.f;
    float MaxScale = 1.1f;
    float ScaleSpeed = 0.2f;

    // Back to scale 1, growing first, and the breathing on or off.
    void SetEnable(bool canshow);
    bool Growing() const { return growing_; }

protected:
    void Update(float dt, float unscaledDt) override;

private:
    bool growing_ = true;
};

// After the start delay the alpha of TargetImage (the node's own graphic when unset) grows by
// ScaleSpeed / 255 per second until it reaches MaxScale, then falls until MinScale, and so on; the
// colour stays.
class ColorAlphaEff : public vt::Component {
public:
    vt::Weak<vt::Graphic> TargetImage;
    float MaxScale = 1.05f;
    float MinScale = 0.9f;
    float ScaleSpeed = 0.2f;

    // Sets the bounds, the speed and a start delay.
    void Init(float maxScale, float minScale, float delay, float speed);
    bool Growing() const { return growing_; }

protected:
    void Start() override;
    void Update(float dt, float unscaledDt) override;

private:
    float delay_ = 0;
    bool growing_ = true;
};

// SetScaleToScale makes the next frame draw the object at localScale x 1.01 and the frame after
// that at localScale again.
class CardSpecialScale : public vt::Component {
public:
    vt::Vec2 localScale{1, 1};
    void SetScaleToScale() { step_ = 0; }
    bool Resting() const { return step_ >= 2; }

protected:
    void Update(float dt, float unscaledDt) override;

private:
    int step_ = 2;
};

}  // namespace vantile

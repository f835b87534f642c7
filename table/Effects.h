#pragma once
// Small per-frame effects on table objects: a scale pulse (column and foundation backgrounds,
// the new-game button, the cards in the win shows) and the one-frame nudge that redraws a card
// a little larger right after it lands.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vantile {

// While IsEnable: after the start delay the x and y scale grow by ScaleSpeed per second until x
// reaches MaxScale, then shrink at the same rate until x reaches MinScale, and so on.
class ScaleEff : public vt::Component {
public:
    float MaxScale = 1.05f;
    float MinScale = 0.9f;
    float ScaleSpeed = 0.2f;
    bool IsEnable = false;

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

#pragma once
// The magic card's wand ("Effect/magicEffect"): a full-screen layer that swallows presses while
// the wand flies from the magic button to the card it takes, grows, waves and calls back.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace vt {
class Image;
class Node;
}  // namespace vt

namespace vantile {

class MagicEffect : public vt::Component {
public:
    static constexpr const char* TemplatePath = "Effect/magicEffect";
    static void RegisterTemplate();

    static constexpr float MoveTime = 0.3f;
    static constexpr float MoveScale = 1.2f;
    static constexpr float WaveAngle = -30;
    static constexpr float WaveLegTime = 0.2f;
    static constexpr int WaveLegs = 3;
    // The whole flight and wave.
    static constexpr float Duration = MoveTime + WaveLegTime * WaveLegs;

    // The part that flies (its origin is the wand's tip) and the picture that waves about the
    // handle.
    vt::Node* Wand = nullptr;
    vt::Image* MagicImage = nullptr;

    // Puts the wand's tip at a world point.
    void PlaceAt(vt::Vec2 world);
    // Flies the tip to `target` (world) in 0.3 s growing to 1.2, then waves the picture to -30
    // degrees and back in three 0.2 s legs, then calls `callback`.
    void StartMove(vt::Vec2 target, std::function<void()> callback);
    bool Moving() const;
    // Removes the effect.
    void Hide();

protected:
    bool WantsUpdate() const override { return false; }

private:
    vt::Sequence move_;
};

}  // namespace vantile

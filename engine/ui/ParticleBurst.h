#pragma once
// A small burst of particles (foundation arrivals, fireworks): they leave the node's centre in a
// spread of directions, slow down, fall under gravity, shrink and change colour over their life.
// Runs on unscaled time; draws all particles in one call.
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace vt {

class ParticleBurst : public Graphic {
public:
    struct Settings {
        int count = 24;
        float lifetimeMin = 0.5f, lifetimeMax = 0.9f;
        float speedMin = 120, speedMax = 320;  // design units per second
        float directionDeg = 90;               // centre of the spread (90 = up)
        float spreadDeg = 360;                 // full angle of the spread
        float gravity = -500;                  // design units per second², y up
        float drag = 1.5f;                     // velocity lost per second, as a fraction
        float sizeStart = 14, sizeEnd = 4;
        float spin = 180;  // degrees per second, random sign
        Color colorStart{1, 0.95f, 0.6f, 1};
        Color colorMid{1, 0.7f, 0.2f, 1};
        Color colorEnd{1, 0.3f, 0.1f, 0};
        Vec2 emitterSize{0, 0};  // particles start anywhere in this box
    };

    Settings settings;
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }

    // Starts a burst now or after a delay (seconds); a running burst goes on.
    void Play(float delay = 0);
    void Stop();
    bool IsPlaying() const { return pendingDelay_ >= 0 || !particles_.empty(); }
    size_t AliveCount() const { return particles_.size(); }

    void Draw(RenderContext& ctx) override;

protected:
    void Update(float dt, float unscaledDt) override;
    bool WantsUpdate() const override { return true; }

private:
    struct Particle {
        Vec2 position, velocity;
        float age, life, rotation, spin;
    };
    void Emit();
    SpritePtr sprite_;
    std::vector<Particle> particles_;
    float pendingDelay_ = -1;
};

}  // namespace vt

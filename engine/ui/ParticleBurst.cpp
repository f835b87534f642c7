/*
 * Simulates short-lived particles in the node's local space and draws them as rotated quads. Play
 * either emits at once or sets a countdown that Update runs down; Update then moves and ages the
 * particles, and Draw derives colour and size from age alone. A pendingDelay_ below zero means
 * that no burst is waiting.
 */
#include "engine/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Dirty.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RenderContext.h"

namespace vt {

void ParticleBurst::Play(float delay) {
    if (delay <= 0) {
        Emit();
    } else {
        // There is one countdown, so a second delayed call replaces the first.
        pendingDelay_ = delay;
    }
}

void ParticleBurst::Stop() {
    particles_.clear();
    pendingDelay_ = -1;
    MarkDirty();
}

void ParticleBurst::Emit() {
    // An immediate burst also cancels a waiting one.
    pendingDelay_ = -1;
    const Settings& s = settings;
    for (int i = 0; i < s.count; ++i) {
        // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to
        // 120 degrees.
        const float a = (s.directionDeg + Random::Range(-s.spreadDeg / 2, s.spreadDeg / 2)) * kPi / 180.f;
        const float speed = Random::Range(s.speedMin, s.speedMax);
        Particle p;
        p.position = {Random::Range(-s.emitterSize.x / 2, s.emitterSize.x / 2),
                      Random::Range(-s.emitterSize.y / 2, s.emitterSize.y / 2)};
        p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
        p.age = 0;
        // The lower bound keeps the age/life division in Draw away from zero.
        p.life = std::max(0.05f, Random::Range(s.lifetimeMin, s.lifetimeMax));
        p.rotation = Random::Range(0.f, 360.f);
        p.spin = s.spin * (Random::Value() < 0.5f ? -1.f : 1.f);
        particles_.push_back(p);
    }
    MarkDirty();
}

void ParticleBurst::Update(float, float dt) {
    if (pendingDelay_ >= 0) {
        pendingDelay_ -= dt;
        if (pendingDelay_ <= 0) Emit();
    }
    if (particles_.empty()) return;
    // Clamped so that a long frame stops particles instead of reversing them: drag 1.5 gives 0.97
    // at dt 0.02, but would give -0.5 at dt 1.
    const float damp = std::max(0.f, 1 - settings.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity * damp;
        p.velocity.y += settings.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    MarkDirty();
}

void ParticleBurst::Draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    const Texture* tex = sprite_ ? sprite_->LiveTexture() : nullptr;
    ctx.Begin(tex, color_);
    const Settings& s = settings;
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.life, 0.f, 1.f);
        // Two blends meet at half life: t = 0.25 lies halfway from start to mid, t = 0.75 halfway
        // from mid to end.
        const Color c = t < 0.5f ? Color::Lerp(s.colorStart, s.colorMid, t * 2)
                                 : Color::Lerp(s.colorMid, s.colorEnd, (t - 0.5f) * 2);
        const float size = s.sizeStart + (s.sizeEnd - s.sizeStart) * t;
        ctx.AddQuad(p.position, {size, size}, p.rotation, c * color_);
    }
    ctx.End();
}

}  // namespace vt

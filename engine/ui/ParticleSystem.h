// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteField.h"

namespace engine {

// One live particle, in the particle system's local space (reference units under a canvas).
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0.f;       // seconds
    float lifetime = 1.f;  // seconds
    float size = 1.f;      // start size, units
    float rotation = 0.f;  // degrees
};

// Simple CPU particles drawn as quads (the sprite, or plain squares) in the render pass, in
// front of the object's own rectangle. Random numbers come from engine.effectsRandom, so headless
// runs repeat and an effect's settings leave the game's own draws alone. Ranges are [min, max]
// pairs. Particles live in the object's local space: moving the object moves the particles with it.
class ParticleSystem : public Graphic {
    SPOT_COMPONENT(ParticleSystem)
public:
    ParticleSystem() { raycastTarget = false; }

    // Limits (docs/limits.md): live particles of one system, and particles emitted per second.
    static constexpr int kMaxParticles = 10000;
    static constexpr float kMaxEmissionRate = 100000.f;

    float duration = 1.f;  // seconds of emission after Play (looping: repeats)
    bool looping = false;
    bool playOnAwake = false;
    // Play and Stop also play and stop the particle systems of the object's children (one
    // effect made of several layers).
    bool withChildren = false;
    float emissionRate = 0.f;  // particles per second while playing
    int burstCount = 0;        // particles emitted at Play
    int maxParticles = 256;
    Vec2 startLifetime{1.f, 1.f};
    Vec2 startSpeed{200.f, 200.f};
    Vec2 startSize{24.f, 24.f};
    Vec2 startRotation{0.f, 0.f};
    float direction = 90.f;              // degrees, counter-clockwise from +x (90: up)
    float spread = 360.f;                // degrees, the full width of the cone around `direction`
    Vec2 gravity{0.f, 0.f};              // units per second squared
    float damping = 0.f;                 // fraction of the velocity lost per second
    Vec2 sizeOverLife{1.f, 1.f};         // size multiplier at birth and at death (linear between)
    Color endColor{1.f, 1.f, 1.f, 0.f};  // colour at death; `color` is the colour at birth
    std::shared_ptr<const Sprite> sprite;

    void Play();
    void Stop();   // no more emission; live particles finish their lives
    void Clear();  // removes the live particles
    void Emit(int count);
    bool IsPlaying() const { return playing; }
    std::size_t ParticleCount() const { return particles.size(); }
    const std::vector<Particle>& Particles() const { return particles; }
    // Steps the simulation by `seconds` (Update does it with the frame's duration).
    void Simulate(float seconds);

    void Render(DrawList& list, const GraphicContext& ctx) override;
    bool HitTest(Vec2, const GraphicContext&) const override { return false; }

    // Operations by name.
    void EmitCount(int count) { Emit(count); }

protected:
    void Awake() override;
    void Update() override;
    bool Moving() const override { return playing || !particles.empty(); }

private:
    template <class F>
    void EachChild(F&& f);

    std::vector<Particle> particles;
    bool playing = false;
    float playTime = 0.f;
    float emitDebt = 0.f;
};

}  // namespace engine

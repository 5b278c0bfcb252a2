// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Runs a small particle simulation on the CPU and turns the result into quads. Update passes the
// frame time to Simulate, which ages, removes and moves the live particles before it emits new
// ones, and Render then derives colour, size and rotation from each particle's age. Start bursts,
// loop bursts, the continuous rate and direct calls all go through Emit, which enforces the
// particle cap. The `playing` flag gates only emission over time, so particles already alive keep
// moving after Stop.
void ParticleSystem::Describe(TypeInfo<ParticleSystem>& type) {
    type.Inherit<Graphic>()
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("withChildren", &ParticleSystem::withChildren)
        .Field("emissionRate", &ParticleSystem::emissionRate, 0.f, kMaxEmissionRate)
        .Field("burstCount", &ParticleSystem::burstCount, 0, kMaxParticles)
        .Field("maxParticles", &ParticleSystem::maxParticles, 0, kMaxParticles)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("damping", &ParticleSystem::damping)
        .Field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("sprite", &ParticleSystem::sprite)
        .Op("Play", &ParticleSystem::Play)
        .Op("Stop", &ParticleSystem::Stop)
        .Op("Clear", &ParticleSystem::Clear)
        .Op("Emit", &ParticleSystem::EmitCount);
}

namespace {
constexpr float kDegrees = 3.14159265358979323846f / 180.f;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// Restarts the emission clock and drops any fraction of a particle still owed. Live particles are
// kept, so calling this again adds a new burst beside the old one, as far as the cap allows.
void ParticleSystem::Play() {
    playing = true;
    playTime = 0.f;
    emitDebt = 0.f;
    Emit(burstCount);
    if (withChildren) EachChild([](ParticleSystem& p) { p.Play(); });
}

void ParticleSystem::Stop() {
    playing = false;
    if (withChildren) EachChild([](ParticleSystem& p) { p.Stop(); });
}

// Visits direct children only. Deeper layers are reached when a child has `withChildren` set
// itself, because `f` calls that child's own Play or Stop.
template <class F>
void ParticleSystem::EachChild(F&& f) {
    SceneObject& o = Object();
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (auto* p = o.Child(i)->GetComponent<ParticleSystem>(); p && p != this) f(*p);
}

void ParticleSystem::Clear() {
    particles.clear();
}

void ParticleSystem::Emit(int count) {
    Random& random = GetEngine().effectsRandom;
    // Set from code, maxParticles is not checked like a scene's value: the cap holds anyway.
    const int cap = std::clamp(maxParticles, 0, kMaxParticles);
    // Lowering maxParticles below the live count gives no room rather than a negative number, and
    // the surplus particles simply live out their time. With a cap of 256 and 250 alive, a request
    // for 20 emits 6.
    const int room = std::max(0, cap - static_cast<int>(particles.size()));
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        Particle p;
        // Half the cone lies on each side of `direction`: 90 with a spread of 60 gives angles from
        // 60 to 120 degrees.
        const float half = std::clamp(spread, 0.f, 360.f) * 0.5f;
        const float angle = (direction + random.Range(-half, half)) * kDegrees;
        const float speed = random.Range(startSpeed.x, startSpeed.y);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps the lifetime above zero, since Render divides the age by it.
        p.lifetime = std::max(1e-3f, random.Range(startLifetime.x, startLifetime.y));
        p.size = random.Range(startSize.x, startSize.y);
        p.rotation = random.Range(startRotation.x, startRotation.y);
        particles.push_back(p);
    }
}

void ParticleSystem::Update() {
    Simulate(GetEngine().time.deltaTime);
}

void ParticleSystem::Simulate(float seconds) {
    const float dt = std::max(0.f, seconds);
    // Age and move the live particles first, so that new ones start this frame at the origin.
    for (Particle& p : particles) p.age += dt;
    // Survivors keep their order, so older particles are still drawn before newer ones.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    // Linear damping for this step: damping 2 over 0.1 s keeps 0.8 of the velocity. The floor at
    // zero stops a long step from reversing the motion.
    const float keep = std::max(0.f, 1.f - damping * dt);
    for (Particle& p : particles) {
        // Velocity changes before position, so this step's gravity and damping already affect the
        // movement below.
        p.velocity += gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
    }
    if (!playing) return;
    playTime += dt;
    if (emissionRate > 0.f) {
        // Fractions carry over between frames: 30 particles per second at 60 frames per second
        // adds 0.5 a frame, so one particle appears every second frame. The negated test below
        // also catches NaN, which an ordinary `< 0` would let through.
        emitDebt += emissionRate * dt;
        // Never more at once than the system holds; this also keeps the cast in range after a
        // long frame or a huge rate.
        if (!(emitDebt >= 0.f)) emitDebt = 0.f;
        emitDebt = std::min(emitDebt, static_cast<float>(kMaxParticles));
        const int n = static_cast<int>(emitDebt);
        // The whole part is paid off even when Emit has no room, so particles that did not fit are
        // dropped instead of piling up for later.
        emitDebt -= static_cast<float>(n);
        Emit(n);
    }
    if (playTime >= duration) {
        if (looping && duration > 0.f) {
            // The overrun is kept so that loops do not drift: with duration 1, a time of 1.05
            // becomes 0.05. A step spanning several durations still gives one burst.
            playTime = std::fmod(playTime, duration);
            Emit(burstCount);
        } else {
            playing = false;
        }
    }
}

void ParticleSystem::Render(DrawList& list, const GraphicContext& ctx) {
    if (particles.empty()) return;
    const std::shared_ptr<const Texture> texture = sprite ? sprite->texture : nullptr;
    // The full range stays in use when there is no sprite or its texture has no size, which also
    // avoids dividing by zero.
    Vec2 uv0{0, 0}, uv1{1, 1};  // top-left and bottom-right
    if (sprite && texture && texture->Width() > 0 && texture->Height() > 0) {
        const float tw = static_cast<float>(texture->Width()),
                    th = static_cast<float>(texture->Height());
        // Converts the sprite's region from texels to fractions: x 64 and width 32 in a texture
        // 256 wide give u from 0.25 to 0.375.
        uv0 = {sprite->x / tw, sprite->y / th};
        uv1 = {(sprite->x + sprite->RegionWidth()) / tw, (sprite->y + sprite->RegionHeight()) / th};
    }
    for (const Particle& p : particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        Color c{color.r + (endColor.r - color.r) * t, color.g + (endColor.g - color.g) * t,
                color.b + (endColor.b - color.b) * t, color.a + (endColor.a - color.a) * t};
        c = c * stateTint;
        c.a *= ctx.alpha;
        // Invisible particles are skipped before AddQuad, so they leave no empty quad in the list.
        if (c.a <= 0.f) continue;
        // Half the side length, because the corners are offset from the centre. Size 24 shrinking
        // from 1 to 0 gives 6 at half life.
        const float half = 0.5f * p.size * (sizeOverLife.x + (sizeOverLife.y - sizeOverLife.x) * t);
        if (half <= 0.f) continue;
        const float r = p.rotation * kDegrees;
        const float cs = std::cos(r) * half, sn = std::sin(r) * half;
        // Corners around the particle: lower-left, upper-left, upper-right, lower-right.
        const Vec2 ex{cs, sn}, ey{-sn, cs};
        DrawQuad& q = list.AddQuad();
        q.texture = texture;
        q.corners[0] = ctx.toScreen.Apply(p.position - ex - ey);
        q.corners[1] = ctx.toScreen.Apply(p.position - ex + ey);
        q.corners[2] = ctx.toScreen.Apply(p.position + ex + ey);
        q.corners[3] = ctx.toScreen.Apply(p.position + ex - ey);
        // The corners start at the lower left while uv0 is the top left, so the lower corners take
        // uv1.y.
        q.uv[0] = {uv0.x, uv1.y};
        q.uv[1] = {uv0.x, uv0.y};
        q.uv[2] = {uv1.x, uv0.y};
        q.uv[3] = {uv1.x, uv1.y};
        q.color = c;
    }
}

}  // namespace engine

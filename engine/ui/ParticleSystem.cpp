#include "engine/ui/ParticleSystem.h"

namespace engine {

void ParticleSystem::Describe(TypeInfo<ParticleSystem>& type) {
    type.Inherit<Graphic>()
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("maxParticles", &ParticleSystem::maxParticles)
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

void ParticleSystem::Play() {}
void ParticleSystem::Stop() {}
void ParticleSystem::Clear() {}
void ParticleSystem::Emit(int) {}
void ParticleSystem::Simulate(float) {}
void ParticleSystem::Render(DrawList&, const GraphicContext&) {}
void ParticleSystem::Awake() {}
void ParticleSystem::Update() {}

}  // namespace engine

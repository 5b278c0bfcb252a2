// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// Exposes the source's fields and operations to the type registry and drives its sounds through
// the AudioDevice service. Play and PlayOneShot start voices and keep their ids; Stop, the volume
// setters and IsPlaying work through those ids. Each frame, Update compares the current gain with
// the one last applied, pushes it to the voices if they differ, and drops one-shots that have
// ended.
void AudioSource::Describe(TypeInfo<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("PlayOneShot", &AudioSource::PlayOneShotNamed)
        .Op("SetMute", &AudioSource::SetMute);
}

// Looked up afresh on each call and null when the world has no such service, so callers test it
// first.
AudioDevice* AudioSource::Device() const {
    return GetEngine().services.Get<AudioDevice>();
}

float AudioSource::Gain() const {
    // Mute leaves the volume field alone, so unmuting brings the old level back; a volume of 1.5
    // plays as 1.
    return mute ? 0.f : std::clamp(volume, 0.f, 1.f);
}

void AudioSource::Play() {
    if (clip.Empty()) return;
    GetLog().Trace("sound", clip.name);
    AudioDevice* device = Device();
    if (!device) return;
    // The old voice must be stopped before its id is overwritten, or a looping clip would play on
    // with nothing left to stop it by.
    if (voice) device->Stop(voice);
    voice = device->Play(clip.name, loop, Gain());
    appliedGain = Gain();
}

void AudioSource::Stop() {
    AudioDevice* device = Device();
    if (device) {
        if (voice) device->Stop(voice);
        for (VoiceId v : oneShots) device->Stop(v);
    }
    // Cleared even without a device, which also makes a second Stop harmless when OnDisable and
    // OnDestroy both call it.
    voice = 0;
    oneShots.clear();
}

void AudioSource::PlayOneShot(const AudioClip& oneShot) {
    if (oneShot.Empty()) return;
    GetLog().Trace("sound", oneShot.name);
    AudioDevice* device = Device();
    if (!device) return;
    ForgetFinished();
    // A device answers 0 when it cannot play the clip, and that is no voice to keep.
    if (VoiceId v = device->Play(oneShot.name, false, Gain())) oneShots.push_back(v);
    appliedGain = Gain();
}

bool AudioSource::IsPlaying() const {
    AudioDevice* device = Device();
    if (!device) return false;
    if (voice && device->IsPlaying(voice)) return true;
    return std::any_of(oneShots.begin(), oneShots.end(),
                       [&](VoiceId v) { return device->IsPlaying(v); });
}

void AudioSource::SetVolume(float value) {
    volume = value;
    ApplyGain();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    ApplyGain();
}

void AudioSource::ApplyGain() {
    AudioDevice* device = Device();
    if (!device) return;
    const float gain = Gain();
    if (voice) device->SetVolume(voice, gain);
    for (VoiceId v : oneShots) device->SetVolume(v, gain);
    appliedGain = gain;
}

void AudioSource::ForgetFinished() {
    AudioDevice* device = Device();
    if (!device) return;
    std::erase_if(oneShots, [&](VoiceId v) { return !device->IsPlaying(v); });
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

// Fields set directly (scene bindings, animations) reach the voices within a frame.
void AudioSource::Update() {
    if (Gain() != appliedGain) ApplyGain();
    ForgetFinished();
}

}  // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips through the world's AudioDevice service. Its own clip plays with Play (one voice,
// restarted by every Play, looping when `loop`); PlayOneShot starts extra voices that overlap
// each other and the clip. Every sound started is traced on the "sound" channel by clip name.
// Without an AudioDevice service it traces and stays silent.
class AudioSource : public Component {
    SPOT_COMPONENT(AudioSource)

public:
    AudioClip clip;
    bool loop = false;
    float volume = 1.f;        // 0..1
    bool mute = false;         // muted voices keep playing, silent
    bool playOnAwake = false;  // Play each time the source becomes active and enabled

    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    void PlayOneShot(const AudioClip& oneShot);
    void PlayOneShotNamed(std::string clipName) { PlayOneShot(AudioClip(std::move(clipName))); }
    // The clip or a one-shot is still sounding.
    bool IsPlaying() const;
    void SetVolume(float value);
    void SetMute(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    bool Moving() const override { return Gain() != appliedGain; }

private:
    AudioDevice* Device() const;
    float Gain() const;
    void ApplyGain();
    void ForgetFinished();

    VoiceId voice = 0;
    std::vector<VoiceId> oneShots;
    float appliedGain = -1.f;
};

}  // namespace engine

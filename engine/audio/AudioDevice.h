// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One sound playing on the device. 0 is no voice.
using VoiceId = std::uint32_t;

// The platform's sound output. Clips are named resources (WAV or OGG bytes); every Play starts
// a voice of its own, so one-shots overlap and a looping voice plays until it is stopped.
// A device without sound hardware stays silent and still answers every call.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Decodes `clip` ahead of its first Play, so that Play does not stall a frame.
    // False (and one logged error naming the clip) when it is missing or cannot be decoded.
    virtual bool Load(const std::string& clip) = 0;
    // Starts `clip` from its beginning; `volume` in 0..1. Returns 0 when it cannot play.
    virtual VoiceId Play(const std::string& clip, bool loop, float volume) = 0;
    // Unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

}  // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class Log;
class Resources;

// Sound with SDL_mixer. Clips are WAV or OGG resources, decoded once and kept by name. Every
// voice takes a free mixer channel, so one-shots overlap; when all channels are busy the
// oldest one-shot gives way (loops such as the music and the shimmer are never cut).
// Long clips (the music) are streamed rather than decoded whole, one at a time, so that
// starting the music does not stall a frame; a second long clip while one streams is decoded.
// With no audio device (CI, headless, a bogus driver) it stays silent: every call still
// answers, loops count as playing until stopped and one-shots as already over.
// A clip that is on its way (the browser's page fetches the sounds after the first screens) is
// not a missing one: one-shots stay silent until it is here, and a loop asked for meanwhile
// counts as playing and starts once it has come (StartArrived).
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice(Resources& resources, Log& log, int channels = 24);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Silent() const { return !open; }

    bool Load(const std::string& clip) override;
    VoiceId Play(const std::string& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    // Starts the loops that waited for their clip, once it is here; called every frame by a
    // platform whose assets come late. Nothing to do, and cheap, when nothing waits.
    void StartArrived();

private:
    // Known to the resources but not here yet: fetched, not missing.
    bool OnItsWay(const std::string& clip) const;
    VoiceId PlayAs(const std::string& clip, bool loop, float volume, VoiceId voice);
    // "sound clip "name" (its file)", for messages.
    std::string Named(const std::string& clip) const;
    struct Channel {
        VoiceId voice = 0;
        bool loop = false;
    };
    int ChannelOf(VoiceId voice) const;
    int FreeChannel();

    Resources& resources;
    Log& log;
    bool subsystem = false;
    bool open = false;
    bool Decode(const std::string& clip);
    VoiceId Stream(const std::string& clip, bool loop, float volume, VoiceId voice);

    std::map<std::string, Mix_Chunk*> chunks;  // null while silent
    struct Streamed {
        std::vector<std::uint8_t> bytes;  // read by the mixer while it plays
        _Mix_Music* music = nullptr;
    };
    std::map<std::string, Streamed> streams;
    VoiceId musicVoice = 0;
    std::set<std::string> failed;  // logged once
    std::vector<Channel> channels;
    std::map<VoiceId, bool> silentLoops;  // silent mode: loops playing
    struct Waiting {
        std::string clip;
        float volume = 1.f;
    };
    std::map<VoiceId, Waiting> waiting;  // loops whose clip is on its way
    VoiceId next = 1;
};

}  // namespace engine

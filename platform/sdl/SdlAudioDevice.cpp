// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
// Encoded clips larger than this are streamed (a song is about 270 KB of OGG, 65 ms to decode).
constexpr std::size_t kStreamBytes = 128 * 1024;

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64; values outside the range are clamped.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

// A failure at either step leaves `open` false, and the device goes on silently: clips still load
// and voices are still handed out.
SdlAudioDevice::SdlAudioDevice(Resources& resources, Log& log, int channelCount)
    : resources(resources), log(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Info(std::string("no audio device, the game is silent: ") + SDL_GetError());
        return;
    }
    subsystem = true;
    Mix_Init(MIX_INIT_OGG);
    // 44.1 kHz stereo with a buffer of 1024 sample frames, about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.Info(std::string("cannot open audio output, the game is silent: ") + Mix_GetError());
        return;
    }
    open = true;
    // Sized by what the mixer really allocated, so an index in `channels` is the mixer's channel
    // number.
    channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::max(1, channelCount))));
}

// Playback is halted before the music and chunks are freed, and those are freed before the mixer
// closes. The streams' bytes go after this body, once no music reads them.
SdlAudioDevice::~SdlAudioDevice() {
    if (open) {
        Mix_HaltMusic();
        for (auto& [name, stream] : streams)
            if (stream.music) Mix_FreeMusic(stream.music);
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::Named(const std::string& clip) const {
    const auto file = resources.PathOf(clip);
    return "sound clip \"" + clip + "\"" + (file ? " (" + file->string() + ")" : std::string());
}

// Makes a clip playable, either as a stream or as a decoded chunk, and returns true if it already
// is. A missing or undecodable clip goes into `failed`, so it is reported once and not tried
// again.
bool SdlAudioDevice::Load(const std::string& clip) {
    if (clip.empty() || failed.contains(clip)) return false;
    if (chunks.contains(clip) || streams.contains(clip)) return true;
    if (OnItsWay(clip)) return false;  // silent until it comes; not a failure
    auto bytes = resources.LoadBytes(clip);
    if (!bytes) {
        log.Error("sound clip \"" + clip + "\" not found in the assets; it stays silent");
        failed.insert(clip);
        return false;
    }
    if (!open) {  // silent: a clip that exists is as good as loaded
        chunks[clip] = nullptr;
        return true;
    }
    if (bytes->size() > kStreamBytes) {
        Streamed& s = streams[clip];
        // The music decodes from this memory while it plays, so the bytes move into the map entry
        // before the reader is made and must stay there as long as the music.
        s.bytes = std::move(*bytes);
        SDL_RWops* rw = SDL_RWFromConstMem(s.bytes.data(), static_cast<int>(s.bytes.size()));
        s.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!s.music) {
            log.Error(Named(clip) + " cannot be decoded: " + Mix_GetError() + "; it stays silent");
            streams.erase(clip);
            failed.insert(clip);
            return false;
        }
        return true;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // Decodes the whole clip at once, so `bytes` may go when this function returns. The 1 makes
    // the mixer close the reader, on failure too.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        log.Error(Named(clip) + " cannot be decoded: " + Mix_GetError() + "; it stays silent");
        failed.insert(clip);
        return false;
    }
    chunks[clip] = chunk;
    return true;
}

// Callers rule out voice 0 first, as it stands for no voice. A finished one-shot is still found
// here until its channel is reused or stopped.
int SdlAudioDevice::ChannelOf(VoiceId voice) const {
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (channels[i].voice == voice) return static_cast<int>(i);
    return -1;
}

int SdlAudioDevice::FreeChannel() {
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (!Mix_Playing(static_cast<int>(i)) && !Mix_Paused(static_cast<int>(i)))
            return static_cast<int>(i);
    // All busy: the one-shot that started first gives way.
    int oldest = -1;
    // Ids grow with each `Play` and one-shots do not wait for files, so the lowest id is the
    // earliest one. Loops are not interrupted; if they hold all channels the result is -1.
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (!channels[i].loop && (oldest < 0 || channels[i].voice < channels[oldest].voice))
            oldest = static_cast<int>(i);
    if (oldest >= 0) Mix_HaltChannel(oldest);
    return oldest;
}

// True for a clip that the resources list but that is neither in memory nor on disk yet.
bool SdlAudioDevice::OnItsWay(const std::string& clip) const {
    if (!resources.Exists(clip) || resources.InMemory(clip)) return false;
    const auto file = resources.PathOf(clip);
    std::error_code ec;
    return file && !std::filesystem::exists(*file, ec);
}

VoiceId SdlAudioDevice::Play(const std::string& clip, bool loop, float volume) {
    if (!Load(clip)) {
        // A loop whose file is still coming gets a real id now and starts in `StartArrived`; a
        // one-shot in the same position is dropped with 0.
        if (!loop || !OnItsWay(clip)) return 0;
        const VoiceId voice = next++;
        waiting[voice] = Waiting{clip, volume};
        return voice;
    }
    return PlayAs(clip, loop, volume, next++);
}

// Has to be called repeatedly for waiting loops to start. Each keeps the id that `Play` returned,
// so the caller can still stop it or change its volume.
void SdlAudioDevice::StartArrived() {
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (OnItsWay(it->second.clip)) {
            ++it;
            continue;
        }
        const VoiceId voice = it->first;
        // Copied, because the erase on the next line destroys the entry.
        const Waiting w = it->second;
        it = waiting.erase(it);
        // Given up by the page, it is a missing clip now (Load says so once).
        if (Load(w.clip)) PlayAs(w.clip, true, w.volume, voice);
    }
}

// Expects `Load` to have succeeded for the clip. Returns `voice` when it starts, 0 when it cannot.
VoiceId SdlAudioDevice::PlayAs(const std::string& clip, bool loop, float volume, VoiceId voice) {
    if (!open) {
        // Without a device a loop counts as playing until it is stopped, while a one-shot counts
        // as finished at once.
        if (loop) silentLoops[voice] = true;
        return voice;
    }
    if (auto it = streams.find(clip); it != streams.end()) {
        // The mixer plays one music at a time, so the stream is used when it has no voice or its
        // music has ended.
        if (!musicVoice || !Mix_PlayingMusic()) return Stream(clip, loop, volume, voice);
        if (!Decode(clip)) return 0;  // the stream is taken: this one plays from memory
    }
    const int channel = FreeChannel();
    if (channel < 0) {
        log.Warning("no free sound channel for \"" + clip + "\"");
        return 0;
    }
    // A channel keeps the volume of its previous sound, so it is set before the new one starts.
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunks[clip], loop ? -1 : 0) < 0) {
        log.Error("sound clip \"" + clip + "\" cannot play: " + Mix_GetError());
        return 0;
    }
    channels[static_cast<std::size_t>(channel)] = Channel{voice, loop};
    return voice;
}

VoiceId SdlAudioDevice::Stream(const std::string& clip, bool loop, float volume, VoiceId voice) {
    Mix_VolumeMusic(MixVolume(volume));
    // The two loop counts differ: here 1 plays once, while `Mix_PlayChannel` counts extra repeats
    // and takes 0 for that.
    if (Mix_PlayMusic(streams[clip].music, loop ? -1 : 1) != 0) {
        log.Error("sound clip \"" + clip + "\" cannot play: " + Mix_GetError());
        return 0;
    }
    musicVoice = voice;
    return voice;
}

// Decodes a streamed clip into a chunk from the bytes kept for the stream. A failure is not added
// to `failed`, since the clip can still play as a stream.
bool SdlAudioDevice::Decode(const std::string& clip) {
    if (chunks.contains(clip)) return true;
    const Streamed& s = streams[clip];
    SDL_RWops* rw = SDL_RWFromConstMem(s.bytes.data(), static_cast<int>(s.bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        log.Error(Named(clip) + " cannot be decoded: " + Mix_GetError() + "; it stays silent");
        return false;
    }
    chunks[clip] = chunk;
    return true;
}

// Works for a voice in any state: silent, waiting, streamed or on a channel. Unknown or finished
// ids do no harm.
void SdlAudioDevice::Stop(VoiceId voice) {
    if (!voice) return;
    silentLoops.erase(voice);
    waiting.erase(voice);
    if (voice == musicVoice) {
        Mix_HaltMusic();
        musicVoice = 0;
        return;
    }
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    // Forgets the id, so later calls with it no longer find this channel.
    channels[static_cast<std::size_t>(channel)] = Channel{};
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    // A waiting loop will start with the last volume set.
    if (auto it = waiting.find(voice); it != waiting.end()) it->second.volume = volume;
    if (voice && voice == musicVoice) {
        Mix_VolumeMusic(MixVolume(volume));
        return;
    }
    const int channel = voice ? ChannelOf(voice) : -1;
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

// A waiting loop counts as playing, so a caller that polls does not start it a second time.
bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    if (!voice) return false;
    if (waiting.contains(voice)) return true;
    if (!open) return silentLoops.contains(voice);
    if (voice == musicVoice) return Mix_PlayingMusic() != 0;
    const int channel = ChannelOf(voice);
    // The channel may still hold the id of a one-shot that has ended, so the mixer is asked as
    // well.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine

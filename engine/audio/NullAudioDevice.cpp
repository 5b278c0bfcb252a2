#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

namespace engine {

bool NullAudioDevice::Load(const std::string& clip) {
    return !clip.empty() && !missing.contains(clip);
}

VoiceId NullAudioDevice::Play(const std::string& clip, bool loop, float volume) {
    if (!Load(clip)) return 0;
    volume = std::clamp(volume, 0.f, 1.f);
    history.push_back({clip, loop, volume});
    const VoiceId id = next++;
    voices[id] = Voice{clip, loop, volume};
    return id;
}

void NullAudioDevice::Stop(VoiceId voice) {
    voices.erase(voice);
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices.find(voice); it != voices.end())
        it->second.volume = std::clamp(volume, 0.f, 1.f);
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    return voices.contains(voice);
}

void NullAudioDevice::FinishOneShots() {
    std::erase_if(voices, [](const auto& v) { return !v.second.loop; });
}

int NullAudioDevice::PlayingCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(),
                                          [&](const auto& v) { return v.second.clip == clip; }));
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

}  // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

// Stands in for a sound device by bookkeeping alone: Play records the request and adds a voice to
// a table, which the other calls look up, change or erase. Nothing ends by itself, so a one-shot
// counts as playing until Stop or FinishOneShots removes it. Once this method has been called,
// clips are also checked against the resources; both arguments are kept by pointer and must
// outlive their use here.
void NullAudioDevice::CheckClipsIn(const Resources& clips, Log& messages) {
    resources = &clips;
    log = &messages;
    checked.clear();
}

bool NullAudioDevice::Load(const std::string& clip) {
    // A clip listed in missing is refused before Check, so it logs nothing even if its file
    // exists.
    return !clip.empty() && !missing.contains(clip) && Check(clip);
}

bool NullAudioDevice::Check(const std::string& clip) {
    // Without resources to look in, any clip that gets this far counts as playable.
    if (!resources) return true;
    if (auto it = checked.find(clip); it != checked.end()) return it->second;
    bool ok = false;
    // Twelve bytes reach the end of the WAVE mark at offset 8; the four bytes between it and RIFF
    // hold a size and are not compared.
    auto head = resources->LoadHead(clip, 12);
    if (!head) {
        log->Error("sound clip \"" + clip + "\" not found in the assets; it stays silent");
    } else {
        // The signatures of the two formats the game ships: RIFF....WAVE and OggS.
        const auto* b = head->data();
        ok = (head->size() >= 12 && std::memcmp(b, "RIFF", 4) == 0 &&
              std::memcmp(b + 8, "WAVE", 4) == 0) ||
             (head->size() >= 4 && std::memcmp(b, "OggS", 4) == 0);
        if (!ok) {
            const auto file = resources->PathOf(clip);
            log->Error("sound clip \"" + clip + "\" (" +
                       (file ? file->string() : std::string("in memory")) +
                       ") is not a WAV or Ogg file; it stays silent");
        }
    }
    // Failures are remembered too, so a bad clip is logged once rather than at every Play, until
    // CheckClipsIn clears the verdicts.
    checked[clip] = ok;
    return ok;
}

VoiceId NullAudioDevice::Play(const std::string& clip, bool loop, float volume) {
    if (!Load(clip)) return 0;
    volume = std::clamp(volume, 0.f, 1.f);
    // The history entry stays after the voice is stopped and keeps the starting volume, as
    // SetVolume changes only the voice.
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
    // Looping voices stay, since they end only through Stop.
    std::erase_if(voices, [](const auto& v) { return !v.second.loop; });
}

int NullAudioDevice::PlayingCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(),
                                          [&](const auto& v) { return v.second.clip == clip; }));
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) const {
    auto it = voices.find(voice);
    // The pointer is good only while the voice remains in the table.
    return it == voices.end() ? nullptr : &it->second;
}

}  // namespace engine

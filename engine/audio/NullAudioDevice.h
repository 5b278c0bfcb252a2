// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class Log;
class Resources;

// A silent device that records what was played (tests, headless runs). One-shots keep
// playing until FinishOneShots(); loops play until stopped.
class NullAudioDevice : public AudioDevice {
public:
    struct Played {
        std::string clip;
        bool loop = false;
        float volume = 1.f;
    };
    struct Voice {
        std::string clip;
        bool loop = false;
        float volume = 1.f;
    };

    bool Load(const std::string& clip) override;
    VoiceId Play(const std::string& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

    // Clips named here fail to load, as a missing resource would.
    void SetMissing(const std::string& clip) { missing.insert(clip); }
    // From now on each clip is looked for in `resources` at its first Load or Play, as a real
    // device would decode it: one that is not there, or whose file is no WAV or Ogg file,
    // stays silent (Play answers 0), with one error naming it. Both must outlive the device.
    void CheckClipsIn(const Resources& resources, Log& log);
    // Ends every voice that does not loop, as if the clips had played out.
    void FinishOneShots();

    const std::vector<Played>& History() const { return history; }
    // Forgets what was played (a long run keeps no record of every sound).
    void ClearHistory() { history.clear(); }
    const std::map<VoiceId, Voice>& Voices() const { return voices; }
    // Voices now playing `clip`.
    int PlayingCount(const std::string& clip) const;
    const Voice* Find(VoiceId voice) const;

private:
    // Whether `clip` is there and looks like a sound file; said once when it is not.
    bool Check(const std::string& clip);

    const Resources* resources = nullptr;
    Log* log = nullptr;
    std::map<std::string, bool> checked;
    std::set<std::string> missing;
    std::vector<Played> history;
    std::map<VoiceId, Voice> voices;
    VoiceId next = 1;
};

}  // namespace engine

#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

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
    std::set<std::string> missing;
    std::vector<Played> history;
    std::map<VoiceId, Voice> voices;
    VoiceId next = 1;
};

}  // namespace engine

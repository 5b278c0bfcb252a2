// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace spotfive {

// The game's music and sound effects. It sits on the main scene object beside the game
// controller and takes that object's first three audio sources: music (looping), effects (one
// shots that overlap) and the crown shimmer (looping). Two switches decide what is heard; the
// game controller sets them from the saved settings.
class AudioController : public engine::Component {
    SPOT_COMPONENT(AudioController)
public:
    // The clips, by resource name; the defaults are the bundled sounds.
    engine::AudioClip clipSongMain = "music_main";
    engine::AudioClip clipLoopShimmer = "loop_shimmer";
    engine::AudioClip clipSfxButton = "sfx_button";
    engine::AudioClip clipSfxMiss = "sfx_miss";
    engine::AudioClip clipSfxHit1 = "sfx_hit_1";
    engine::AudioClip clipSfxHit2 = "sfx_hit_2";
    engine::AudioClip clipSfxHit3 = "sfx_hit_3";
    engine::AudioClip clipSfxHit4 = "sfx_hit_4";
    engine::AudioClip clipSfxHit5 = "sfx_hit_5";
    engine::AudioClip clipSfxHint = "sfx_hint";
    engine::AudioClip clipSfxClock = "sfx_clock";
    engine::AudioClip clipSfxWin = "sfx_win";
    engine::AudioClip clipSfxLose = "sfx_lose";
    engine::AudioClip clipSfxPuff = "sfx_puff";
    engine::AudioClip clipSfxMedal = "sfx_medal";
    engine::AudioClip clipSfxCrown = "sfx_crown";

    void SetSfx(bool value);
    // On: the music starts again from the top; off: it stops.
    void SetMusic(bool value);
    bool IsSfxEnabled() const { return dataSettingPlaySfx; }
    bool IsMusicEnabled() const { return dataSettingPlayMusic; }

    // Once on the effects source while effects are on; overlaps what is already playing.
    void PlaySfx(const engine::AudioClip& clip);
    void PlayButtonSfx();
    // The settings' effects switch: heard only while effects are off, that is when the press
    // is about to turn them on.
    void PlayButtonSfxInverse();
    // `id`: the number of differences found so far, 1 to 5; anything else is silent.
    void PlaySfxHit(int id);
    void PlaySfxMiss();
    void PlaySfxHint();
    void PlaySfxClock();
    void PlaySfxWin();
    void PlaySfxLose();
    void PlaySfxPuff();
    void PlaySfxMedal();
    void PlaySfxCrown();
    // Starts only while effects are on; once started it plays until StopLoopShimmer.
    void PlayLoopShimmer();
    void StopLoopShimmer();

    engine::AudioSource* SourceMusic() const { return sourceMusic.Get(); }
    engine::AudioSource* SourceSfx() const { return sourceSfx.Get(); }
    engine::AudioSource* SourceShimmer() const { return sourceShimmer.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::AudioSource> sourceMusic;
    engine::Ref<engine::AudioSource> sourceSfx;
    engine::Ref<engine::AudioSource> sourceShimmer;
    bool dataSettingPlaySfx = false;
    bool dataSettingPlayMusic = false;
};

}  // namespace spotfive

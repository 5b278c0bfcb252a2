// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/AudioController.h"

#include <vector>

#include "engine/core/SceneObject.h"

namespace spotfive {

// Plays music, one-shot effects and a looping shimmer through three audio sources on the
// component's own object. Describe publishes clips and operations by name, and Awake binds the
// sources that the playing methods require. The named effect methods hand their clip to PlaySfx,
// which tests the effects switch, while music and shimmer start and stop their own sources. Both
// switches begin as false, so until one is set PlayButtonSfxInverse is the only method here that
// can sound.
void AudioController::Describe(engine::TypeInfo<AudioController>& type) {
    type.Field("clipSongMain", &AudioController::clipSongMain)
        .Field("clipLoopShimmer", &AudioController::clipLoopShimmer)
        .Field("clipSfxButton", &AudioController::clipSfxButton)
        .Field("clipSfxMiss", &AudioController::clipSfxMiss)
        .Field("clipSfxHit1", &AudioController::clipSfxHit1)
        .Field("clipSfxHit2", &AudioController::clipSfxHit2)
        .Field("clipSfxHit3", &AudioController::clipSfxHit3)
        .Field("clipSfxHit4", &AudioController::clipSfxHit4)
        .Field("clipSfxHit5", &AudioController::clipSfxHit5)
        .Field("clipSfxHint", &AudioController::clipSfxHint)
        .Field("clipSfxClock", &AudioController::clipSfxClock)
        .Field("clipSfxWin", &AudioController::clipSfxWin)
        .Field("clipSfxLose", &AudioController::clipSfxLose)
        .Field("clipSfxPuff", &AudioController::clipSfxPuff)
        .Field("clipSfxMedal", &AudioController::clipSfxMedal)
        .Field("clipSfxCrown", &AudioController::clipSfxCrown);
    // PlaySfx is not published: it takes a clip, and the named operations reach it with their own.
    type.Op("SetSfx", &AudioController::SetSfx)
        .Op("SetMusic", &AudioController::SetMusic)
        .Op("PlayButtonSfx", &AudioController::PlayButtonSfx)
        .Op("PlayButtonSfxInverse", &AudioController::PlayButtonSfxInverse)
        .Op("PlaySfxHit", &AudioController::PlaySfxHit)
        .Op("PlaySfxMiss", &AudioController::PlaySfxMiss)
        .Op("PlaySfxHint", &AudioController::PlaySfxHint)
        .Op("PlaySfxClock", &AudioController::PlaySfxClock)
        .Op("PlaySfxWin", &AudioController::PlaySfxWin)
        .Op("PlaySfxLose", &AudioController::PlaySfxLose)
        .Op("PlaySfxPuff", &AudioController::PlaySfxPuff)
        .Op("PlaySfxMedal", &AudioController::PlaySfxMedal)
        .Op("PlaySfxCrown", &AudioController::PlaySfxCrown)
        .Op("PlayLoopShimmer", &AudioController::PlayLoopShimmer)
        .Op("StopLoopShimmer", &AudioController::StopLoopShimmer);
}

void AudioController::Awake() {
    std::vector<engine::AudioSource*> sources;
    // Component order decides which source gets which role, so reordering them swaps music,
    // effects and shimmer. Destroyed sources take no place: if the first of four is destroyed, the
    // second becomes the music.
    for (const auto& c : Object().Components())
        if (auto* s = dynamic_cast<engine::AudioSource*>(c.get()); s && !s->IsDestroyed())
            sources.push_back(s);
    if (sources.size() > 0) sourceMusic = sources[0];
    if (sources.size() > 1) sourceSfx = sources[1];
    if (sources.size() > 2) sourceShimmer = sources[2];
    SPOT_REQUIRE(sourceMusic, "a first AudioSource (music)");
    // SetMusic only starts and stops this source, so it does not pick up a later change of
    // clipSongMain.
    sourceMusic->clip = clipSongMain;
    sourceMusic->loop = true;
    // The effects source gets no clip, since PlayOneShot is handed one with each call.
    SPOT_REQUIRE(sourceSfx, "a second AudioSource (effects)");
    SPOT_REQUIRE(sourceShimmer, "a third AudioSource (shimmer)");
    sourceShimmer->clip = clipLoopShimmer;
    sourceShimmer->loop = true;
}

void AudioController::SetSfx(bool value) {
    dataSettingPlaySfx = value;
}

void AudioController::SetMusic(bool value) {
    dataSettingPlayMusic = value;
    SPOT_REQUIRE(sourceMusic, "sourceMusic");
    if (value)
        sourceMusic->Play();
    else
        sourceMusic->Stop();
}

void AudioController::PlaySfx(const engine::AudioClip& clip) {
    // Tested first, so a muted or empty effect returns without needing the source.
    if (!dataSettingPlaySfx || clip.Empty()) return;
    SPOT_REQUIRE(sourceSfx, "sourceSfx");
    sourceSfx->PlayOneShot(clip);
}

void AudioController::PlayButtonSfx() {
    PlaySfx(clipSfxButton);
}

void AudioController::PlayButtonSfxInverse() {
    // PlaySfx cannot be used here, as it returns while effects are off. Call this before
    // SetSfx(true); afterwards it returns at once.
    if (dataSettingPlaySfx || clipSfxButton.Empty()) return;
    SPOT_REQUIRE(sourceSfx, "sourceSfx");
    sourceSfx->PlayOneShot(clipSfxButton);
}

void AudioController::PlaySfxHit(int id) {
    const engine::AudioClip* clips[] = {&clipSfxHit1, &clipSfxHit2, &clipSfxHit3, &clipSfxHit4,
                                        &clipSfxHit5};
    // Ids count from 1: 3 picks clips[2], which is clipSfxHit3. The check must precede the lookup,
    // as 0 or 6 would index outside the array.
    if (id < 1 || id > 5) return;
    PlaySfx(*clips[id - 1]);
}

void AudioController::PlaySfxMiss() {
    PlaySfx(clipSfxMiss);
}
void AudioController::PlaySfxHint() {
    PlaySfx(clipSfxHint);
}
void AudioController::PlaySfxClock() {
    PlaySfx(clipSfxClock);
}
void AudioController::PlaySfxWin() {
    PlaySfx(clipSfxWin);
}
void AudioController::PlaySfxLose() {
    PlaySfx(clipSfxLose);
}
void AudioController::PlaySfxPuff() {
    PlaySfx(clipSfxPuff);
}
void AudioController::PlaySfxMedal() {
    PlaySfx(clipSfxMedal);
}
void AudioController::PlaySfxCrown() {
    PlaySfx(clipSfxCrown);
}

void AudioController::PlayLoopShimmer() {
    if (!dataSettingPlaySfx) return;
    SPOT_REQUIRE(sourceShimmer, "sourceShimmer");
    sourceShimmer->Play();
}

// Ignores the effects switch, so a shimmer begun before effects went off can still be stopped.
void AudioController::StopLoopShimmer() {
    SPOT_REQUIRE(sourceShimmer, "sourceShimmer");
    sourceShimmer->Stop();
}

}  // namespace spotfive

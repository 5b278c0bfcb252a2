// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "audio/GameAudioTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"

using engine::AudioSource;
using spotfive::AudioController;

namespace {

// The main object: three audio sources (music, effects, shimmer), then the controller.
struct AudioWorld {
    engine::Engine engine;
    engine::NullAudioDevice device;
    engine::SceneObject* main = nullptr;
    AudioController* audio = nullptr;

    // The sources are added before the controller because it looks them up as it is added: with
    // one source, the complaint about a second is already in the log when the constructor returns.
    explicit AudioWorld(int sources = 3) {
        engine.services.Provide<engine::AudioDevice>(&device);
        main = &engine.CreateObject("Main");
        for (int i = 0; i < sources; ++i) main->AddComponent<AudioSource>();
        audio = &main->AddComponent<AudioController>();
    }
    // The members go in reverse order, so the device is destroyed before the engine. Taking it out
    // of the services first means that nothing torn down with the engine can still look up a dead
    // device.
    ~AudioWorld() { engine.services.Remove<engine::AudioDevice>(); }

    // Clips in the order they were started, taken from the device's history. A restart adds
    // another entry, so this tells what was started; PlayingCount tells what still sounds.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& p : device.History()) out.push_back(p.clip);
        return out;
    }
    void Effects(bool sfx) { audio->SetSfx(sfx); }
};

using Clips = std::vector<std::string>;

// Four sources rather than three, so that the controller has to choose: the first becomes music,
// the second effects, the third shimmer. Both switches are off at the start, and setting the clips
// plays nothing.
TEST(AudioController, TakesTheFirstThreeSourcesInOrderAndPlaysNothing) {
    AudioWorld w(4);
    std::vector<AudioSource*> sources;
    // The component list also holds the controller, so the cast keeps the sources only, in the
    // order they were added.
    for (const auto& c : w.main->Components())
        if (auto* s = dynamic_cast<AudioSource*>(c.get())) sources.push_back(s);
    EXPECT_EQ(w.audio->SourceMusic(), sources[0]);
    EXPECT_EQ(w.audio->SourceSfx(), sources[1]);
    EXPECT_EQ(w.audio->SourceShimmer(), sources[2]);
    EXPECT_EQ(sources[0]->clip.name, "music_main");
    EXPECT_TRUE(sources[0]->loop);
    EXPECT_EQ(sources[2]->clip.name, "loop_shimmer");
    EXPECT_TRUE(sources[2]->loop);
    EXPECT_TRUE(w.device.History().empty());
    EXPECT_FALSE(w.audio->IsSfxEnabled());
    EXPECT_FALSE(w.audio->IsMusicEnabled());
}

// The inverse plays the same clip exactly when the normal click would be silent. With effects off,
// PlayButtonSfx leaves the history empty and PlayButtonSfxInverse adds sfx_button; with effects on
// it is the other way round.
TEST(AudioController, ButtonClickAndItsInverseFollowTheEffectsSwitch) {
    struct Case {
        bool sfx;
        Clips button, inverse;
    };
    const Case cases[] = {{false, {}, {"sfx_button"}}, {true, {"sfx_button"}, {}}};
    for (const Case& c : cases) {
        AudioWorld w;
        w.Effects(c.sfx);
        w.audio->PlayButtonSfx();
        EXPECT_EQ(w.Played(), c.button) << "effects " << c.sfx;
        w.device.FinishOneShots();
        // A second world, so that the history checked for the inverse holds nothing from the
        // normal click.
        AudioWorld v;
        v.Effects(c.sfx);
        v.audio->PlayButtonSfxInverse();
        EXPECT_EQ(v.Played(), c.inverse) << "effects " << c.sfx;
    }
}

// Ids 1, 3 and 5 pick the clip of that number. The values just outside the range, 0 and 6, and the
// negative one start nothing, even with effects on.
TEST(AudioController, HitSoundFollowsTheCountFoundAndIgnoresOthers) {
    const std::pair<int, Clips> cases[] = {
        {1, {"sfx_hit_1"}}, {3, {"sfx_hit_3"}}, {5, {"sfx_hit_5"}}, {0, {}}, {6, {}}, {-1, {}}};
    for (const auto& [id, want] : cases) {
        AudioWorld w;
        w.Effects(true);
        w.audio->PlaySfxHit(id);
        EXPECT_EQ(w.Played(), want) << "id " << id;
    }
}

TEST(AudioController, EachEffectPlaysItsClipByNameOnlyWhileEffectsAreOn) {
    const std::pair<const char*, const char*> ops[] = {
        {"PlayButtonSfx", "sfx_button"}, {"PlaySfxMiss", "sfx_miss"},
        {"PlaySfxHint", "sfx_hint"},     {"PlaySfxClock", "sfx_clock"},
        {"PlaySfxWin", "sfx_win"},       {"PlaySfxLose", "sfx_lose"},
        {"PlaySfxPuff", "sfx_puff"},     {"PlaySfxMedal", "sfx_medal"},
        {"PlaySfxCrown", "sfx_crown"}};
    for (const auto& [op, clip] : ops) {
        AudioWorld w;
        // Call is true when the operation is found by name, whether or not a sound comes of it, so
        // a misspelt name shows here and not as silence.
        EXPECT_TRUE(w.audio->Call(op)) << op;
        EXPECT_TRUE(w.Played().empty()) << op << " with effects off";
        w.Effects(true);
        w.audio->Call(op);
        // Exactly one entry: the call refused while effects were off was dropped, not kept until
        // they came on.
        EXPECT_EQ(w.Played(), Clips{clip}) << op;
        EXPECT_EQ(w.device.PlayingCount(clip), 1) << op;
    }
}

TEST(AudioController, EffectsInQuickSuccessionOverlap) {
    AudioWorld w;
    w.Effects(true);
    w.audio->PlaySfxHit(1);
    w.audio->PlaySfxHit(1);
    w.audio->PlaySfxMiss();
    EXPECT_EQ(w.device.PlayingCount("sfx_hit_1"), 2);
    EXPECT_EQ(w.device.PlayingCount("sfx_miss"), 1);
}

TEST(AudioController, MusicStartsFromTheTopWhenSwitchedOnAndStopsWhenOff) {
    AudioWorld w;
    w.audio->SetMusic(true);
    EXPECT_TRUE(w.audio->IsMusicEnabled());
    EXPECT_EQ(w.device.PlayingCount("music_main"), 1);
    w.audio->SetMusic(true);
    EXPECT_EQ(w.device.PlayingCount("music_main"), 1) << "restarted, not doubled";
    // Two entries in the history but one voice: the second SetMusic(true) ended the running song
    // and started it again.
    EXPECT_EQ(w.Played(), (Clips{"music_main", "music_main"}));
    w.audio->SetMusic(false);
    EXPECT_FALSE(w.audio->IsMusicEnabled());
    EXPECT_EQ(w.device.PlayingCount("music_main"), 0);
    w.Effects(false);
    w.audio->SetMusic(true);
    EXPECT_EQ(w.device.PlayingCount("music_main"), 1) << "music does not depend on effects";
}

TEST(AudioController, ShimmerStartsOnlyWithEffectsOnAndStopsOnlyWhenAsked) {
    {
        AudioWorld w;
        w.audio->PlayLoopShimmer();
        w.Effects(true);
        EXPECT_EQ(w.device.PlayingCount("loop_shimmer"), 0)
            << "switching effects on does not start a shimmer that was refused";
    }
    AudioWorld w;
    w.Effects(true);
    w.audio->PlayLoopShimmer();
    EXPECT_EQ(w.device.PlayingCount("loop_shimmer"), 1);
    // The switch is read when a shimmer starts, not while it runs. FinishOneShots then ends
    // whatever is not a loop, so the voice still counted afterwards is the loop itself, and
    // StopLoopShimmer is what ends it.
    w.Effects(false);
    w.device.FinishOneShots();
    EXPECT_EQ(w.device.PlayingCount("loop_shimmer"), 1) << "effects off leaves it playing";
    w.audio->StopLoopShimmer();
    EXPECT_EQ(w.device.PlayingCount("loop_shimmer"), 0);
}

// Sources are handed out in order, so a single one becomes the music source. The effect and
// shimmer calls below then have no source and do nothing, and the history holds the song alone.
TEST(AudioController, FewerThanThreeSourcesIsReportedAndNothingFails) {
    AudioWorld w(1);
    EXPECT_TRUE(w.engine.log.Contains("missing a second AudioSource"));
    EXPECT_EQ(w.main->GetComponent<AudioSource>()->clip.name, "music_main");
    w.Effects(true);
    w.audio->PlayButtonSfx();
    w.audio->PlayLoopShimmer();
    w.audio->StopLoopShimmer();
    w.audio->SetMusic(true);
    EXPECT_EQ(w.Played(), Clips{"music_main"});
}

TEST(AudioController, SceneFileSetsTheClips) {
    // Main gets no sources here; the controller under test is the one built from the scene below,
    // on Main2.
    AudioWorld w(0);
    // Both sets of types must be registered before the scene is built, since it names its
    // components by type.
    engine::RegisterAudioTypes(w.engine.types);
    spotfive::RegisterGameAudioComponents(w.engine.types);
    w.engine.BuildFromJson(engine::Json::parse(R"({"objects":[{"name":"Main2","components":[
        {"type":"AudioSource"},{"type":"AudioSource"},{"type":"AudioSource"},
        {"type":"AudioController","clipSongMain":"song_b","clipSfxHit2":"ding","clipSfxMiss":null}]}]})"),
                           "main.json", nullptr);
    auto* audio = w.engine.Find("/Main2")->GetComponent<AudioController>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->SourceMusic()->clip.name, "song_b");
    audio->SetSfx(true);
    // The scene renamed the clip for hit 2, so id 2 plays "ding". The miss clip is null in the
    // scene, which silences it instead of leaving the default sfx_miss.
    audio->PlaySfxHit(2);
    audio->PlaySfxMiss();  // no clip: silent
    EXPECT_EQ(w.Played(), Clips{"ding"});
}

}  // namespace

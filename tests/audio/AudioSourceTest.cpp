// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "platform/null/NullClock.h"

using engine::AudioSource;
using engine::NullAudioDevice;

namespace {

// Checks how an audio source turns its operations and fields into voices on an audio device. Each
// test builds a world with a silent device, adds sources to it and then compares three views: the
// device's history of what was started, its voices still sounding, and the log's "sound" trace of
// what was asked for. The device has to be among the services before a source plays, or the source
// stays silent. No real time passes: one-shots end when the test says so, and frames run when it
// steps the clock.
struct World {
    engine::Engine engine;
    NullAudioDevice device;
    engine::NullClock clock;

    World() { engine.services.Provide<engine::AudioDevice>(&device); }
    // The device is destroyed before the engine, so it leaves the services first; sources torn
    // down with the engine then find no device instead of a dead one.
    ~World() { engine.services.Remove<engine::AudioDevice>(); }

    // Each call makes a new object with one source. The fields are set after the source was added,
    // so nothing plays until the test calls Play.
    AudioSource& Source(const std::string& clip, bool loop = false) {
        auto& s = engine.CreateObject("audio").AddComponent<AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }
    // Comes from the log and not from the device: a clip that the device refuses is listed here
    // too.
    std::vector<std::string> Sounds() const { return engine.log.TraceOf("sound"); }
};

TEST(AudioSource, PlayStartsItsClipLoopingAsSetAndTracesIt) {
    World w;
    AudioSource& music = w.Source("song_main", true);
    EXPECT_TRUE(w.device.History().empty()) << "nothing plays before Play";
    music.Play();
    ASSERT_EQ(w.device.History().size(), 1u);
    EXPECT_EQ(w.device.History()[0].clip, "song_main");
    EXPECT_TRUE(w.device.History()[0].loop);
    EXPECT_TRUE(music.IsPlaying());
    w.device.FinishOneShots();
    EXPECT_TRUE(music.IsPlaying()) << "a loop does not play out";
    EXPECT_EQ(w.Sounds(), std::vector<std::string>{"song_main"});
}

TEST(AudioSource, PlayAgainRestartsRatherThanStacking) {
    World w;
    AudioSource& music = w.Source("song_main", true);
    music.Play();
    music.Play();
    // The history has both starts, but the first voice was stopped by the second Play, so one is
    // left.
    EXPECT_EQ(w.device.History().size(), 2u);
    EXPECT_EQ(w.device.PlayingCount("song_main"), 1);
}

TEST(AudioSource, OneShotsOverlapEachOtherAndStopEndsThemAll) {
    World w;
    AudioSource& sfx = w.Source("");
    // A one-shot brings its own clip and gets its own voice, so the same clip twice gives two
    // voices. The source keeps track of them all: one Stop ends the three.
    sfx.PlayOneShot(engine::AudioClip("hit_1"));
    sfx.PlayOneShot(engine::AudioClip("hit_1"));
    sfx.PlayOneShot(engine::AudioClip("miss"));
    EXPECT_EQ(w.device.PlayingCount("hit_1"), 2);
    EXPECT_EQ(w.device.PlayingCount("miss"), 1);
    EXPECT_TRUE(sfx.IsPlaying());
    EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"hit_1", "hit_1", "miss"}));
    sfx.Stop();
    EXPECT_TRUE(w.device.Voices().empty());
    EXPECT_FALSE(sfx.IsPlaying());
}

TEST(AudioSource, OneShotsPlayOutOnTheirOwn) {
    World w;
    AudioSource& sfx = w.Source("");
    sfx.PlayOneShot(engine::AudioClip("button"));
    w.device.FinishOneShots();
    EXPECT_FALSE(sfx.IsPlaying());
}

TEST(AudioSource, MuteSilencesPlayingVoicesWithoutStoppingThem) {
    World w;
    AudioSource& shimmer = w.Source("loop_shimmer", true);
    shimmer.volume = 0.5f;
    shimmer.Play();
    // The only voice at this point. Its id is kept so that the checks below look at this same
    // voice; a source that stopped and restarted its clip to mute it would not pass.
    const engine::VoiceId voice = w.device.Voices().begin()->first;
    EXPECT_FLOAT_EQ(w.device.Find(voice)->volume, 0.5f);
    shimmer.SetMute(true);
    ASSERT_NE(w.device.Find(voice), nullptr);
    EXPECT_FLOAT_EQ(w.device.Find(voice)->volume, 0.f);
    shimmer.mute = false;  // set as a field: reaches the voice within a frame
    // A plain field write calls nothing, so frames must run before the source passes the change on
    // to its voice. The volume returns to the 0.5 set above, not to full.
    w.clock.Frames(w.engine, 2);
    EXPECT_FLOAT_EQ(w.device.Find(voice)->volume, 0.5f);
    shimmer.PlayOneShot(engine::AudioClip("crown"));
    // Now two voices belong to the source, the loop and the one-shot, and muting has to reach
    // both.
    shimmer.SetMute(true);
    EXPECT_EQ(w.device.History().back().clip, "crown");
    for (auto& [id, v] : w.device.Voices()) EXPECT_FLOAT_EQ(v.volume, 0.f) << v.clip;
}

TEST(AudioSource, VolumeOutsideZeroToOneIsClamped) {
    World w;
    AudioSource& s = w.Source("song_main");
    s.volume = 3.f;
    s.Play();
    EXPECT_FLOAT_EQ(w.device.History().back().volume, 1.f);
}

TEST(AudioSource, DisablingOrDestroyingStopsItsVoices) {
    World w;
    AudioSource& a = w.Source("song_main", true);
    a.Play();
    a.SetEnabled(false);
    EXPECT_TRUE(w.device.Voices().empty());
    AudioSource& b = w.Source("loop_shimmer", true);
    b.Play();
    // Destroy only marks the object; the voice ends when the step tears it down, hence the tick
    // before the check. The first source is already disabled, so the voice in question is this
    // one's.
    w.engine.Destroy(b.Object());
    w.clock.Tick(w.engine);  // torn down at the step's end
    EXPECT_TRUE(w.device.Voices().empty());
}

TEST(AudioSource, PlayOnAwakeStartsWhenEnabled) {
    World w;
    auto& o = w.engine.CreateObject("o");
    // Inactive before the source is added, so that it cannot wake before its clip and playOnAwake
    // are set. Activating the object is then what starts the song, with no frame needed.
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.clip = "song_main";
    s.playOnAwake = true;
    EXPECT_TRUE(w.device.History().empty());
    o.SetActive(true);
    EXPECT_EQ(w.device.PlayingCount("song_main"), 1);
}

// A clip that cannot play (missing resource), no clip and no device at all: silent, traced
// where a sound was asked for, never a fault.
TEST(AudioSource, MissingClipOrDeviceStaysSilent) {
    World w;
    w.device.SetMissing("nope");
    AudioSource& s = w.Source("nope");
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
    AudioSource& empty = w.Source("");
    empty.Play();
    empty.PlayOneShot(engine::AudioClip());
    EXPECT_EQ(w.Sounds(), std::vector<std::string>{"nope"});

    // An engine without an audio device among its services. Play, PlayOneShot and Stop make no
    // voice, yet both requests are traced, in order.
    engine::Engine bare;
    auto& lone = bare.CreateObject("o").AddComponent<AudioSource>();
    lone.clip = "song_main";
    lone.Play();
    lone.PlayOneShot(engine::AudioClip("hit_1"));
    lone.Stop();
    EXPECT_FALSE(lone.IsPlaying());
    EXPECT_EQ(bare.log.TraceOf("sound"), (std::vector<std::string>{"song_main", "hit_1"}));
}

TEST(AudioSource, SceneFileSetsItsFieldsAndOperationsByName) {
    World w;
    // Registered before the build, which finds the component types by the names in the scene.
    engine::RegisterAudioTypes(w.engine.types);
    auto doc = engine::Json::parse(R"({"objects":[{"name":"controller","components":[
        {"type":"AudioSource","clip":"song_main","loop":true,"volume":0.25},
        {"type":"AudioSource","clip":null},
        {"type":"AudioSource","clip":"loop_shimmer","loop":true,"playOnAwake":true}]}]})");
    w.engine.BuildFromJson(doc, "audio_test.json", nullptr);
    auto* obj = w.engine.Find("/controller");
    ASSERT_NE(obj, nullptr);
    std::vector<AudioSource*> sources;
    for (auto& c : obj->Components())
        if (auto* s = dynamic_cast<AudioSource*>(c.get())) sources.push_back(s);
    // An assertion, because the lines below index all three.
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0]->clip.name, "song_main");
    EXPECT_TRUE(sources[0]->loop);
    EXPECT_FLOAT_EQ(sources[0]->volume, 0.25f);
    EXPECT_TRUE(sources[1]->clip.Empty());
    EXPECT_EQ(w.device.PlayingCount("loop_shimmer"), 1) << "playOnAwake";
    // By name the operation takes the clip as a string. The source's own clip is null, which does
    // not matter to a one-shot.
    EXPECT_TRUE(sources[1]->Call("PlayOneShot", std::string("hit_2")));
    EXPECT_EQ(w.device.PlayingCount("hit_2"), 1);
}

}  // namespace

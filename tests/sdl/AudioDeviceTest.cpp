// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "tests/sdl/SdlTestEnv.h"

using namespace engine;

namespace {

// A mono 16-bit PCM WAV of `seconds` of a tone.
std::vector<std::uint8_t> Wav(float seconds) {
    // Two bytes a sample make 44100 bytes a second, so 2 s is 88200 bytes of sound after a 44-byte
    // header.
    const int rate = 22050;
    const int samples = static_cast<int>(rate * seconds);
    std::vector<std::uint8_t> out;
    // WAV numbers are stored lowest byte first, whatever the byte order of the machine, so they
    // are shifted out one byte at a time.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(v & 0xff);
        out.push_back(v >> 8);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out the tag and the size field themselves: 36 more header bytes plus
    // the samples, 88236 for 2 s in a file of 88244.
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    // The format block is 16 bytes: format 1 for plain PCM, one channel, sample rate, bytes a
    // second, bytes a sample and bits a sample. The derived values must agree with the rate and
    // width used for the data.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(samples * 2);
    // The step of 0.1 radians gives a tone of about 350 Hz. Each value goes through a signed
    // 16-bit type first, since converting a negative double straight to unsigned is undefined.
    for (int i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
    return out;
}

// Holds the clips and the engine; each test builds its own device on them. The clips last for
// seconds, so a voice that is not playing right after Play was stopped or never started, and did
// not just run out.
class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override {
        UseHeadlessSdl();
        engine.resources.AddMemory("beep", Wav(2.f));  // 88 KB: decoded whole
        engine.resources.AddMemory("song", Wav(6.f));  // 265 KB: streamed
        // 64 equal bytes have no RIFF tag, so the clip is found but cannot be decoded.
        engine.resources.AddMemory("broken", std::vector<std::uint8_t>(64, 7));
    }
    Engine engine;
};

TEST_F(SdlAudioTest, OneShotsOverlapLoopsPlayUntilStopped) {
    SdlAudioDevice device(engine.resources, engine.log);
    ASSERT_FALSE(device.Silent()) << "the dummy driver is an audio device";
    const VoiceId a = device.Play("beep", false, 1.f);
    const VoiceId b = device.Play("beep", false, 0.5f);
    const VoiceId loop = device.Play("beep", true, 1.f);
    ASSERT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(device.IsPlaying(a)) << "the second one-shot did not cut the first";
    EXPECT_TRUE(device.IsPlaying(b));
    EXPECT_TRUE(device.IsPlaying(loop));
    device.Stop(a);
    EXPECT_FALSE(device.IsPlaying(a));
    EXPECT_TRUE(device.IsPlaying(b));
    device.Stop(loop);
    EXPECT_FALSE(device.IsPlaying(loop));
    device.Stop(12345);  // unknown: ignored
    device.SetVolume(12345, 0.f);
}

// With three channels the loop takes one and the first two shots fill the rest. The third shot has
// to evict something: the loop is the oldest voice but is spared, so the first shot goes.
TEST_F(SdlAudioTest, ManyOneShotsTakeTheOldestChannelButNeverALoop) {
    SdlAudioDevice device(engine.resources, engine.log, 3);
    const VoiceId music = device.Play("beep", true, 1.f);
    const VoiceId first = device.Play("beep", false, 1.f);
    const VoiceId second = device.Play("beep", false, 1.f);
    const VoiceId third = device.Play("beep", false, 1.f);
    ASSERT_NE(third, 0u);
    EXPECT_TRUE(device.IsPlaying(music));
    EXPECT_FALSE(device.IsPlaying(first));
    EXPECT_TRUE(device.IsPlaying(second));
    EXPECT_TRUE(device.IsPlaying(third));
}

TEST_F(SdlAudioTest, LongClipsStreamOneAtATimeAndASecondOnePlaysFromMemory) {
    SdlAudioDevice device(engine.resources, engine.log);
    const VoiceId music = device.Play("song", true, 0.8f);
    ASSERT_NE(music, 0u);
    EXPECT_TRUE(device.IsPlaying(music));
    // The stream is taken by the loop, so this second voice of the same clip must come from memory
    // and leave the loop running.
    const VoiceId again = device.Play("song", false, 1.f);
    ASSERT_NE(again, 0u);
    EXPECT_TRUE(device.IsPlaying(music));
    EXPECT_TRUE(device.IsPlaying(again));
    device.SetVolume(music, 0.f);
    device.Stop(music);
    EXPECT_FALSE(device.IsPlaying(music));
    EXPECT_TRUE(device.IsPlaying(again));
    const VoiceId restarted = device.Play("song", true, 1.f);
    EXPECT_TRUE(device.IsPlaying(restarted)) << "the stream is free again";
    EXPECT_EQ(engine.log.Count(LogLevel::Error), 0u);
}

TEST_F(SdlAudioTest, MissingOrBrokenClipsAreOneLoggedErrorEach) {
    SdlAudioDevice device(engine.resources, engine.log);
    EXPECT_EQ(device.Play("nope", false, 1.f), 0u);
    EXPECT_EQ(device.Play("nope", false, 1.f), 0u);
    EXPECT_EQ(device.Play("broken", false, 1.f), 0u);
    // Three failed calls give two errors, because the repeated "nope" is logged just once.
    EXPECT_EQ(engine.log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(engine.log.Contains("\"nope\""));
    EXPECT_TRUE(engine.log.Contains("\"broken\""));
}

// The browser's page fetches the sounds after the first screens: a clip on its way is silent
// for a one-shot, a loop waits for it and starts when it comes, and one given up is missing.
TEST_F(SdlAudioTest, ClipsOnTheirWayAreSilentUntilTheyComeAndLoopsStartThen) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto root =
        std::filesystem::temp_directory_path() / ("spot_late_sounds_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "sounds");
    engine.resources.SetRoot(root);
    // The clips are announced with their paths before any file exists, which is what makes them
    // late and not missing.
    engine.resources.Expect("late_song", root / "sounds" / "late_song.wav");
    engine.resources.Expect("late_shot", root / "sounds" / "late_shot.wav");
    engine.resources.Expect("given_up", root / "sounds" / "given_up.wav");
    SdlAudioDevice device(engine.resources, engine.log);

    EXPECT_EQ(device.Play("late_shot", false, 1.f), 0u) << "a one-shot on its way is silent";
    const VoiceId song = device.Play("late_song", true, 0.5f);
    const VoiceId stopped = device.Play("late_song", true, 1.f);
    const VoiceId lost = device.Play("given_up", true, 1.f);
    ASSERT_NE(song, 0u);
    EXPECT_TRUE(device.IsPlaying(song)) << "a loop asked for counts as playing while it waits";
    device.Stop(stopped);
    // Nothing has come yet, so this call must leave the waiting loop waiting and log no error.
    device.StartArrived();
    EXPECT_TRUE(device.IsPlaying(song));
    EXPECT_EQ(engine.log.Count(LogLevel::Error), 0u) << "nothing is missing yet";

    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before StartArrived looks for them.
    for (const char* name : {"late_song", "late_shot"}) {
        const auto wav = Wav(2.f);
        std::ofstream(root / "sounds" / (std::string(name) + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()),
                   static_cast<std::streamsize>(wav.size()));
    }
    // Giving up turns a late clip into a missing one: the next StartArrived ends the loop waiting
    // for it and logs the single error counted below.
    engine.resources.Forget("given_up");
    device.StartArrived();
    EXPECT_TRUE(device.IsPlaying(song)) << "the waiting loop plays under its own voice";
    EXPECT_FALSE(device.IsPlaying(stopped)) << "a loop stopped while it waited stays stopped";
    EXPECT_FALSE(device.IsPlaying(lost));
    // The earlier one-shot is not made up for when its clip comes; it takes a new Play, which now
    // gets a voice.
    EXPECT_NE(device.Play("late_shot", false, 1.f), 0u);
    EXPECT_EQ(engine.log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(engine.log.Contains("\"given_up\""));
    device.Stop(song);
    EXPECT_FALSE(device.IsPlaying(song));
    std::filesystem::remove_all(root);
}

TEST_F(SdlAudioTest, WithoutAnAudioDeviceTheGameIsSilentAndGoesOn) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may replace the storage getenv pointed to. The pointer itself is still
    // needed later to tell an unset variable from an empty one.
    const std::string keep = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
    {
        SdlAudioDevice device(engine.resources, engine.log);
        EXPECT_TRUE(device.Silent());
        EXPECT_TRUE(engine.log.Contains("silent"));
        // Load still tells a known clip from an unknown one when there is no device to play it.
        EXPECT_TRUE(device.Load("beep"));
        EXPECT_FALSE(device.Load("nope"));
        const VoiceId loop = device.Play("beep", true, 1.f);
        const VoiceId shot = device.Play("beep", false, 1.f);
        EXPECT_TRUE(device.IsPlaying(loop)) << "a loop plays until stopped, even silently";
        EXPECT_FALSE(device.IsPlaying(shot));
        device.Stop(loop);
        EXPECT_FALSE(device.IsPlaying(loop));

        engine.services.Provide<AudioDevice>(&device);
        auto& source = engine.CreateObject("audio").AddComponent<AudioSource>();
        source.clip = "beep";
        source.loop = true;
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        // The sound is traced even though nothing can be heard. The list has one entry, so the
        // direct Play calls on the device above left no trace.
        EXPECT_EQ(engine.log.TraceOf("sound"), std::vector<std::string>{"beep"});
        source.Stop();
        // The engine holds a plain pointer to a device that ends with this block, while the engine
        // lives on, so the service is removed first.
        engine.services.Remove<AudioDevice>();
    }
    // The environment belongs to the whole process, so later tests would also lose their audio
    // driver if the old value were not put back.
    if (saved)
        setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

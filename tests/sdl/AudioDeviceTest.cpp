/*
 * Checks the SDL audio device through the voice ids it hands out, asking which voices still play
 * after others start or stop and what reaches the log. The fixture switches SDL to headless mode
 * and registers clips built in memory, so no sound files are needed. Every test then constructs
 * its own device over the fixture's resources and log; being a local, the device is gone before
 * the engine it refers to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "tests/sdl/SdlTestEnv.h"

using namespace engine;

namespace {

// A mono 16-bit PCM WAV of `seconds` of a tone.
std::vector<std::uint8_t> Wav(float seconds) {
    // With 16-bit mono samples the data takes 2 * 22050 bytes a second: two seconds give 44100
    // samples and 88200 bytes, behind a 44-byte header.
    const int rate = 22050;
    const int samples = static_cast<int>(rate * seconds);
    std::vector<std::uint8_t> out;
    // WAV fields are little-endian, so the low byte goes first whatever the host's byte order.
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
    // The RIFF size leaves out its own tag and size field, 8 bytes, so it is the remaining 36
    // header bytes plus the data.
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(samples * 2);
    // The cast to signed comes first because the sine goes negative; converting that to unsigned
    // keeps the bit pattern the file needs.
    for (int i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
    return out;
}

class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override {
        UseHeadlessSdl();
        engine.resources.AddMemory("beep", Wav(2.f));  // 88 KB: decoded whole
        engine.resources.AddMemory("song", Wav(6.f));  // 265 KB: streamed
        // Sixty-four bytes of 7 hold no RIFF tag, so the resource is found but cannot be decoded,
        // unlike a name that was never added.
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
    // No voice was given this id, and both calls must simply return.
    device.Stop(12345);  // unknown: ignored
    device.SetVolume(12345, 0.f);
}

TEST_F(SdlAudioTest, ManyOneShotsTakeTheOldestChannelButNeverALoop) {
    // Three channels are filled by the loop and two one-shots, so the third one-shot has to
    // displace a voice. The loop is older than both, yet it is `first` that must go.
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
    // The looping voice still holds the stream here, so this second voice of the same clip must
    // start without disturbing it. The checks see that both play and that nothing was logged as an
    // error, not which route served them.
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
    // Three failed plays make two errors, because the repeated "nope" is not logged again.
    EXPECT_EQ(engine.log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(engine.log.Contains("\"nope\""));
    EXPECT_TRUE(engine.log.Contains("\"broken\""));
}

TEST_F(SdlAudioTest, WithoutAnAudioDeviceTheGameIsSilentAndGoesOn) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // The value is copied since setenv may invalidate the pointer from getenv. Afterwards `saved`
    // serves just to tell a variable that was unset from one that was set but empty.
    const std::string keep = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
    {
        // The driver name must already be in the environment when the device is constructed, and
        // the inner scope destroys the device before the variable is restored.
        SdlAudioDevice device(engine.resources, engine.log);
        EXPECT_TRUE(device.Silent());
        EXPECT_TRUE(engine.log.Contains("silent"));
        EXPECT_TRUE(device.Load("beep"));
        EXPECT_FALSE(device.Load("nope"));
        const VoiceId loop = device.Play("beep", true, 1.f);
        const VoiceId shot = device.Play("beep", false, 1.f);
        EXPECT_TRUE(device.IsPlaying(loop)) << "a loop plays until stopped, even silently";
        EXPECT_FALSE(device.IsPlaying(shot));
        device.Stop(loop);
        EXPECT_FALSE(device.IsPlaying(loop));

        // The service is a pointer to a local, so it has to be removed before this scope ends.
        engine.services.Provide<AudioDevice>(&device);
        auto& source = engine.CreateObject("audio").AddComponent<AudioSource>();
        source.clip = "beep";
        source.loop = true;
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        // One entry is expected although "beep" was also played twice on the device directly: the
        // trace comes from the source's play.
        EXPECT_EQ(engine.log.TraceOf("sound"), std::vector<std::string>{"beep"});
        source.Stop();
        engine.services.Remove<AudioDevice>();
    }
    if (saved)
        setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

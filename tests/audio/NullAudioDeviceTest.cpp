// SPDX-License-Identifier: GPL-3.0-or-later
// The silent device of headless runs, checking its clips as a real device would decode them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Checks when the silent device gives out a voice and when it refuses one. Sound files are put
// into memory from literal text, the device is told to look its clips up there, and each clip is
// then loaded and played. A refused clip gives voice 0 and one error in the log, however often it
// is asked for. Without resources to check, the device accepts a name unless it was marked
// missing.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(NullAudioDevice, AMissingOrDamagedClipStaysSilentAndIsSaidOnceNamingIt) {
    Log log;
    Resources resources(log);
    // The length is given because the header contains zero bytes, at the first of which a plain
    // literal would end.
    resources.AddMemory("sfx_wav", Bytes(std::string("RIFF\x24\0\0\0WAVEfmt ", 16)));
    resources.AddMemory("music_ogg", Bytes("OggS\0\x02"));
    resources.AddMemory("sfx_damaged", Bytes("<html>not a sound</html>"));
    resources.AddMemory("sfx_short", Bytes("RIF"));
    NullAudioDevice device;
    device.CheckClipsIn(resources, log);

    EXPECT_NE(device.Play("sfx_wav", false, 1.f), 0u);
    EXPECT_NE(device.Play("music_ogg", true, 1.f), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    for (const char* clip : {"sfx_gone", "sfx_damaged", "sfx_short"}) {
        SCOPED_TRACE(clip);
        // Cleared for each clip, so the count of one below covers a Load and two Plays of this
        // clip alone.
        log.Clear();
        EXPECT_FALSE(device.Load(clip));
        EXPECT_EQ(device.Play(clip, false, 1.f), 0u) << "silence: no voice";
        EXPECT_EQ(device.Play(clip, true, 1.f), 0u);
        EXPECT_EQ(device.PlayingCount(clip), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "said once";
        EXPECT_TRUE(log.Contains(std::string("\"") + clip + "\""));
        EXPECT_TRUE(log.Contains("it stays silent"));
    }
    // The log was last cleared for sfx_short, so this message is about the three-byte file, too
    // short to hold a whole signature.
    EXPECT_TRUE(log.Contains("is not a WAV or Ogg file"));
}

TEST(NullAudioDevice, WithoutResourcesEveryNamedClipPlays) {
    NullAudioDevice device;
    EXPECT_NE(device.Play("anything", false, 1.f), 0u);
    device.SetMissing("anything");
    EXPECT_EQ(device.Play("anything", false, 1.f), 0u);
}

}  // namespace
}  // namespace engine

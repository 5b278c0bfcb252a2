// The headless backend's devices over a long run.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/HeadlessBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace spotfive {
namespace {

// A soak found the null device keeping every one-shot playing and every sound in its history:
// each frame walked a list that only grew, and memory with it.
TEST(HeadlessBackend, SoundsOfAFrameEndWithItAndLoopsPlayOn) {
    engine::Engine world;
    world.resources.SetRoot(std::filesystem::path(SPOT_SOURCE_DIR) / "assets");
    HeadlessBackend backend(world, 720, 1280);
    auto* device =
        dynamic_cast<engine::NullAudioDevice*>(world.services.Get<engine::AudioDevice>());
    ASSERT_NE(device, nullptr);
    auto& source = world.CreateObject("sound").AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip("music_main");
    source.loop = true;
    source.Play();
    for (int frame = 0; frame < 1000; ++frame) {
        source.PlayOneShot(engine::AudioClip("sfx_button"));
        source.PlayOneShot(engine::AudioClip("sfx_hit_1"));
        ASSERT_TRUE(backend.Frame(world));
    }
    EXPECT_EQ(device->Voices().size(), 1u) << "only the loop is still playing";
    EXPECT_EQ(device->PlayingCount("music_main"), 1);
    EXPECT_TRUE(device->History().empty());
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace spotfive

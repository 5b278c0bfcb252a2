// The headless backend's devices over a long run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameApp.h"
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

namespace spotfive {
namespace {

// A start-up scene that loads "main" in the background, and a main scene big enough that its
// build takes many slices of the engine's real-time budget on any machine.
std::filesystem::path BigSceneAssets(int objects) {
    const auto dir = std::filesystem::path(SPOT_BINARY_DIR) / "tests/scripts/work/big_scene";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes/startup.json")
        << R"({"objects": [{"name": "startup", "components": [{"type": "LoadAsync"}]}]})";
    std::ofstream main(dir / "scenes/main.json");
    main << R"({"objects": [{"name": "big", "children": [)";
    for (int i = 0; i < objects; ++i)
        main << (i ? "," : "") << R"({"name": "filler_)" << i
             << R"(", "rect": {"pos": [1, 2], "size": [3, 4]}})";
    main << "]}]}";
    return dir;
}

// A soak found the same seed playing differently now and then: under a virtual clock the
// main scene was still built in slices of real time, so a busy machine took more frames.
TEST(HeadlessRun, ASceneLoadsInTheSameFramesHoweverLongItsBuildTakes) {
    Options o;
    o.headless = true;
    o.assets = BigSceneAssets(40000);
    o.dataDir = std::filesystem::path(SPOT_BINARY_DIR) / "tests/scripts/work/big_scene_data";
    o.seconds = 3.f / 60.f;
    GameApp app(o);
    ASSERT_EQ(app.Run(), CommandLine::kExitOk);
    EXPECT_EQ(app.World().time.frameCount, 3u);
    EXPECT_NE(app.World().FindByName("filler_39999"), nullptr)
        << "three frames are enough for a scene of any size";
}

}  // namespace
}  // namespace spotfive

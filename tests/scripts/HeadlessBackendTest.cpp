// SPDX-License-Identifier: GPL-3.0-or-later
// The headless backend's devices over a long run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/HeadlessBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "qa/ScriptProbe.h"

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

namespace spotfive {
namespace {

// The bundled game, headless, played by a script: presents counted frame by frame, with the
// screen state the game shows.
struct CountedRun {
    struct Frame {
        std::string state;
        bool presented = false;
    };
    std::vector<Frame> frames;

    explicit CountedRun(const std::string& script) {
        const auto work = std::filesystem::path(SPOT_BINARY_DIR) / "tests/scripts/work/presents";
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work);
        std::ofstream(work / "run.qa") << script;
        Options o;
        o.headless = true;
        o.assets = std::filesystem::path(SPOT_SOURCE_DIR) / "assets";
        o.dataDir = work / "data";
        o.script = work / "run.qa";
        HeadlessBackend* backend = nullptr;
        GameApp app(o, [&backend](engine::Engine& world, const Options&, bool) {
            auto made = std::make_unique<HeadlessBackend>(world, 720, 1280);
            backend = made.get();
            return std::unique_ptr<Backend>(std::move(made));
        });
        EXPECT_TRUE(app.Begin());
        std::uint64_t presents = 0;
        while (app.Step()) {
            auto* probe = app.World().services.Get<ScriptProbe>();
            const auto state = probe ? probe->ScreenState(app.World()) : std::nullopt;
            frames.push_back({state.value_or(""), backend->Presents() > presents});
            presents = backend->Presents();
        }
        EXPECT_EQ(app.Finish(), CommandLine::kExitOk);
    }
    // Presents in the last `count` frames of `state` (-1: the state never came).
    int Presented(const std::string& state, int count) const {
        int last = -1;
        for (int i = 0; i < static_cast<int>(frames.size()); ++i)
            if (frames[i].state == state) last = i;
        if (last < 0) return -1;
        int n = 0;
        for (int i = std::max(0, last - count + 1); i <= last; ++i) n += frames[i].presented;
        return n;
    }
};

TEST(HeadlessRun, AStillScreenPresentsNoFrameWhileAMovingOneDoes) {
    const CountedRun run(
        "wait 5\n"  // the main menu, its mascot swaying
        "tap button:SetStateSettings\n"
        "wait 2.5\n"  // settings, once faded in: nothing moves
        "key escape\n"
        "wait 0.2\n");
    EXPECT_EQ(run.Presented("Settings", 60), 0) << "a second of a still screen";
    const int swaying = run.Presented("Main", 60);
    EXPECT_GT(swaying, 0) << "the mascot sways";
    EXPECT_LT(swaying, 30) << "at the rate its slow sway needs, not at every frame";
}

}  // namespace
}  // namespace spotfive

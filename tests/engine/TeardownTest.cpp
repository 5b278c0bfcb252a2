// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a world: its components go, with their hooks, while the devices they use exist.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "tests/engine/Probe.h"

using engine::Engine;
using testing_probe::Probe;

namespace {

// A device that notes every call, and whether it came after the device was taken away.
class WatchedDevice : public engine::NullAudioDevice {
public:
    bool gone = false;
    int callsAfterGone = 0;
    int stops = 0;
    void Stop(engine::VoiceId voice) override {
        if (gone) ++callsAfterGone;
        ++stops;
        NullAudioDevice::Stop(voice);
    }
};

TEST(Teardown, ShutdownRunsEveryOnDestroyWhileTheDevicesExist) {
    std::vector<std::string> journal;
    WatchedDevice device;
    {
        Engine world;
        world.services.Provide<engine::AudioDevice>(&device);
        auto& music = world.CreateObject("music").AddComponent<engine::AudioSource>();
        music.clip = engine::AudioClip("song_main");
        music.loop = true;
        music.Play();
        engine::SceneObject& kept = world.CreateObject("kept");
        kept.persistent = true;
        auto& probe = kept.AddChild("child").AddComponent<Probe>();
        probe.journal = &journal;
        probe.label = "kept";
        ASSERT_TRUE(music.IsPlaying());

        world.Shutdown();
        EXPECT_TRUE(world.Roots().empty());
        EXPECT_EQ(device.PlayingCount("song_main"), 0) << "the source stopped its voice";
        EXPECT_EQ(journal, (std::vector<std::string>{"kept.OnDisable", "kept.OnDestroy"}));
        world.services.Remove<engine::AudioDevice>();
        device.gone = true;
        world.Step(1.f / 60.f);  // nothing is left to reach the device
    }
    EXPECT_EQ(device.callsAfterGone, 0);
    EXPECT_GE(device.stops, 1);
}

class Switcher : public engine::Component {
    SPOT_COMPONENT(Switcher)
protected:
    void OnDestroy() override { GetEngine().RequestSceneLoad("next"); }
};
void Switcher::Describe(engine::TypeInfo<Switcher>&) {}

// A scene switch asked for by an OnDestroy at the end is not loaded.
TEST(Teardown, ASceneSwitchAskedForDuringShutdownIsDropped) {
    Engine world;
    world.resources.AddMemoryText("next", R"({"objects":[{"name":"Next"}]})");
    world.CreateObject("a").AddComponent<Switcher>();
    world.Shutdown();
    EXPECT_TRUE(world.Roots().empty());
}

}  // namespace

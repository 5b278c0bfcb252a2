// One run of the whole application, headless: how it starts and how it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/GameApp.h"
#include "engine/audio/AudioDevice.h"
#include "engine/ui/DrawList.h"

namespace spotfive {
namespace {

const std::filesystem::path kFixture =
    std::filesystem::path(SPOT_SOURCE_DIR) / "tests/scripts/fixtures/assets";

std::filesystem::path FreshDir(const std::string& name) {
    const auto dir = std::filesystem::path(SPOT_BINARY_DIR) / "tests/scripts/work/gameapp" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

Options Headless(const std::string& name, std::filesystem::path assets = kFixture) {
    Options o;
    o.headless = true;
    o.assets = std::move(assets);
    o.dataDir = FreshDir(name) / "data";
    o.seconds = 0.1f;
    return o;
}

// Notes, when it is destroyed, which devices the world still offers it.
class DeviceWatcher : public engine::Component {
    SPOT_COMPONENT(DeviceWatcher)
public:
    struct Seen {
        bool destroyed = false;
        bool audio = false;
        bool renderer = false;
    };
    Seen* seen = nullptr;

protected:
    void OnDestroy() override {
        seen->destroyed = true;
        seen->audio = GetEngine().services.Get<engine::AudioDevice>() != nullptr;
        seen->renderer = GetEngine().services.Get<engine::Renderer>() != nullptr;
        // A component that stops its voices when destroyed: the device must still be there.
        if (auto* audio = GetEngine().services.Get<engine::AudioDevice>()) audio->Stop(1);
    }
};
void DeviceWatcher::Describe(engine::TypeInfo<DeviceWatcher>&) {}

TEST(GameApp, TheWorldEndsBeforeTheDevicesItUses) {
    DeviceWatcher::Seen seen, persistentSeen;
    {
        auto app = std::make_unique<GameApp>(Headless("teardown"));
        ASSERT_EQ(app->Run(), CommandLine::kExitOk);
        engine::Engine& world = app->World();
        world.CreateObject("watcher").AddComponent<DeviceWatcher>().seen = &seen;
        engine::SceneObject& keep = world.CreateObject("kept");
        keep.persistent = true;
        keep.AddComponent<DeviceWatcher>().seen = &persistentSeen;
        app.reset();
    }
    for (const auto* s : {&seen, &persistentSeen}) {
        EXPECT_TRUE(s->destroyed) << "OnDestroy runs when the application ends";
        EXPECT_TRUE(s->audio);
        EXPECT_TRUE(s->renderer);
    }
}

}  // namespace
}  // namespace spotfive

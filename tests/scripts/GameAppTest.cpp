// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the whole application, headless: how it starts and how it ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/GameApp.h"
#include "app/SceneErrorView.h"
#include "engine/audio/AudioDevice.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Text.h"

namespace spotfive {
namespace {

// Runs the whole application headless and checks its exit codes, its log and the world it leaves
// behind. Each test takes its options from Headless, which gives a short run on an emptied work
// folder, and changes what it needs before building a GameApp. Run does everything in one call,
// while Begin, Step and Finish do it in parts. The world stays readable after either, until the
// GameApp is destroyed. Scenes come from the fixture folder, the bundled assets or files written
// by the test.
const std::filesystem::path kFixture =
    std::filesystem::path(SPOT_SOURCE_DIR) / "tests/scripts/fixtures/assets";

// Empties the folder on every call, so nothing from an earlier run can be read back. A second call
// with the same name deletes what was written after the first.
std::filesystem::path FreshDir(const std::string& name) {
    const auto dir = std::filesystem::path(SPOT_BINARY_DIR) / "tests/scripts/work/gameapp" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Only the parent of dataDir exists when this returns; the data folder itself is not created here.
// The limit of 0.1 seconds suits tests that only need a run to start and end; the others replace
// or reset it.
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
    // Must be set right after AddComponent, and must point to something that outlives the
    // application: OnDestroy writes through it without a null check.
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
    // Declared outside the inner block because the watchers write here while the application is
    // being destroyed.
    DeviceWatcher::Seen seen, persistentSeen;
    {
        auto app = std::make_unique<GameApp>(Headless("teardown"));
        // Run comes first, so the watchers join a world whose run is already over. Only the
        // destruction of the application is then left to destroy them.
        ASSERT_EQ(app->Run(), CommandLine::kExitOk);
        engine::Engine& world = app->World();
        world.CreateObject("watcher").AddComponent<DeviceWatcher>().seen = &seen;
        engine::SceneObject& keep = world.CreateObject("kept");
        // A persistent object is watched beside a plain one, so both kinds must be destroyed while
        // the devices are still there.
        keep.persistent = true;
        keep.AddComponent<DeviceWatcher>().seen = &persistentSeen;
        // From here on world and keep refer to destroyed objects; only the two Seen records may be
        // read.
        app.reset();
    }
    for (const auto* s : {&seen, &persistentSeen}) {
        EXPECT_TRUE(s->destroyed) << "OnDestroy runs when the application ends";
        EXPECT_TRUE(s->audio);
        EXPECT_TRUE(s->renderer);
    }
}

// The stream is a temporary, closed at the end of its statement, so the file is complete when a
// GameApp reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Counts entries, not occurrences: an entry that holds the part twice adds 1.
std::size_t Count(const engine::Log& log, const std::string& part) {
    std::size_t n = 0;
    for (const auto& e : log.Entries()) n += e.text.find(part) != std::string::npos;
    return n;
}

// A host that owns the frame loop (the browser) runs the game in parts: Begin, one Step per
// frame, Finish; after a script it may play on with the device's input.
TEST(GameApp, InPartsAScriptEndsItsStepsAndTheWorldThenPlaysOn) {
    Options o = Headless("parts");
    // Drops the 0.1 second limit from Headless, so that the script decides when the run ends.
    o.seconds.reset();
    // Empties the same folder that Headless made a moment ago. That is harmless only because
    // nothing has been written there yet.
    o.script = FreshDir("parts") / "short.qa";
    Write(*o.script, "wait 0.5\n");
    GameApp app(o);
    ASSERT_TRUE(app.Begin());
    int frames = 0;
    while (app.Step()) ++frames;
    EXPECT_FALSE(app.Step()) << "a run that is over stays over";
    EXPECT_EQ(app.Finish(), CommandLine::kExitOk);
    // The script waits 0.5 seconds, which is 30 frames at 60 a second; the upper bound leaves ten
    // more for starting and ending the script.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 40);

    engine::Engine& world = app.World();
    // Called after Finish: Step, which had gone on returning false, returns true again and moves
    // the same world's clock on.
    app.PlayOn();
    const double before = world.time.time;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(app.Step());
    EXPECT_GT(world.time.time, before);
    EXPECT_EQ(world.inputSource, nullptr) << "headless, the device has no input of its own";
}

TEST(GameApp, AScreenshotTargetThatIsNoRegularFileFailsTheRunBeforeItStarts) {
    const auto dir = FreshDir("shot_targets");
    ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "folder.png");
    // A device of its own: never the machine's, which a run that replaces its target takes away.
    std::vector<std::filesystem::path> targets = {dir / "fifo.png", dir / "folder.png"};
    // Making a device node needs privileges that a normal user lacks. Where it fails, the device
    // case is left out and the other two still run.
    if (mknod((dir / "device.png").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        targets.push_back(dir / "device.png");
    for (const std::filesystem::path& target : targets) {
        SCOPED_TRACE(target.string());
        Options o = Headless("shot_target");
        o.screenshot = target;
        // Capturing starts before the GameApp is built, so a message from its constructor would be
        // caught as well as one from Run.
        testing::internal::CaptureStderr();
        GameApp app(o);
        EXPECT_EQ(app.Run(), CommandLine::kExitFailure);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(
            err.find("--screenshot: " + target.string() + " exists and is not a regular file"),
            std::string::npos)
            << err;
        // The refused run must also leave the target as it was, not put a picture in its place.
        EXPECT_FALSE(std::filesystem::is_regular_file(target));
    }
}

TEST(GameApp, ABackendThatCannotOpenFailsTheRunBeforeAnyFrame) {
    bool asked = false;
    // The factory hands back a null backend. The flag proves that Begin got as far as asking for
    // one, so the failure is not some earlier one.
    GameApp app(Headless("nobackend"), [&](engine::Engine&, const Options&, bool) {
        asked = true;
        return std::unique_ptr<Backend>();
    });
    EXPECT_FALSE(app.Begin());
    EXPECT_TRUE(asked);
    // After a failed Begin the other calls are still allowed: Step returns false at once and
    // Finish gives the failure code.
    EXPECT_FALSE(app.Step());
    EXPECT_EQ(app.Finish(), CommandLine::kExitFailure);
}

// The bundled game: the start-up scene shows the splash art while main loads, then gives way.
TEST(GameApp, TheStartUpSceneLoadsMainWithoutAProgressLine) {
    Options o = Headless("startup", SPOT_SOURCE_DIR "/assets");
    // The usual 0.1 seconds is raised to a full second, to give the start-up scene time to load
    // main and be replaced.
    o.seconds = 1.f;
    GameApp app(o);
    ASSERT_EQ(app.Run(), CommandLine::kExitOk);
    engine::Engine& world = app.World();
    EXPECT_EQ(world.SceneName(), "main");
    EXPECT_EQ(world.Find("/startup"), nullptr);
    EXPECT_NE(world.FindByName("view_splash"), nullptr);
    EXPECT_EQ(Count(world.log, "Loading progress"), 0u);
    EXPECT_EQ(world.log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(world.log.Count(engine::LogLevel::Exception), 0u);
}

// A game scene that cannot be built: the error is in the log and on the screen, and the run
// fails, with a script or without.
TEST(GameApp, AGameSceneThatFailsToLoadIsReportedAndFailsTheRun) {
    const auto dir = FreshDir("broken_main");
    const auto assets = dir / "assets";
    // The start-up scene has a canvas besides its loader, since it is the scene that stays and has
    // to show the error label.
    Write(assets / "scenes/startup.json",
          R"({"objects":[{"name":"startup","components":[{"type":"LoadAsync"}]},
              {"name":"canvas","components":[{"type":"Canvas"}]}]})");
    // The unknown component sits on a child object, so the message has to carry the full path
    // /main/broken.
    Write(assets / "scenes/main.json",
          R"({"objects":[{"name":"main","children":[{"name":"broken",
              "components":[{"type":"NoSuchComponent"}]}]}]})");
    Write(dir / "wait.qa", "wait 1\n");
    for (bool withScript : {false, true}) {
        SCOPED_TRACE(withScript ? "script" : "no script");
        Options o = Headless(withScript ? "broken_main_script" : "broken_main_plain", assets);
        // Far longer than the failure should take. With the script's wait of 1 second, it lets the
        // time check at the end tell a run stopped by the error from one that ran its course.
        o.seconds = 5.f;
        if (withScript) o.script = dir / "wait.qa";
        GameApp app(o);
        EXPECT_EQ(app.Run(), CommandLine::kExitFailure);
        engine::Engine& world = app.World();
        // The same text is expected twice: after a prefix in the log, and through
        // SceneErrorView::Message on the label.
        const std::string error =
            "main: object /main/broken: unknown component type "
            "'NoSuchComponent'";
        EXPECT_TRUE(world.log.Contains("scene 'main' could not be loaded: " + error));
        EXPECT_EQ(world.SceneName(), "startup") << "the start-up scene stays";
        engine::SceneObject* label = world.Find(SceneErrorView::kLabelPath);
        ASSERT_NE(label, nullptr) << "the error is on the screen";
        EXPECT_TRUE(label->ActiveInHierarchy());
        EXPECT_EQ(label->GetComponent<engine::Text>()->text,
                  SceneErrorView::Message("main", error));
        EXPECT_LT(world.time.time, 1.0) << "the run ended at the failure, not at its time";
    }
}

}  // namespace
}  // namespace spotfive

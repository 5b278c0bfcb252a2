// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up loader: the start-up scene gives way to main as soon as main has loaded, and
// AsynchronousLoad reports its progress once a frame until the scene it loads is active.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/LoadAsync.h"
#include "platform/null/NullClock.h"

using engine::Json;
using spotfive::LoadAsync;

namespace {

// Marks the scene it is in as woken.
class Woken : public engine::Component {
    SPOT_COMPONENT(Woken)
public:
    // Shared by all instances and all engines in the process, so World sets it back to 0. Without
    // that, counts would carry over from one test or loop pass to the next.
    static inline int count = 0;

protected:
    void Awake() override { ++count; }
};
// Nothing to describe: the component has no fields that scene text could set.
void Woken::Describe(engine::TypeInfo<Woken>&) {}

// Builds scene text with one root and the given number of children, each holding one Woken.
// SceneOf("Main", 3) gives Main with o0, o1 and o2, so a full load must leave the count at 3.
std::string SceneOf(const std::string& root, int objects) {
    // Starts as an explicit array, so that zero objects would still be written as an empty list
    // and not as null.
    Json kids = Json::array();
    for (int i = 0; i < objects; ++i)
        kids.push_back(Json{{"name", "o" + std::to_string(i)},
                            {"components", Json::array({Json{{"type", "Woken"}}})}});
    return Json{{"objects", Json::array({Json{{"name", root}, {"children", kids}}})}}.dump();
}

struct World {
    engine::Engine engine;
    engine::NullClock clock;

    World() {
        Woken::count = 0;
        // Scene text names components by type, so both types must be registered before a scene
        // that uses them is loaded.
        engine.types.Register<LoadAsync>();
        engine.types.Register<Woken>();
        engine.sceneLoadSettings.waitForWorker = true;  // a virtual clock
        engine.resources.AddMemoryText(
            "startup", R"({"objects":[{"name":"startup","components":[{"type":"LoadAsync"}]}]})");
        engine.resources.AddMemoryText("main", SceneOf("Main", 3));
        engine.resources.AddMemoryText("big", SceneOf("Big", 120));
    }
    void Tick(int n = 1) { clock.Frames(engine, n); }
    // Returns copies of all progress lines since the World was made. rfind with position 0 matches
    // only at the start of the text, so a message that merely contains the words is left out.
    std::vector<std::string> ProgressLines() const {
        std::vector<std::string> out;
        for (const auto& e : engine.log.Entries())
            if (e.text.rfind("Loading progress: ", 0) == 0) out.push_back(e.text);
        return out;
    }
    // A loader on an object that outlives the scene switches, running AsynchronousLoad.
    void StartRoutine(const std::string& scene) {
        auto& keeper = engine.CreateObject("keeper");
        // Without this the keeper would go away with the old scene, and the routine with it,
        // before it could see the load finish.
        keeper.persistent = true;
        auto& loader = keeper.AddComponent<LoadAsync>();
        loader.SetEnabled(false);  // only its routine runs, not its own load of main
        loader.StartRoutine(loader.AsynchronousLoad(scene), "AsynchronousLoad");
    }
};

TEST(LoadAsync, AtStartMainReplacesTheStartUpSceneWithoutAProgressLine) {
    World w;
    w.engine.LoadScene("startup");
    // The limit of 100 frames only stops a load that never finishes from hanging the test; the
    // check after the loop reports it.
    for (int i = 0; i < 100 && w.engine.SceneName() != "main"; ++i) w.Tick();
    EXPECT_EQ(w.engine.SceneName(), "main");
    EXPECT_EQ(w.engine.Find("/startup"), nullptr);
    ASSERT_NE(w.engine.Find("/Main"), nullptr);
    EXPECT_EQ(Woken::count, 3);
    // No lines at all shows that the start-up load does not run through the routine the next tests
    // watch.
    EXPECT_TRUE(w.ProgressLines().empty());
    EXPECT_EQ(w.engine.log.Count(engine::LogLevel::Error), 0u);
}

TEST(LoadAsync, TheRoutineLogsOneLineAFrameFromItsSecondStepAndTheLastBeforeActivationReads100) {
    // The same rules must hold whether a frame may handle many objects or just one, so the whole
    // scenario runs once per slice with a fresh World.
    for (float slice : {4.f, 0.f}) {
        SCOPED_TRACE(slice);
        World w;
        w.engine.sceneLoadSettings.sliceMilliseconds = slice;  // 0: one object a frame
        w.StartRoutine("big");
        EXPECT_TRUE(w.ProgressLines().empty()) << "the first step does nothing";
        std::vector<std::size_t> linesPerFrame;
        int activatedAt = -1;
        for (int frame = 0; frame < 400 && w.engine.RoutineCount() > 0; ++frame) {
            const std::size_t before = w.ProgressLines().size();
            w.Tick();
            // Stores how many lines this one frame added, with the frame's number as the index.
            linesPerFrame.push_back(w.ProgressLines().size() - before);
            // Remembers only the first frame after which the new scene is active. That frame still
            // logs its line, which is why the first loop below includes activatedAt and the second
            // starts one later.
            if (activatedAt < 0 && w.engine.SceneName() == "big") activatedAt = frame;
        }
        EXPECT_EQ(w.engine.RoutineCount(), 0u) << "the routine ends once the load is done";
        ASSERT_GE(activatedAt, 1);
        // One line in every frame from the routine's second step up to the activation, none
        // after it (the routine then sees the load done and ends).
        for (int f = 0; f <= activatedAt; ++f) EXPECT_EQ(linesPerFrame[f], 1u) << "frame " << f;
        for (std::size_t f = activatedAt + 1; f < linesPerFrame.size(); ++f)
            EXPECT_EQ(linesPerFrame[f], 0u) << "frame " << f;
        const auto lines = w.ProgressLines();
        EXPECT_EQ(lines.front(), "Loading progress: 0%");
        EXPECT_EQ(lines.back(), "Loading progress: 100%");
        if (slice == 0.f) {
            EXPECT_GT(lines.size(), 100u) << "a big scene takes many frames";
        }
        // The numbers never go back.
        float last = -1.f;
        for (const auto& l : lines) {
            // "Loading progress: " is 18 characters long, so the number starts at index 18. stof
            // stops at the percent sign: "45.5%" gives 45.5.
            const float v = std::stof(l.substr(18));
            EXPECT_GE(v, last) << l;
            last = v;
        }
        EXPECT_EQ(Woken::count, 120);
    }
}

TEST(LoadAsync, AFailedLoadEndsTheRoutineWithTheEnginesReport) {
    World w;
    // Valid scene text that names an unregistered type. "nowhere" below has no text at all, so the
    // two cases fail at different stages.
    w.engine.resources.AddMemoryText("broken", R"({"objects":[{"name":"A","components":[
        {"type":"NoSuchThing"}]}]})");
    for (const char* scene : {"nowhere", "broken"}) {
        SCOPED_TRACE(scene);
        w.StartRoutine(scene);
        w.Tick(20);
        EXPECT_EQ(w.engine.RoutineCount(), 0u);
        EXPECT_TRUE(
            w.engine.log.Contains("scene '" + std::string(scene) + "' could not be loaded"));
        for (const auto& l : w.ProgressLines()) EXPECT_NE(l, "Loading progress: 100%");
        // The keeper is persistent and would still be there in the next pass, where "/keeper"
        // would then match two objects.
        w.engine.Destroy(*w.engine.Find("/keeper"));
    }
    EXPECT_TRUE(w.engine.log.Contains("unknown component type 'NoSuchThing'"));
}

TEST(LoadAsync, ProgressReadsInTheShortestFloatText) {
    EXPECT_EQ(LoadAsync::ProgressLine(0.f), "Loading progress: 0%");
    EXPECT_EQ(LoadAsync::ProgressLine(100.f), "Loading progress: 100%");
    EXPECT_EQ(LoadAsync::ProgressLine(45.5f), "Loading progress: 45.5%");
    EXPECT_EQ(LoadAsync::ProgressLine(0.9f / 0.9f * 100.f), "Loading progress: 100%");
    // 100/3 as a float is about 33.3333321, and 33.333332 is the shortest text that reads back as
    // the same float.
    EXPECT_EQ(LoadAsync::ProgressLine(100.f / 3.f), "Loading progress: 33.333332%");
}

}  // namespace

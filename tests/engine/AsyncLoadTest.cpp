// SPDX-License-Identifier: GPL-3.0-or-later
// Scenes loaded in the background: the current scene plays on while the next is read, parsed
// and built in slices; the new one becomes active in one frame step.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <system_error>
#include <thread>

#include "platform/null/NullClock.h"
#include "tests/engine/Probe.h"

using engine::Engine;
using engine::Json;
using engine::SceneLoadOperation;
using engine::SceneObject;
using testing_probe::Probe;

namespace {

// Where each Stamp writes. World points it at its own journal and resets it to null at the end, so
// two Worlds must not be alive at once. While it is null, Note does nothing.
std::vector<std::string>* gJournal = nullptr;

// Notes its hooks with the frame they ran in.
class Stamp : public engine::Component {
    SPOT_COMPONENT(Stamp)
public:
    std::string label = "stamp";
    // Entries read label.hook@frame, for example "Next.Awake@7"; the tests search for that exact
    // text, so a change of format has to be made there too.
    void Note(const std::string& hook) {
        if (gJournal)
            gJournal->push_back(label + "." + hook + "@" +
                                std::to_string(GetEngine().time.frameCount));
    }

protected:
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }
};
void Stamp::Describe(engine::TypeInfo<Stamp>& t) {
    // Makes `label` settable from the scene text, which is how journal entries of different
    // objects are told apart.
    t.Field("label", &Stamp::label);
}

// A scene of `count` objects under one root, each with a Stamp and a reference to the root.
std::string BigScene(const std::string& root, int count) {
    // The Stamp goes on the root alone; the children carry a Probe whose `other` is the path of
    // the root. BigScene("Next", 3) therefore gives /Next with o0, o1 and o2 below it: count + 1
    // objects.
    Json kids = Json::array();
    for (int i = 0; i < count; ++i)
        kids.push_back(Json{{"name", "o" + std::to_string(i)},
                            {"components", Json::array({Json{{"type", "Probe"},
                                                             {"label", "p" + std::to_string(i)},
                                                             {"other", "/" + root}}})}});
    Json top{{"name", root},
             {"components", Json::array({Json{{"type", "Stamp"}, {"label", root}}})},
             {"children", kids}};
    return Json{{"objects", Json::array({top})}}.dump();
}

// A running engine with the scene "current" loaded and one frame played. Of its two roots,
// /Current goes away with a switch of scene and /Keep survives it.
struct World {
    // Declared before the engine, so it is destroyed after it.
    std::vector<std::string> journal;
    Engine engine;
    engine::NullClock clock;
    std::vector<std::pair<std::string, std::string>> failures;

    explicit World(bool threads = true) {
        gJournal = &journal;
        // Both types are registered before a scene is loaded, because the scene text refers to
        // components by type name.
        engine.types.Register<Stamp>();
        engine.types.Register<Probe>();
        engine.sceneLoadSettings.useThreads = threads;
        // Ticks of a virtual clock take almost no real time, so frames that did not wait could use
        // up the limit in Until before the worker had finished.
        engine.sceneLoadSettings.waitForWorker = true;  // a virtual clock
        // Captures `this`, so a World must stay at the address where it was built.
        engine.sceneLoadFailed = [this](const std::string& s, const std::string& e) {
            failures.emplace_back(s, e);
        };
        engine.resources.AddMemoryText("current", R"({"objects":[{"name":"Current","components":[
                {"type":"Stamp","label":"current"}]},
                {"name":"Keep","components":[{"type":"Stamp","label":"keep"}]}]})");
        engine.resources.AddMemoryText("next", BigScene("Next", 3));
        engine.LoadScene("current");
        // Set before any test starts a switch; a root without it is destroyed when the next scene
        // takes over.
        engine.Find("/Keep")->persistent = true;
        // Lets the hooks of the first frame run before the journal is cleared, so a test finds
        // only entries that it caused itself.
        Tick();
        journal.clear();
    }
    // Runs before the members are destroyed, so an OnDestroy called while the engine goes down
    // finds null and writes nothing.
    ~World() { gJournal = nullptr; }
    void Tick() { clock.Tick(engine); }
    // Steps until `op` is done (at most `limit` frames); returns the frames it took.
    int Until(const SceneLoadOperation& op, int limit = 2000) {
        // An operation that is already done gives 0. Reaching the limit is not reported here,
        // which is why callers check IsDone afterwards.
        int n = 0;
        while (!op.IsDone() && n < limit) {
            Tick();
            ++n;
        }
        return n;
    }
    bool Has(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
};

// The parameter goes to World as `threads`: true loads with a worker thread, false has the main
// thread do the work in slices. Both ways must pass the same tests.
class AsyncLoad : public ::testing::TestWithParam<bool> {};

TEST_P(AsyncLoad, WithDefaultSettingsTheNewSceneReplacesTheCurrentOneOnceLoaded) {
    World w(GetParam());
    auto op = w.engine.LoadSceneAsync("next");
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Progress(), 0.f);
    EXPECT_EQ(w.engine.Find("/Next"), nullptr) << "nothing of it is in the tree yet";
    const auto frames = w.Until(*op);
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed()) << op->Error();
    EXPECT_EQ(op->Progress(), 1.f);
    EXPECT_EQ(w.engine.SceneName(), "next");
    EXPECT_EQ(w.engine.Find("/Current"), nullptr);
    EXPECT_NE(w.engine.Find("/Keep"), nullptr) << "persistent roots stay";
    SceneObject* next = w.engine.Find("/Next");
    ASSERT_NE(next, nullptr);
    // Child(2) is o2, the last one. Its path "/Next" must have been resolved to the new root.
    EXPECT_EQ(next->Child(2)->GetComponent<Probe>()->other.Get(), next);
    // The current scene played every frame until the activation, which woke the new one.
    const std::string active = "@" + std::to_string(w.engine.time.frameCount);
    // The old scene's OnDestroy and the new scene's Awake carry the same frame number, that of the
    // last Tick in Until.
    EXPECT_TRUE(w.Has("current.OnDestroy" + active));
    EXPECT_TRUE(w.Has("Next.Awake" + active));
    int updates = 0;
    // rfind with position 0 matches only at the start of the entry, and the bool adds 0 or 1.
    for (const auto& e : w.journal) updates += e.rfind("current.Update@", 0) == 0;
    // `frames` includes the activating step, so the old scene still gets its Update in that step
    // before it is destroyed. With 4 frames there must be 4 entries.
    EXPECT_EQ(updates, frames);
    // Start does not run in the activating step but in the one after it.
    w.Tick();
    EXPECT_TRUE(w.Has("Next.Start@" + std::to_string(w.engine.time.frameCount)));
    EXPECT_EQ(w.engine.SceneLoadsInFlight(), 0u);
}

TEST_P(AsyncLoad, HeldActivationStopsAtExactlyNinetyPercentUntilAllowed) {
    World w(GetParam());
    auto op = w.engine.LoadSceneAsync("next");
    op->allowSceneActivation = false;
    float last = 0.f;
    int frames = 0;
    // The exact float comparison is intended: loading has to stop on this very constant. The frame
    // bound keeps a load that never gets there from hanging the test.
    while (op->Progress() != SceneLoadOperation::kLoadedProgress && frames < 2000) {
        w.Tick();
        ++frames;
        EXPECT_GE(op->Progress(), last) << "progress never goes back";
        EXPECT_LE(op->Progress(), 0.9f);
        last = op->Progress();
    }
    ASSERT_EQ(op->Progress(), 0.9f);
    // More frames must change nothing while activation is held: no progress, and no new root in
    // the tree.
    for (int i = 0; i < 5; ++i) w.Tick();
    EXPECT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(w.engine.Find("/Next"), nullptr);
    EXPECT_NE(w.engine.Find("/Current"), nullptr);
    EXPECT_FALSE(w.Has("Next.Awake@" + std::to_string(w.engine.time.frameCount)));

    op->allowSceneActivation = true;
    // One step is enough, since the scene was already built and only its activation was
    // outstanding.
    w.Tick();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.f);
    EXPECT_NE(w.engine.Find("/Next"), nullptr);
    // Every object of the new scene woke in that one frame step.
    int woke = 0;
    // Only the root's Stamp can write this entry, as the children carry Probes. The expected 1
    // means that the root woke once, in this frame.
    for (const auto& e : w.journal)
        woke += e == "Next.Awake@" + std::to_string(w.engine.time.frameCount);
    EXPECT_EQ(woke, 1);
}

TEST_P(AsyncLoad, ABigSceneIsBuiltOverManyFramesWhileTheCurrentOnePlays) {
    World w(GetParam());
    w.engine.resources.AddMemoryText("big", BigScene("Big", 200));
    // No time at all per frame: each step builds the least it can, one object.
    w.engine.sceneLoadSettings.sliceMilliseconds = 0.f;
    auto op = w.engine.LoadSceneAsync("big");
    const int frames = w.Until(*op);
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed()) << op->Error();
    // 200 children and their root make 201 objects, so at one per frame fewer steps cannot do.
    // Other stages may add frames, hence GE.
    EXPECT_GE(frames, 201) << "one object per frame";
    EXPECT_EQ(w.engine.Find("/Big")->ChildCount(), 200u);
    // o199 is the last child, so its reference shows that linking reached the end of the list.
    EXPECT_EQ(w.engine.Find("/Big/o199")->GetComponent<Probe>()->other.Get(),
              w.engine.Find("/Big"));
}

TEST_P(AsyncLoad, AFailedLoadIsReportedAndLeavesTheCurrentSceneAsItIs) {
    // `error` is a part of the expected message, looked up with find, not the whole of it.
    struct Case {
        const char* scene;
        const char* text;  // null: no such resource
        const char* error;
    };
    // The cases fail at successive stages: finding the text, parsing it, creating components and
    // resolving references. In "dangling" the path /Current does exist in the scene being played,
    // yet the load fails: references are looked up within the new scene.
    const Case cases[] = {
        {"missing", nullptr, "scene 'missing' not found in the assets"},
        {"broken", "{\"objects\":[", "scene 'broken' is not valid JSON"},
        {"unknown", R"({"objects":[{"name":"A","children":[{"name":"B","components":[
            {"type":"Nothing"}]}]}]})",
         "unknown: object /A/B: unknown component type 'Nothing'"},
        {"dangling", R"({"objects":[{"name":"A","components":[
            {"type":"Probe","other":"/Current"}]}]})",
         "dangling: object /A, Probe.other: nothing at '/Current'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        World w(GetParam());
        if (c.text) w.engine.resources.AddMemoryText(c.scene, c.text);
        // Counted before the load starts, so an equal count at the end shows that objects built
        // before the failure, such as /A in "unknown", were destroyed again.
        const auto live = w.engine.identities.LiveCount();
        auto op = w.engine.LoadSceneAsync(c.scene);
        w.Until(*op);
        ASSERT_TRUE(op->IsDone());
        EXPECT_TRUE(op->Failed());
        EXPECT_NE(op->Error().find(c.error), std::string::npos) << op->Error();
        // A failed load stays below the 0.9 that stands for fully loaded.
        EXPECT_LT(op->Progress(), 0.9f);
        EXPECT_TRUE(w.engine.log.Contains("scene '" + std::string(c.scene) +
                                          "' could not be loaded: " + op->Error()));
        // The callback fires exactly once per failed load, with the same text as the operation's
        // Error().
        ASSERT_EQ(w.failures.size(), 1u);
        EXPECT_EQ(w.failures[0].first, c.scene);
        EXPECT_EQ(w.failures[0].second, op->Error());
        EXPECT_EQ(w.engine.SceneName(), "current");
        EXPECT_NE(w.engine.Find("/Current"), nullptr);
        EXPECT_EQ(w.engine.identities.LiveCount(), live) << "nothing of it is left";
        // One more frame, to show that the engine can still step after the failure.
        w.Tick();
    }
}

// A routine waits for a load with co_await, from an object that survives the switch.
class Waiter : public engine::Component {
    SPOT_COMPONENT(Waiter)
public:
    // Kept as a member so that the test can step until this same operation is done.
    std::shared_ptr<SceneLoadOperation> op;
    // Stays 0 until the routine has passed its co_await.
    std::uint64_t resumedAt = 0;
    // The routine runs up to its first co_await inside this call, so `op` is already set when Go
    // returns. The test relies on that when it dereferences `op` straight away.
    void Go() { StartRoutine(Wait()); }

private:
    engine::Routine Wait() {
        op = GetEngine().LoadSceneAsync("next");
        co_await op;
        resumedAt = GetEngine().time.frameCount;
    }
};
void Waiter::Describe(engine::TypeInfo<Waiter>&) {}

TEST_P(AsyncLoad, ARoutineAwaitsTheOperation) {
    World w(GetParam());
    // Placed on the persistent root: on /Current the component would be destroyed by the very
    // switch it waits for.
    auto& waiter = w.engine.Find("/Keep")->AddComponent<Waiter>();
    waiter.Go();
    w.Until(*waiter.op);
    const auto activated = w.engine.time.frameCount;
    // Still 0 although the operation is done: the activating step itself does not resume the
    // routine.
    EXPECT_EQ(waiter.resumedAt, 0u);
    w.Tick();
    EXPECT_EQ(waiter.resumedAt, activated + 1) << "the step after the activation";
    EXPECT_EQ(w.engine.RoutineCount(), 0u);
}

TEST_P(AsyncLoad, LoadsRunInTheOrderAskedAndAWorldMayEndDuringOne) {
    World w(GetParam());
    w.engine.resources.AddMemoryText("third", BigScene("Third", 2));
    auto first = w.engine.LoadSceneAsync("next");
    auto second = w.engine.LoadSceneAsync("third");
    // The second load was asked for while the first was pending, and it must not finish or take
    // over before it.
    w.Until(*first);
    EXPECT_EQ(w.engine.SceneName(), "next");
    EXPECT_FALSE(second->IsDone());
    w.Until(*second);
    EXPECT_EQ(w.engine.SceneName(), "third");
    EXPECT_EQ(w.engine.Find("/Next"), nullptr);

    auto last = w.engine.LoadSceneAsync("next");
    // Held back so that the load cannot complete in the next Tick and is still pending at
    // Shutdown.
    last->allowSceneActivation = false;
    w.Tick();
    w.engine.Shutdown();
    // Shutdown ends a pending operation as done and failed, so a holder of the pointer does not
    // wait forever. The live count of 0 covers both the active scene and what was built of the new
    // one.
    EXPECT_TRUE(last->IsDone());
    EXPECT_TRUE(last->Failed());
    EXPECT_EQ(w.engine.identities.LiveCount(), 0u);
}

// In real time the frames do not wait for the worker: they go on until its file is parsed.
TEST(AsyncLoadInRealTime, FramesGoOnWhileTheWorkerReads) {
    World w(true);
    w.engine.sceneLoadSettings.waitForWorker = false;
    w.engine.resources.AddMemoryText("big", BigScene("Big", 2000));
    auto op = w.engine.LoadSceneAsync("big");
    // A limit in wall-clock time instead of frames, because how many frames pass here depends on
    // how fast the worker is.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!op->IsDone() && std::chrono::steady_clock::now() < deadline) {
        w.Tick();
        // Gives the worker real time to run between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed()) << op->Error();
    EXPECT_EQ(w.engine.Find("/Big")->ChildCount(), 2000u);
}

// No thread to be had (a process at its limit): the main thread reads the text in slices, the
// text it was given, not the empty one left after handing it to a thread that never came.
TEST(AsyncLoadWithoutAThread, TheMainThreadLoadsTheSceneFromItsText) {
    // Threads are requested, so the engine does try to start a worker before it falls back.
    World w(true);
    int tries = 0;
    // Throws the exception type that the std::thread constructor uses when no thread can be
    // started. `tries` is captured by reference to count the attempts.
    w.engine.sceneLoadSettings.startWorker = [&](std::function<void()>) -> std::thread {
        ++tries;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    auto op = w.engine.LoadSceneAsync("next");
    w.Until(*op);
    // One failed start is enough: the load goes on without asking again.
    EXPECT_EQ(tries, 1);
    EXPECT_FALSE(op->Failed()) << op->Error();
    ASSERT_NE(w.engine.Find("/Next"), nullptr);
    // Three children mean that the whole text was parsed.
    EXPECT_EQ(w.engine.Find("/Next")->ChildCount(), 3u);
}

// The second argument names the variants, so a test appears as Ways/AsyncLoad.<name>/Threads or
// /Slices instead of with a bare index.
INSTANTIATE_TEST_SUITE_P(Ways, AsyncLoad, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Threads" : "Slices"; });

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Destruction waits for one safe point, the end of a frame step (the one running, or outside a
// frame step the next one); scene switches wait for the end of the frame step or of the engine
// work (a scene build, a wake, a teardown) that ran the hook asking for them. These cases read
// freed memory when that rule is broken; the sanitizer build reports them.
#include <gtest/gtest.h>

#include "platform/null/NullClock.h"
#include "tests/engine/Probe.h"

using engine::Engine;
using engine::Json;
using engine::SceneObject;
using testing_probe::Probe;

namespace {

std::vector<std::string>* gJournal = nullptr;

void Note(const std::string& what) {
    if (gJournal) gJournal->push_back(what);
}

// Acts on the world from one hook, chosen by `when`: destroys an object (itself when `target`
// is empty) or switches the scene.
class Actor : public engine::Component {
    SPOT_COMPONENT(Actor)
public:
    std::string when;    // Awake, OnEnable, Update, OnDestroy, Invoke, Routine
    std::string action;  // destroy, destroyComponent, load, request
    std::string target;  // an object path for destroy; a scene name for load and request
    std::string label = "actor";

    void Act() {
        Engine& e = GetEngine();
        if (action == "destroy") {
            SceneObject* victim = target.empty() ? &Object() : e.Find(target);
            if (victim) e.Destroy(*victim);
        } else if (action == "destroyComponent") {
            e.Destroy(*this);
        } else if (action == "load") {
            e.LoadScene(target);
        } else if (action == "request") {
            e.RequestSceneLoad(target);
        }
        Note(label + " acted in " + when);
    }
    void Later() { Act(); }

protected:
    void Awake() override {
        Note(label + ".Awake");
        if (when == "Awake") Act();
    }
    void OnEnable() override {
        Note(label + ".OnEnable");
        if (when == "OnEnable") Act();
    }
    void Start() override {
        if (when == "Invoke") Invoke("Later", 0.f);
        if (when == "Routine") StartRoutine(Acting());
    }
    void Update() override {
        if (when == "Update") Act();
    }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void OnDestroy() override {
        Note(label + ".OnDestroy");
        if (when == "OnDestroy") Act();
    }

private:
    engine::Routine Acting() {
        co_await engine::NextFrame{};
        Act();
    }
};

void Actor::Describe(engine::TypeInfo<Actor>& t) {
    t.Field("when", &Actor::when)
        .Field("action", &Actor::action)
        .Field("target", &Actor::target)
        .Field("label", &Actor::label)
        .Op("Later", &Actor::Later);
}

struct World {
    std::vector<std::string> journal;
    Engine engine;
    engine::NullClock clock;

    World() {
        gJournal = &journal;
        engine.types.Register<Actor>();
        engine.types.Register<Probe>();
        engine.resources.AddMemoryText("two", R"({"objects":[{"name":"Two","components":[
            {"type":"Actor","label":"two"}]}]})");
    }
    ~World() { gJournal = nullptr; }
    void Scene(const std::string& name, const std::string& text) {
        engine.resources.AddMemoryText(name, text);
    }
    void Tick(int n = 1) { clock.Frames(engine, n); }
};

std::string ActorScene(const std::string& when, const std::string& action,
                       const std::string& target) {
    return R"({"objects":[{"name":"One","components":[{"type":"Actor","label":"one","when":")" +
           when + R"(","action":")" + action + R"(","target":")" + target +
           R"("},{"type":"Actor","label":"after"}]},
           {"name":"Other","components":[{"type":"Actor","label":"other"}]}]})";
}

// A component that switches the scene from inside a frame step outlives the step: the old
// scene goes, and the new one is built, at the end of the step.
TEST(Destruction, SceneSwitchFromAFrameWaitsForTheEndOfTheStep) {
    struct Case {
        const char* when;
        const char* action;
    };
    const Case cases[] = {{"Update", "load"},
                          {"Update", "request"},
                          {"Invoke", "load"},
                          {"Routine", "load"},
                          {"Routine", "request"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.when) + " " + c.action);
        World w;
        w.Scene("one", ActorScene(c.when, c.action, "two"));
        w.engine.LoadScene("one");
        w.journal.clear();
        for (int i = 0; i < 3 && w.engine.SceneName() == "one"; ++i) w.Tick();
        EXPECT_EQ(w.engine.SceneName(), "two");
        EXPECT_EQ(w.engine.Find("/One"), nullptr);
        EXPECT_NE(w.engine.Find("/Two"), nullptr);
        ASSERT_FALSE(w.journal.empty());
        // The hook finished before anything of its scene was torn down.
        EXPECT_EQ(w.journal.front(), std::string("one acted in ") + c.when);
        const auto at = [&](const std::string& s) {
            return std::find(w.journal.begin(), w.journal.end(), s) - w.journal.begin();
        };
        EXPECT_LT(at("one.OnDestroy"), at("two.Awake"));
        EXPECT_LT(at("other.OnDestroy"), at("two.Awake"));
        w.Tick();
        EXPECT_EQ(w.engine.Roots().size(), 1u);
    }
}

// Outside a frame step (the first scene's load, an AddComponent, a SetActive) what a hook
// destroys reads as gone at once and is torn down at the end of the next frame step.
TEST(Destruction, HooksOutsideAFrameDestroyAtTheEndOfTheNextStep) {
    struct Case {
        const char* when;
        const char* action;
        const char* target;
        std::vector<std::string> gone;  // paths gone once LoadScene returned
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"Awake", "destroy", "", {"/One"}, {"/Other"}},
        {"OnEnable", "destroy", "", {"/One"}, {"/Other"}},
        {"Awake", "destroy", "/Other", {"/Other"}, {"/One"}},
        {"OnEnable", "destroyComponent", "", {}, {"/One", "/Other"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.when) + " " + c.action + " " + c.target);
        World w;
        w.Scene("one", ActorScene(c.when, c.action, c.target));
        w.engine.LoadScene("one");
        for (const auto& p : c.gone) EXPECT_EQ(w.engine.Find(p), nullptr) << p;
        for (const auto& p : c.kept) EXPECT_NE(w.engine.Find(p), nullptr) << p;
        // The rest of the scene woke as usual.
        for (const auto& p : c.kept) {
            const std::string awake = w.engine.Find(p)->GetComponent<Actor>()->label + ".Awake";
            EXPECT_NE(std::find(w.journal.begin(), w.journal.end(), awake), w.journal.end());
        }
        const auto acted =
            std::find(w.journal.begin(), w.journal.end(), std::string("one acted in ") + c.when);
        const auto destroyed = std::find(w.journal.begin(), w.journal.end(), "one.OnDestroy");
        ASSERT_NE(acted, w.journal.end());
        EXPECT_EQ(destroyed, w.journal.end()) << "torn down while the caller goes on";
        w.Tick();
        if (!c.gone.empty() && c.gone.front() == "/One") {
            EXPECT_NE(std::find(w.journal.begin(), w.journal.end(), "one.OnDestroy"),
                      w.journal.end());
        }
        w.Tick();
    }
}

TEST(Destruction, SelfDestroyingComponentAddedFromCode) {
    World w;
    SceneObject& o = w.engine.CreateObject("o");
    auto made = std::make_unique<Actor>();
    made->when = "OnEnable";
    made->action = "destroy";
    o.Attach(std::move(made));
    EXPECT_EQ(w.engine.Find("/o"), nullptr);
    EXPECT_TRUE(o.IsDestroyed());
    EXPECT_EQ(w.journal.size(), 3u);
    w.Tick();
    EXPECT_EQ(w.journal,
              (std::vector<std::string>{"actor.Awake", "actor.OnEnable", "actor acted in OnEnable",
                                        "actor.OnDisable", "actor.OnDestroy"}));
}

// The copy made outside a frame step (as the grids are built at start) destroys itself while
// it wakes: Instantiate still returns it whole, marked, and it goes at the next step's end.
// The copy used to be freed before Instantiate returned it.
TEST(Destruction, InstantiateOutsideAFrameReturnsACopyThatDestroyedItselfWhole) {
    for (const char* when : {"Awake", "OnEnable"}) {
        SCOPED_TRACE(when);
        World w;
        SceneObject& parent = w.engine.CreateObject("Parent");
        SceneObject& shelf = w.engine.CreateObject("Shelf");
        shelf.SetActive(false);  // templates sleep there
        SceneObject& templ = shelf.AddChild("Template");
        auto made = std::make_unique<Actor>();
        made->when = when;
        made->action = "destroy";
        templ.Attach(std::move(made));
        SceneObject& copy = w.engine.Instantiate(templ, &parent);
        ASSERT_EQ(std::count(w.journal.begin(), w.journal.end(), "actor.OnDestroy"), 0);
        EXPECT_EQ(copy.Name(), "Template");
        EXPECT_TRUE(copy.IsDestroyed());
        EXPECT_EQ(copy.Parent(), &parent);
        engine::ObjectRef ref = &copy;
        w.Tick();
        EXPECT_FALSE(ref) << "gone at the step's end";
        EXPECT_EQ(parent.ChildCount(), 0u);
        EXPECT_EQ(std::count(w.journal.begin(), w.journal.end(), "actor.OnDestroy"), 1);
    }
}

// OnDestroy of a child destroys the object above it while that object's own teardown walks
// the tree.
TEST(Destruction, OnDestroyThatDestroysAnAncestorOutsideAFrame) {
    World w;
    SceneObject& top = w.engine.CreateObject("Top");
    SceneObject& middle = top.AddChild("Middle");
    SceneObject& leaf = middle.AddChild("Leaf");
    auto made = std::make_unique<Actor>();
    made->when = "OnDestroy";
    made->action = "destroy";
    made->target = "/Top";
    made->label = "leaf";
    leaf.Attach(std::move(made));
    w.engine.Destroy(middle);
    EXPECT_NE(w.engine.Find("/Top"), nullptr);
    w.Tick();
    EXPECT_EQ(w.engine.Find("/Top"), nullptr);
    EXPECT_TRUE(w.engine.Roots().empty());
}

// A scene whose components switch the scene while it is being woken: the switch waits for the
// end of the build, and a scene that keeps switching is stopped with an error.
TEST(Destruction, SceneSwitchDuringABuildWaitsForItsEnd) {
    World w;
    w.Scene("one", ActorScene("Awake", "load", "two"));
    w.engine.LoadScene("one");
    EXPECT_EQ(w.engine.SceneName(), "two");
    EXPECT_NE(w.engine.Find("/Two"), nullptr);
    EXPECT_EQ(w.engine.Find("/One"), nullptr);
    // Every component of "one" woke before its scene went.
    const auto at = [&](const std::string& s) {
        return std::find(w.journal.begin(), w.journal.end(), s) - w.journal.begin();
    };
    EXPECT_LT(at("other.Awake"), at("one.OnDestroy"));
    EXPECT_LT(at("one.OnDestroy"), at("two.Awake"));

    World loop;
    loop.Scene("again", R"({"objects":[{"name":"A","components":[
        {"type":"Actor","when":"Awake","action":"request","target":"again"}]}]})");
    loop.engine.LoadScene("again");
    EXPECT_TRUE(loop.engine.log.Contains("kept switching")) << "no endless switching";
    loop.Tick();
    EXPECT_LE(loop.engine.Roots().size(), 1u);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/null/NullClock.h"
#include "tests/engine/Probe.h"

using engine::Engine;
using engine::SceneObject;
using testing_probe::Probe;

namespace {

// Destroys `victim` from its Update and notes what the world looks like right after.
struct Killer : engine::Component {
    SPOT_COMPONENT(Killer)
public:
    // Null means nothing to do. The pointer is cleared after one use, because the object is freed
    // at the end of that frame and must not be touched in the next.
    SceneObject* victim = nullptr;
    std::vector<std::string>* journal = nullptr;

protected:
    void Update() override {
        if (!victim) return;
        GetEngine().Destroy(*victim);
        journal->push_back(victim->IsDestroyed() ? "marked" : "unmarked");
        // The path is fixed, so the answer only concerns the victim if that is the root object
        // named "o".
        journal->push_back(GetEngine().Find("/o") ? "still findable" : "gone from find");
        victim = nullptr;
    }
};
void Killer::Describe(engine::TypeInfo<Killer>&) {}

struct World {
    Engine engine;
    std::vector<std::string> journal;
    engine::NullClock clock;

    // Sets journal and label before attaching. On an active object Attach runs Awake and OnEnable
    // at once, so with AddComponent those two would be missed. The object takes ownership; the
    // returned reference is valid as long as the component lives.
    Probe& Add(SceneObject& o, std::string label) {
        auto p = std::make_unique<Probe>();
        p->journal = &journal;
        p->label = std::move(label);
        return static_cast<Probe&>(o.Attach(std::move(p)));
    }
    void Tick(int n = 1) { clock.Frames(engine, n); }
};

TEST(Lifecycle, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    World w;
    SceneObject& o = w.engine.CreateObject("o");
    w.Add(o, "a");
    w.Add(o, "b");
    EXPECT_EQ(w.journal,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    w.journal.clear();
    w.Tick();
    // The hooks go in phases across components: both Starts come before the first Update, so an
    // Update can rely on its neighbours having started.
    EXPECT_EQ(w.journal, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST(Lifecycle, SceneFileWakesEveryComponentBeforeAnyStart) {
    World w;
    w.engine.types.Register<Probe>();
    auto doc = engine::Json::parse(R"({"objects":[
        {"name":"A","components":[{"type":"Probe","label":"a"}],
         "children":[{"name":"B","components":[{"type":"Probe","label":"b"}]}]}]})");
    auto built = w.engine.BuildFromJson(doc, "test", nullptr);
    // Journals are attached after the build: nothing should have run without them anyway.
    for (auto* p : built.front()->GetComponentsInChildren<Probe>()) p->journal = &w.journal;
    EXPECT_TRUE(w.journal.empty());
    w.Tick();
    // A probe without a journal records nothing, so hooks run during the build leave no trace.
    // That neither Awake nor OnEnable appears here shows that they are not run in the first frame.
    EXPECT_EQ(w.journal, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    World w;
    SceneObject& parent = w.engine.CreateObject("parent");
    SceneObject& child = parent.AddChild("child");
    // Must come before the probe is added: on an active object it would wake at once.
    parent.SetActive(false);
    w.Add(child, "c");
    EXPECT_TRUE(w.journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    w.Tick();
    EXPECT_TRUE(w.journal.empty()) << "no Start or Update while inactive";
    parent.SetActive(true);
    EXPECT_EQ(w.journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    w.journal.clear();
    parent.SetActive(false);
    // Awake does not come a second time. Start is still due, as no frame has run since the first
    // activation; it follows in the tick below.
    parent.SetActive(true);
    EXPECT_EQ(w.journal, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
    w.journal.clear();
    w.Tick();
    EXPECT_EQ(w.journal, (std::vector<std::string>{"c.Start", "c.Update"}));
}

TEST(Lifecycle, EnabledFlagDrivesEnableAndDisable) {
    World w;
    SceneObject& o = w.engine.CreateObject("o");
    Probe& p = w.Add(o, "p");
    w.Tick();
    w.journal.clear();
    p.SetEnabled(false);
    // The flag is already false, so this call must not cause a second OnDisable.
    p.SetEnabled(false);
    w.Tick();
    p.SetEnabled(true);
    w.Tick();
    // The tick while disabled adds nothing. The one after adds only an Update, because Start
    // already ran in the first tick and is not repeated on enabling.
    EXPECT_EQ(w.journal, (std::vector<std::string>{"p.OnDisable", "p.OnEnable", "p.Update"}));
}

TEST(Lifecycle, DestructionHappensAtTheEndOfTheFrame) {
    World w;
    SceneObject& o = w.engine.CreateObject("o");
    SceneObject& child = o.AddChild("child");
    Probe& a = w.Add(o, "a");
    w.Add(child, "c");
    w.Tick();
    // Handles are taken while both targets live; they must read as empty once the targets are
    // freed, where a plain pointer would dangle.
    engine::Handle<Probe> ha(&a);
    engine::Handle<SceneObject> hc(&child);
    w.journal.clear();

    // A probe on another object destroys `o` from its Update.
    SceneObject& killer = w.engine.CreateObject("killer");
    auto& k = killer.AddComponent<Killer>();
    k.journal = &w.journal;
    w.Tick();  // Start of the killer
    k.victim = &o;
    // Drops what the probes recorded during the killer's first frame, so the journal holds just
    // the frame of the destruction.
    w.journal.clear();
    w.Tick();
    // `o` runs its Update before the killer (tree order), then is torn down at frame end.
    EXPECT_EQ(w.journal, (std::vector<std::string>{"a.Update", "c.Update", "marked",
                                                   "gone from find", "a.OnDisable", "c.OnDisable",
                                                   "a.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hc);
    // Only the killer is left; the child was never a root and went with its parent.
    EXPECT_EQ(w.engine.Roots().size(), 1u);
}

}  // namespace

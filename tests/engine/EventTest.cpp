// SPDX-License-Identifier: GPL-3.0-or-later
// Code listeners of an event: removed by their token or left behind by their owner, also while
// the event runs.
#include <gtest/gtest.h>

#include <memory>

#include "platform/null/NullClock.h"
#include "tests/engine/Probe.h"

using engine::Engine;
using engine::Event;
using engine::ListenerToken;
using engine::SceneObject;
using testing_probe::Probe;

namespace {

// Listens to an event with its own state, as a game component does.
class Listener : public engine::Component {
    SPOT_COMPONENT(Listener)
public:
    std::string name = "listener";
    std::vector<std::string>* heard = nullptr;
    void Hear() { heard->push_back(name); }
};
void Listener::Describe(engine::TypeInfo<Listener>&) {}

struct World {
    Engine engine;
    engine::NullClock clock;
    Event event;
    std::vector<std::string> heard;

    Listener& Add(const std::string& name) {
        auto& l = engine.CreateObject(name).AddComponent<Listener>();
        l.name = name;
        l.heard = &heard;
        return l;
    }
};

TEST(EventListeners, ATokenRemovesItsListenerAndOnlyThatOne) {
    World w;
    ListenerToken a = w.event.AddListener([&] { w.heard.push_back("a"); });
    ListenerToken b = w.event.AddListener([&] { w.heard.push_back("b"); });
    EXPECT_TRUE(a.Active());
    w.event.Invoke(w.engine);
    ListenerToken copy = a;
    copy.Remove();
    EXPECT_FALSE(a.Active()) << "copies name the same listener";
    w.event.Invoke(w.engine);
    w.event.RemoveListener(b);
    w.event.Invoke(w.engine);
    EXPECT_EQ(w.heard, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_TRUE(w.event.Empty());
    // Removing again, or after the event is gone, is harmless.
    b.Remove();
    auto gone = std::make_unique<Event>();
    ListenerToken late = gone->AddListener([] {});
    gone.reset();
    EXPECT_FALSE(late.Active());
    late.Remove();
}

// Destroys `victim` from its Update, then runs the event in the same frame.
struct Destroyer : engine::Component {
    SPOT_COMPONENT(Destroyer)
public:
    World* w = nullptr;
    SceneObject* victim = nullptr;

protected:
    void Update() override {
        if (!victim) return;
        GetEngine().Destroy(*victim);
        w->event.Invoke(GetEngine());
        victim = nullptr;
    }
};
void Destroyer::Describe(engine::TypeInfo<Destroyer>&) {}

TEST(EventListeners, AListenerWhoseOwnerIsDestroyedIsNeverCalled) {
    World w;
    Listener& kept = w.Add("kept");
    Listener& dropped = w.Add("dropped");
    w.event.AddListener(kept, [&kept] { kept.Hear(); });
    ListenerToken t = w.event.AddListener(dropped, [&dropped] { dropped.Hear(); });
    w.clock.Tick(w.engine);

    // Inside a frame the owner is only marked: it is already out of the event.
    auto& d = w.engine.CreateObject("destroyer").AddComponent<Destroyer>();
    d.w = &w;
    d.victim = &dropped.Object();
    w.clock.Frames(w.engine, 2);
    EXPECT_FALSE(t.Active());
    // And once it is freed the event still runs the rest.
    w.event.Invoke(w.engine);
    EXPECT_EQ(w.heard, (std::vector<std::string>{"kept", "kept"}));
    EXPECT_EQ(w.event.ListenerCount(), 1u);
}

TEST(EventListeners, RemovalsWhileTheEventRuns) {
    World w;
    std::vector<std::string>& heard = w.heard;
    ListenerToken first, second, third;
    // The first removes itself and reads its own captured state afterwards.
    auto text = std::make_shared<std::string>("first");
    first = w.event.AddListener([&, text] {
        first.Remove();
        heard.push_back(*text);
    });
    // The second removes the third, which then does not run this time either.
    second = w.event.AddListener([&] {
        heard.push_back("second");
        third.Remove();
        w.event.AddListener([&] { heard.push_back("added"); });
    });
    third = w.event.AddListener([&] { heard.push_back("third"); });
    text.reset();
    w.event.Invoke(w.engine);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}))
        << "a listener added while it runs waits for the next time";
    heard.clear();
    second.Remove();
    w.event.Invoke(w.engine);
    EXPECT_EQ(heard, (std::vector<std::string>{"added"}));

    // Clearing every listener from inside one.
    heard.clear();
    w.event.RemoveAllListeners();
    w.event.AddListener([&] {
        heard.push_back("clear");
        w.event.RemoveAllListeners();
    });
    w.event.AddListener([&] { heard.push_back("after"); });
    w.event.Invoke(w.engine);
    w.event.Invoke(w.engine);
    EXPECT_EQ(heard, (std::vector<std::string>{"clear"}));
}

// A listener that destroys the component holding the event, outside a frame: the event
// finishes its run before the component goes.
TEST(EventListeners, AListenerThatDestroysTheEventsOwner) {
    World w;
    SceneObject& o = w.engine.CreateObject("holder");
    Probe& p = o.AddComponent<Probe>();
    p.onPoke.AddListener([&] { w.engine.Destroy(o); });
    p.onPoke.AddListener([&] { w.heard.push_back(o.IsDestroyed() ? "marked" : "alive"); });
    p.onPoke.Invoke(w.engine);
    EXPECT_EQ(w.heard, (std::vector<std::string>{"marked"}));
    EXPECT_EQ(w.engine.Find("/holder"), nullptr);
}

}  // namespace

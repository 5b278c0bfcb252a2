// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/null/NullClock.h"
#include "tests/engine/Probe.h"

using engine::Engine;
using engine::SceneObject;
using testing_probe::Probe;

namespace {

struct World {
    Engine engine;
    std::vector<std::string> journal;
    engine::NullClock clock{0.1f};
    Probe& Add(const std::string& name) {
        SceneObject& o = engine.CreateObject(name);
        auto& p = o.AddComponent<Probe>();
        p.journal = &journal;
        p.label = name;
        return p;
    }
    // Only the calls, not the lifecycle.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (auto& j : journal)
            if (j.find("Ping") != std::string::npos || j.find("SetNumber") != std::string::npos ||
                j.find("Say") != std::string::npos)
                out.push_back(j);
        return out;
    }
};

TEST(Scheduler, ADelayedCallNeverRunsInTheFrameThatAskedForIt) {
    World w;
    Probe& p = w.Add("p");
    // Asked for from outside a frame, then inside frames with tiny delays.
    p.Invoke("Ping", 0.0001f);
    EXPECT_TRUE(p.IsInvoking("Ping"));
    w.engine.Step(0.5f);
    EXPECT_EQ(w.Calls().size(), 1u);

    // From an operation run by a delayed call: a zero delay still waits for the next frame.
    w.journal.clear();
    p.Invoke("Ping", 0.f);
    const auto frameAsked = w.engine.time.frameCount;
    w.engine.Step(0.f);  // a zero-length frame: time does not move, but a new frame starts
    EXPECT_EQ(w.Calls().size(), 1u);
    EXPECT_GT(w.engine.time.frameCount, frameAsked);
}

TEST(Scheduler, DueCallsRunInDueOrderThenRequestOrder) {
    World w;
    Probe& a = w.Add("a");
    Probe& b = w.Add("b");
    Probe& c = w.Add("c");
    b.Invoke("Ping", 0.3f);
    a.Invoke("Ping", 0.2f);
    c.Invoke("Ping", 0.3f);  // same due time as b's, asked later
    w.engine.Step(1.f);
    EXPECT_EQ(w.Calls(), (std::vector<std::string>{"a.Ping", "b.Ping", "c.Ping"}));
}

TEST(Scheduler, CancelByNameAndIsInvoking) {
    World w;
    Probe& p = w.Add("p");
    p.Invoke("Ping", 0.5f);
    p.Invoke("Ping", 0.7f);
    p.Invoke("Say", 0.5f);
    p.CancelInvoke("Ping");
    EXPECT_FALSE(p.IsInvoking("Ping"));
    EXPECT_TRUE(p.IsInvoking("Say"));
    w.clock.Advance(w.engine, 1.f);
    // Say needs a string argument; a delayed call carries none, so it is a logged error.
    EXPECT_TRUE(w.Calls().empty());
    EXPECT_TRUE(w.engine.log.Contains("Say needs a string argument"));
}

// Cancels another component's call, or destroys its owner, from inside a delayed call.
struct Saboteur : engine::Component {
    SPOT_COMPONENT(Saboteur)
public:
    Probe* target = nullptr;
    bool destroy = false;
    void Strike() {
        if (destroy)
            GetEngine().Destroy(target->Object());
        else
            target->CancelInvoke("Ping");
    }
};
void Saboteur::Describe(engine::TypeInfo<Saboteur>& t) {
    t.Op("Strike", &Saboteur::Strike);
}

TEST(Scheduler, ACallCancelledOrWhoseOwnerIsDestroyedWhileRunningIsDropped) {
    for (bool destroy : {false, true}) {
        World w;
        Probe& p = w.Add("p");
        SceneObject& so = w.engine.CreateObject("saboteur");
        auto& s = so.AddComponent<Saboteur>();
        s.target = &p;
        s.destroy = destroy;
        s.Invoke("Strike", 0.1f);
        p.Invoke("Ping", 0.2f);  // due in the same step, after Strike
        w.engine.Step(1.f);
        EXPECT_TRUE(w.Calls().empty()) << (destroy ? "destroyed" : "cancelled");
        w.engine.Step(1.f);
        EXPECT_TRUE(w.Calls().empty());
        EXPECT_EQ(w.engine.scheduler.PendingCount(), 0u);
    }
}

TEST(Scheduler, UnknownOperationIsALoggedErrorNotACrash) {
    World w;
    Probe& p = w.Add("p");
    p.Invoke("NoSuchThing", 0.f);
    w.engine.Step(0.1f);
    EXPECT_TRUE(w.engine.log.Contains("has no operation 'NoSuchThing'"));
}

TEST(Scheduler, ThrowingCallIsLoggedAsExceptionAndTheFrameGoesOn) {
    World w;
    Probe& p = w.Add("p");
    p.Invoke("Boom", 0.f);
    p.Invoke("Ping", 0.f);
    w.engine.Step(0.1f);
    EXPECT_EQ(w.Calls(), (std::vector<std::string>{"p.Ping"}));
    ASSERT_EQ(w.engine.log.Count(engine::LogLevel::Exception), 1u);
    EXPECT_TRUE(w.engine.log.Contains("Probe on /p.Boom: boom"));
}

}  // namespace

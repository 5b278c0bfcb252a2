// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/null/NullClock.h"
#include "tests/engine/Probe.h"

using engine::Engine;
using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::WaitUntil;
using testing_probe::Probe;

namespace {

// Checks how coroutines started on a component advance with the engine's frames. A routine runs at
// once to its first wait, then a frame resumes it when that wait is over: the next frame, a span
// of time, a nested routine, or a shared object whose IsDone turns true. Tests step the engine by
// hand and read what the routines wrote into logs, flags and counters that live in the test body.
// They also check that a routine ends alone when it throws, and with its object when that is
// deactivated or destroyed.
struct Op {
    bool done = false;
    bool IsDone() const { return done; }
};

// Writes the frame number at each resumption. Both parameters are references kept across the
// waits, so log and engine must outlive the routine.
Routine Counter(std::vector<std::string>& log, Engine& e) {
    log.push_back("start@" + std::to_string(e.time.frameCount));
    co_await NextFrame{};
    log.push_back("next@" + std::to_string(e.time.frameCount));
    co_await Seconds{0.25f};
    log.push_back("seconds@" + std::to_string(e.time.frameCount));
}

TEST(Routine, StepsOncePerFrameAndWaitsForTime) {
    Engine e;
    auto& p = e.CreateObject("o").AddComponent<Probe>();
    std::vector<std::string> log;
    engine::NullClock clock(0.1f);
    clock.Tick(e);  // frame 1
    p.StartRoutine(Counter(log, e));
    EXPECT_EQ(log, (std::vector<std::string>{"start@1"})) << "runs at once to its first wait";
    clock.Tick(e);  // frame 2: next frame
    clock.Tick(e);  // frame 3: 0.1 s of the 0.25
    clock.Tick(e);  // frame 4: 0.2 s
    EXPECT_EQ(log.size(), 2u);
    clock.Tick(e);  // frame 5: 0.3 s
    // The time wait begins in frame 2 and counts from the next one: 0.1, 0.2, then 0.3 s in frame
    // 5, the first value past 0.25.
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "next@2", "seconds@5"}));
    EXPECT_EQ(e.RoutineCount(), 0u);
}

// The pointer is taken by value, so the suspended routine holds its own share of the operation;
// the flag is a reference and must outlive it.
Routine WaitOn(std::shared_ptr<Op> op, bool& finished) {
    co_await op;
    finished = true;
}

Routine Nested(std::vector<std::string>& log) {
    log.push_back("outer");
    // The outer routine goes on only after the inner one has finished, not at the inner one's
    // first wait.
    co_await [](std::vector<std::string>& l) -> Routine {
        l.push_back("inner");
        co_await NextFrame{};
        l.push_back("inner done");
    }(log);
    log.push_back("outer done");
}

TEST(Routine, WaitsForAsynchronousWorkAndNestedRoutines) {
    Engine e;
    auto& p = e.CreateObject("o").AddComponent<Probe>();
    auto op = std::make_shared<Op>();
    bool finished = false;
    p.StartRoutine(WaitOn(op, finished));
    for (int i = 0; i < 3; ++i) e.Step(0.1f);
    EXPECT_FALSE(finished);
    // Nothing is notified here: the change is noticed when the next step resumes the routine.
    op->done = true;
    e.Step(0.1f);
    EXPECT_TRUE(finished);

    std::vector<std::string> log;
    p.StartRoutine(Nested(log));
    for (int i = 0; i < 4; ++i) e.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "inner done", "outer done"}));
}

Routine Throws(Engine&) {
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

TEST(Routine, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    Engine e;
    auto& p = e.CreateObject("o").AddComponent<Probe>();
    bool done = false;
    p.StartRoutine(Throws(e), "Throws");
    // The flag is passed as a parameter, not captured: parameters are kept in the coroutine's own
    // state, while a capture would die with the temporary lambda at the end of this statement,
    // before the later steps.
    p.StartRoutine([](bool& d) -> Routine {
        co_await NextFrame{};
        co_await NextFrame{};
        d = true;
    }(done));
    for (int i = 0; i < 3; ++i) e.Step(0.1f);
    EXPECT_TRUE(done);
    // The message is made of the component, its object's path, the name given to StartRoutine and
    // the exception's text.
    EXPECT_TRUE(e.log.Contains("Probe on /o.Throws: routine failed"));
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    Engine e;
    auto& a = e.CreateObject("a").AddComponent<Probe>();
    auto& b = e.CreateObject("b").AddComponent<Probe>();
    int ticksA = 0, ticksB = 0;
    auto forever = [](int& n) -> Routine {
        while (true) {
            // Counts before it waits, so the number rises once at the start and once for each
            // resumption.
            ++n;
            co_await NextFrame{};
        }
    };
    a.StartRoutine(forever(ticksA));
    b.StartRoutine(forever(ticksB));
    e.Step(0.1f);
    a.Object().SetActive(false);
    e.Destroy(b.Object());
    // Taken after both objects were stopped, so a single further resumption would change a count.
    const int ta = ticksA, tb = ticksB;
    for (int i = 0; i < 3; ++i) e.Step(0.1f);
    EXPECT_EQ(ticksA, ta);
    EXPECT_EQ(ticksB, tb);
    // The routines are dropped, not just paused.
    EXPECT_EQ(e.RoutineCount(), 0u);
}

}  // namespace

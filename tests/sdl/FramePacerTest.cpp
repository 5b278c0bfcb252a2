// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/sdl/FramePacer.h"

using engine::FramePacer;

namespace {

// A fake clock: each frame's work takes `work` seconds; sleeping advances it exactly.
struct FakeTime {
    double now = 0.0;
    int sleeps = 0;
    FramePacer Pacer(double hz = 60.0) {
        // Each reading moves the clock on by 10 microseconds, so a loop that polls it until a
        // deadline comes to an end. Both lambdas hold this object's address, so it must stay in
        // place and outlive the pacer.
        return FramePacer(
            hz, 0.1, [this] { return now += 1e-5; },
            [this](double s) {
                ++sleeps;
                now += s;
            });
    }
};

TEST(FramePacer, WaitsOutShortFramesSoStepsAreSteady) {
    FakeTime t;
    FramePacer pacer = t.Pacer(60.0);
    // The first call only sets the starting point: the 120 calls in the loop are the ones counted
    // as frames below.
    pacer.Next();
    for (int i = 0; i < 120; ++i) {
        t.now += 0.004;  // a light frame: 4 ms of work
        EXPECT_NEAR(pacer.Next(), 1.0 / 60.0, 1e-6);
    }
    EXPECT_NEAR(t.now, 2.0, 0.01) << "120 frames take two seconds";
    EXPECT_GE(t.sleeps, 100);
    const auto stats = pacer.GetStats();
    EXPECT_EQ(stats.frames, 120u);
    EXPECT_NEAR(stats.mean, 1.0 / 60.0, 2e-4);
    EXPECT_EQ(stats.late, 0u);
}

TEST(FramePacer, JitterIsSnappedWithoutDriftAndStallsAreClamped) {
    FakeTime t;
    FramePacer pacer = t.Pacer(60.0);
    pacer.Next();
    double game = 0.0, real = t.now;
    for (int i = 0; i < 600; ++i) {
        // The two values average 17 ms, so 600 frames take 10.2 s. Steps fixed at 1/60 s would add
        // up to 10.0 s and miss the tolerance of one frame below.
        t.now += (i % 2 ? 0.0175 : 0.0165);  // presenting waited for vsync, with jitter
        game += pacer.Next();
    }
    EXPECT_NEAR(game, t.now - real, 1.0 / 60.0) << "game time keeps up with real time";
    t.now += 2.0;  // the window was dragged
    EXPECT_FLOAT_EQ(pacer.Next(), 0.1f);
    // Only the stall is late; none of the 600 jittery frames counted. The worst time keeps the
    // real 2 s, not the clamped step.
    EXPECT_EQ(pacer.GetStats().late, 1u);
    EXPECT_NEAR(pacer.GetStats().worst, 2.0, 0.01);
}

TEST(FramePacer, SlowFramesAreReportedAsTheyAre) {
    FakeTime t;
    FramePacer pacer = t.Pacer(60.0);
    pacer.Next();
    t.now += 0.040;
    // 40 ms lies between the 16.7 ms period and the 0.1 s limit, so it is neither waited out nor
    // cut.
    EXPECT_NEAR(pacer.Next(), 0.040, 1e-3);
}

TEST(FramePacer, ARestIsOneStepOfTheWholeTimeAndFramesGoOnFromItsEnd) {
    FakeTime t;
    FramePacer pacer = t.Pacer(60.0);
    pacer.Next();
    t.now += 0.004;
    pacer.Next();
    const auto frames = pacer.GetStats().frames;
    t.now += 0.2;  // nothing moved: the loop slept
    EXPECT_NEAR(pacer.Rested(0.35), 0.2, 1e-3) << "not clamped like a stall";
    EXPECT_EQ(pacer.GetStats().frames, frames) << "a rest is not a frame";
    t.now += 0.004;
    // Counted from the last Next, this step would span over 0.2 s and come back as 0.1.
    EXPECT_NEAR(pacer.Next(), 1.0 / 60.0, 1e-6) << "the next frame counts from the rest's end";
    t.now += 3600.0;  // the machine slept meanwhile
    EXPECT_FLOAT_EQ(pacer.Rested(0.35), 0.35f);
}

}  // namespace

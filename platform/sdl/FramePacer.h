// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Frame timing for the window's loop. Next() is called once per frame after presenting:
// when presenting did not wait for the display (no vsync, a frame that was not presented, or a
// virtual display), it sleeps out the rest of the frame (a sleep, never a busy wait); it
// returns the frame's length for Engine::Step, clamped so that a stall (a dragged window, a
// breakpoint) does not jump the game's clock, and snapped to the frame interval when within
// 10% of it (vsync jitter), the difference carried so game time does not drift from real time.
// Rested() is called instead when the loop slept on purpose because nothing moved.
class FramePacer {
public:
    using Clock = std::function<double()>;      // seconds, steady
    using Sleep = std::function<void(double)>;  // seconds

    // Empty `clock` and `sleep`: SDL's performance counter and SDL_Delay.
    explicit FramePacer(double targetHz = 60.0, double maxStep = 0.1, Clock clock = {},
                        Sleep sleep = {});

    void SetTarget(double hz);
    double Interval() const { return interval; }
    // Seconds of the frame that just ended, in (0, maxStep].
    float Next();
    // The loop slept because nothing moved, and woke now: seconds since the last frame, the
    // whole rest (at most `most`, a guard against a machine that slept meanwhile); the next
    // frame is measured from now. Not a frame of the statistics.
    float Rested(double most);
    // Seconds since the last frame ended (0 before the first).
    double SinceLast() const;

    struct Stats {
        std::uint64_t frames = 0;
        double mean = 0.0;  // seconds between frames, measured
        double stddev = 0.0;
        double worst = 0.0;
        std::uint64_t late = 0;  // frames longer than 1.5 intervals
    };
    Stats GetStats() const;
    void ResetStats();

private:
    Clock clock;
    Sleep sleep;
    double interval;
    double maxStep;
    double last = -1.0;
    double debt = 0.0;
    std::uint64_t frames = 0, late = 0;
    double sum = 0.0, sumSquares = 0.0, worst = 0.0;
};

}  // namespace engine

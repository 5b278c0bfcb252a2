// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/FramePacer.h"

#include <SDL_timer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace engine {

// Measures the time between frames and sleeps when a frame ends early, so the loop keeps to the
// target interval. `Next` and `Rested` share the time of the last frame, which is negative until
// one of them has run; that first call returns one interval. `Next` also feeds the statistics and
// carries the error left by snapping, while `Rested` drops that error. Clock and sleep can be
// replaced, so the timing can run without real waiting.
FramePacer::FramePacer(double targetHz, double maxStep, Clock clockFn, Sleep sleepFn)
    : clock(std::move(clockFn)), sleep(std::move(sleepFn)), interval(1.0 / 60.0), maxStep(maxStep) {
    if (!clock)
        clock = [] {
            return static_cast<double>(SDL_GetPerformanceCounter()) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
        };
    if (!sleep)
        sleep = [](double s) {
            if (s > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(s));
        };
    SetTarget(targetHz);
}

void FramePacer::SetTarget(double hz) {
    // The clamp keeps the interval between 1 ms and 100 ms, and a rate of 0 becomes 10 Hz instead
    // of a division by zero.
    interval = 1.0 / std::clamp(hz, 10.0, 1000.0);
}

float FramePacer::Next() {
    double now = clock();
    if (last < 0.0) {
        last = now;
        return static_cast<float>(interval);
    }
    // Sleep out the rest of the frame; the sleep may end a little late, which the snapping
    // below absorbs.
    const double deadline = last + interval;
    if (now < deadline) {
        sleep(deadline - now);
        now = clock();
    }
    const double raw = now - last;
    last = now;

    ++frames;
    sum += raw;
    sumSquares += raw * raw;
    worst = std::max(worst, raw);
    if (raw > 1.5 * interval) ++late;

    double step = raw;
    if (std::fabs(raw - interval) < 0.1 * interval) {
        debt += raw - interval;
        step = interval;
        // At 60 Hz, frames of 17.67 ms each return 16.67 ms and add 1 ms of debt. The ninth brings
        // the debt to 9 ms, over half an interval, so it returns 25.67 ms and the debt starts
        // again at 0.
        if (std::fabs(debt) > 0.5 * interval) {
            step += debt;
            debt = 0.0;
        }
    } else {
        debt = 0.0;
    }
    return static_cast<float>(std::clamp(step, 1e-4, maxStep));
}

float FramePacer::Rested(double most) {
    const double now = clock();
    if (last < 0.0) {
        last = now;
        return static_cast<float>(interval);
    }
    const double raw = now - last;
    last = now;
    debt = 0.0;
    return static_cast<float>(std::clamp(raw, 1e-4, std::max(most, 1e-4)));
}

double FramePacer::SinceLast() const {
    return last < 0.0 ? 0.0 : std::max(0.0, clock() - last);
}

FramePacer::Stats FramePacer::GetStats() const {
    Stats s;
    s.frames = frames;
    s.late = late;
    s.worst = worst;
    if (frames > 0) {
        s.mean = sum / frames;
        // Mean of the squares minus the square of the mean; rounding can push this slightly below
        // zero, which `sqrt` must not get.
        s.stddev = std::sqrt(std::max(0.0, sumSquares / frames - s.mean * s.mean));
    }
    return s;
}

void FramePacer::ResetStats() {
    frames = late = 0;
    sum = sumSquares = worst = 0.0;
}

}  // namespace engine

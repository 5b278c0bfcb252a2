/*
 * Waits out each frame against a clock and turns the measured time into the step the game advances
 * by. Next() compares the clock with the previous call's reading, sleeps and then spins up to the
 * deadline, adds the real length to the running statistics, and smooths only the value it returns.
 */
#include "platform/sdl/FramePacer.h"

#include <SDL_timer.h>

#include <algorithm>
#include <cmath>

namespace engine {

FramePacer::FramePacer(double targetHz, double maxStep, Clock clockFn, Sleep sleepFn)
    : clock(std::move(clockFn)), sleep(std::move(sleepFn)), interval(1.0 / 60.0), maxStep(maxStep) {
    if (!clock)
        clock = [] {
            return static_cast<double>(SDL_GetPerformanceCounter()) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
        };
    if (!sleep) sleep = [](double s) { SDL_Delay(static_cast<Uint32>(std::max(0.0, s * 1000.0))); };
    SetTarget(targetHz);
}

void FramePacer::SetTarget(double hz) {
    interval = 1.0 / std::clamp(hz, 10.0, 1000.0);
}

float FramePacer::Next() {
    double now = clock();
    if (last < 0.0) {
        last = now;
        return static_cast<float>(interval);
    }
    // Sleep in whole milliseconds short of the deadline, then spin the last bit.
    const double deadline = last + interval;
    // At 60 Hz, called 6 ms into the frame, 10.67 ms remain: it asks for 9.17 ms, SDL_Delay gets
    // 9, and the loop below spins the rest.
    if (now < deadline - 0.002) {
        sleep(deadline - now - 0.0015);
        now = clock();
    }
    while (now < deadline) now = clock();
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
        // Frames of 17.67 ms at 60 Hz each add 1 ms of debt; the ninth passes half an interval
        // (8.33 ms) and returns 25.67 ms.
        if (std::fabs(debt) > 0.5 * interval) {
            step += debt;
            debt = 0.0;
        }
    } else {
        debt = 0.0;
    }
    return static_cast<float>(std::clamp(step, 1e-4, maxStep));
}

FramePacer::Stats FramePacer::GetStats() const {
    Stats s;
    s.frames = frames;
    s.late = late;
    s.worst = worst;
    if (frames > 0) {
        s.mean = sum / frames;
        s.stddev = std::sqrt(std::max(0.0, sumSquares / frames - s.mean * s.mean));
    }
    return s;
}

void FramePacer::ResetStats() {
    frames = late = 0;
    sum = sumSquares = worst = 0.0;
}

}  // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/null/NullClock.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

// Drives the engine by whole steps of one fixed length, so a span of time becomes a count of
// frames.
void NullClock::Tick(Engine& engine) const {
    engine.Step(frame);
}

void NullClock::Advance(Engine& engine, float seconds) const {
    // Rounds up, so 0.02 s at 1/60 s per frame gives 2 frames; the small allowance stops float
    // error from turning 60.00001 into 61.
    const int n = static_cast<int>(std::ceil(seconds / frame - 1e-4));
    Frames(engine, n);
}

void NullClock::Frames(Engine& engine, int count) const {
    for (int i = 0; i < count; ++i) engine.Step(frame);
}

}  // namespace engine

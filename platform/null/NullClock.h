// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {

class Engine;

// A virtual clock with a fixed frame length: headless runs take no wall time and repeat exactly.
class NullClock {
public:
    explicit NullClock(float frameSeconds = 1.f / 60.f) : frame(frameSeconds) {}
    float FrameSeconds() const { return frame; }
    // Steps `engine` one frame.
    void Tick(Engine& engine) const;
    // Steps frames until at least `seconds` of virtual time have passed.
    void Advance(Engine& engine, float seconds) const;
    void Frames(Engine& engine, int count) const;

private:
    float frame;
};

}  // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <memory>

#include "engine/core/Input.h"
#include "platform/sdl/TouchEmulator.h"

namespace engine {

class Engine;
struct Screen;
class SdlWindow;

// The desktop's input source: SDL's events become the frame's fingers and keys (see
// TouchEmulator); a resize refreshes the window's letterbox and the engine's screen; closing
// the window is reported by QuitRequested. Events that must wait for the next frame (a click
// shorter than a frame) are kept in order.
class SdlInput : public InputSource {
public:
    // `window` may be null (no window events then); `screen` is updated on resize.
    SdlInput(SdlWindow* window, Screen& screen);
    ~SdlInput() override;

    void Poll(Input& input) override;
    // 0 while events wait for a later frame (a click shorter than a frame), else infinity: new
    // events wake the platform (SDL_WaitEventTimeout).
    double QuietSeconds(double worldTime) const override;
    // Events wait to be polled (SDL's queue, or held back for a later frame).
    bool HasEvents() const;
    // The window was uncovered, resized or shown again since the last call: it needs the
    // frame again even when the frame has not changed.
    bool TakeRepaint() {
        const bool was = repaint;
        repaint = false;
        return was;
    }
    bool QuitRequested() const { return quit; }
    void ClearQuit() { quit = false; }
    TouchEmulator& Emulator() { return emulator; }
    // The wheel scrolls, pinches or does nothing as `engine` decides from what lies under the
    // pointer (its WheelRouter system, the UI); a world without one keeps the wheel's pinch.
    void RouteWheelThrough(Engine& engine);

private:
    struct Pending;
    SdlWindow* window;
    Screen& screen;
    TouchEmulator emulator;
    std::unique_ptr<Pending> pending;
    bool quit = false;
    bool repaint = false;
    bool pads = false;  // the game controller subsystem is on
};

}  // namespace engine

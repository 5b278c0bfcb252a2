// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/sdl/FramePacer.h"

namespace engine {

class Engine;
class InputSource;
class SdlPlatform;
class WebInput;

// The browser's devices: platform/sdl's window (the page's canvas, followed as the page changes
// size and turns, letterboxed as on the desktop), drawing, text with the page's fonts, sound
// and input, with the page's own input (WebInput) in front. The browser calls the frame
// (emscripten_set_main_loop): Frame never waits, and the frame's length is measured, never
// slept out. While nothing moves (Engine::QuietSeconds) the frames that the browser calls do
// nothing, so the page neither steps nor draws until an event comes or a change is due.
class WebPlatform {
public:
    // Null, with `error` set, when the canvas cannot be drawn on.
    static std::unique_ptr<WebPlatform> Create(Engine& engine, std::string& error);
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    SdlPlatform& Sdl() { return *sdl; }
    InputSource* Input();
    // One frame: steps the engine by the last frame's length, applies the device settings,
    // hands the picture to the page when it changed. False when it rested instead.
    bool Frame();
    const FramePacer& Pacer() const { return pacer; }

private:
    explicit WebPlatform(Engine& engine);

    Engine& engine;
    std::unique_ptr<SdlPlatform> sdl;
    std::unique_ptr<WebInput> input;
    FramePacer pacer;
    float nextStep = 1.f / 60.f;
    unsigned frames = 0;  // frames played, to look at the safe area now and then
    bool resting = false;
    double restFor = 0.0;          // seconds from the last frame
    std::size_t fetchEndings = 0;  // the asset fetches ended when the waiting sounds were looked at
};

}  // namespace engine

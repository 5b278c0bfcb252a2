// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/SdlWindow.h"

namespace engine {

class AudioDevice;
class Engine;
class FontLibrary;
class FramePacer;
class SdlDevice;
class SdlFontMetrics;
class SdlInput;
class SdlRenderer;

struct PlatformOptions {
    // No window: an offscreen surface of `width` x `height` pixels, silent audio that records
    // what played, no SDL input (tests and scripts feed the engine's input themselves).
    bool headless = false;
    int width = 720;
    int height = 1280;
    // Headless: the largest screen the run may turn to later (Renderer::Resize); 0: none larger.
    int roomWidth = 0;
    int roomHeight = 0;
    WindowOptions window;  // windowed mode
    // The application's version; empty: the build's.
    std::string version;
};

// The desktop backend in one piece, for the app to own: window (or offscreen surface),
// renderer, font measurement, audio, input and device services, provided to `engine` as its
// Renderer, FontMetrics and AudioDevice services (removed again on destruction), and the
// real-time frame loop.
class SdlPlatform {
public:
    // Null with `error` set when the window cannot be opened (suggest --headless).
    static std::unique_ptr<SdlPlatform> Create(Engine& engine, const PlatformOptions& options,
                                               std::string& error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    SdlWindow& Window() { return *window; }
    SdlRenderer& Renderer() { return *renderer; }
    SdlFontMetrics& Metrics() { return *metrics; }
    AudioDevice& Audio() { return *audio; }
    SdlInput* Input() { return input.get(); }  // null when headless
    SdlDevice& Device() { return *device; }
    FontLibrary& Fonts() { return *fonts; }
    FramePacer& Pacer() { return *pacer; }

    // One frame in real time: steps the engine by the last frame's length, applies the device
    // settings, presents. False once the player closed the window.
    bool Frame();
    // Frames until the window is closed.
    void Run();
    bool QuitRequested() const;

private:
    explicit SdlPlatform(Engine& engine);

    Engine& engine;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlFontMetrics> metrics;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<SdlInput> input;
    std::unique_ptr<SdlDevice> device;
    std::unique_ptr<FramePacer> pacer;
    float nextStep = 1.f / 60.f;
};

}  // namespace engine

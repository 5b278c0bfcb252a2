#pragma once

#include <deque>
#include <memory>
#include <string>

#include "app/Backend.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Input.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TouchEmulator.h"

union SDL_Event;

namespace engine {
class Log;
}

namespace spotfive {

// The desktop: an SDL window (or an offscreen surface) with the real renderer and fonts, the
// mouse and touches as fingers, Escape as the back key.
class SdlBackend : public Backend, public engine::InputSource {
public:
    // Null, with `error` set, when no window can be opened (no display).
    static std::unique_ptr<SdlBackend> OpenWindow(engine::Log& log, int width, int height,
                                                  std::string& error);
    // Draws into memory: needs no display. `width` x `height` is the screen.
    static std::unique_ptr<SdlBackend> OpenOffscreen(engine::Log& log, int width, int height,
                                                     std::string& error);
    ~SdlBackend() override;

    engine::Renderer& Renderer() override { return *renderer; }
    engine::FontMetrics& Fonts() override { return *metrics; }
    engine::AudioDevice& Audio() override { return audio; }
    engine::InputSource* Input() override { return window->Offscreen() ? nullptr : this; }
    void FillScreen(engine::Screen& screen) const override;
    bool PumpEvents(engine::Engine& engine) override;
    void Present() override;
    bool RealTime() const override { return !window->Offscreen(); }
    bool Paced() const override { return window->VsyncActive(); }

    // InputSource: this frame's fingers and keys from the events PumpEvents gathered.
    void Poll(engine::Input& input) override;

private:
    SdlBackend(engine::Log& log, std::unique_ptr<engine::SdlWindow> window);

    engine::Log& log;
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::FontLibrary> fonts;
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<engine::SdlFontMetrics> metrics;
    engine::NullAudioDevice audio;  // until the mixer device is in
    engine::TouchEmulator touches;
    std::deque<SDL_Event> events;  // waiting for the next frame step's Poll
    engine::Screen* screen = nullptr;
    bool quit = false;
};

}  // namespace spotfive

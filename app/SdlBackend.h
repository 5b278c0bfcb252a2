#pragma once

#include <memory>
#include <string>

#include "app/Backend.h"
#include "platform/sdl/SdlPlatform.h"

namespace spotfive {

// The desktop through SDL: a window with the real renderer, fonts, sound and the mouse as a
// finger; or the same renderer drawing offscreen under a virtual clock (headless runs that
// want pictures of the real screens).
class SdlBackend : public Backend {
public:
    // Null, with `error` set, when the window cannot be opened (no display).
    static std::unique_ptr<SdlBackend> OpenWindow(engine::Engine& engine, int width, int height,
                                                  std::string& error);
    // Needs no display. `width` x `height` is the screen, in pixels.
    static std::unique_ptr<SdlBackend> OpenOffscreen(engine::Engine& engine, int width, int height,
                                                     std::string& error);

    engine::Renderer& Renderer() override;
    engine::InputSource* DeviceInput() override;
    bool Frame(engine::Engine& engine) override;
    bool RealTime() const override { return !offscreen; }

private:
    SdlBackend(std::unique_ptr<engine::SdlPlatform> platform, bool offscreen)
        : platform(std::move(platform)), offscreen(offscreen) {}

    std::unique_ptr<engine::SdlPlatform> platform;
    bool offscreen;
};

}  // namespace spotfive

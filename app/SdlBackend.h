// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/Backend.h"
#include "app/CommandLine.h"
#include "platform/desktop/WindowSettings.h"
#include "platform/sdl/SdlPlatform.h"

namespace spotfive {

// The desktop through SDL: a window with the real renderer, fonts, sound and the mouse as a
// finger; or the same renderer drawing offscreen under a virtual clock (headless runs that
// want pictures of the real screens).
class SdlBackend : public Backend {
public:
    // Null, with `error` set, when the window cannot be opened (no display). The window opens
    // where it last closed (the desktop's window settings) and is remembered when it closes;
    // `--window` sets this run's size, and scripted runs neither read nor write the settings,
    // so that they repeat and leave the player's alone.
    static std::unique_ptr<SdlBackend> OpenWindow(engine::Engine& engine, const Options& options,
                                                  std::string& error);
    // Needs no display. `width` x `height` is the screen, in pixels.
    // `roomWidth` x `roomHeight`: the largest screen the run may turn to (0: none larger).
    static std::unique_ptr<SdlBackend> OpenOffscreen(engine::Engine& engine, int width, int height,
                                                     std::string& error, int roomWidth = 0,
                                                     int roomHeight = 0);
    ~SdlBackend() override;

    engine::Renderer& Renderer() override;
    engine::InputSource* DeviceInput() override;
    bool Frame(engine::Engine& engine) override;
    // The desktop's (AddDesktopServices).
    void AddServices(engine::Engine& world, const Options& options,
                     const std::filesystem::path& dataDir) override;
    bool RealTime() const override { return !offscreen; }

    // The window settings' values for a window placement, and back.
    static engine::WindowPlace ToPlace(const engine::WindowPlacement& placement);
    static void ApplyPlace(const engine::WindowPlace& place, engine::WindowOptions& window);

private:
    SdlBackend(std::unique_ptr<engine::SdlPlatform> platform, bool offscreen)
        : platform(std::move(platform)), offscreen(offscreen) {}
    // The game's icon (the app_icon sprite of the assets) on the window.
    void ShowIcon(engine::Engine& engine);

    std::unique_ptr<engine::SdlPlatform> platform;
    bool offscreen;
    std::optional<engine::WindowSettings> settings;  // none: not remembered
    bool iconShown = false;
};

}  // namespace spotfive

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SdlBackend.h"

#include "app/DesktopBackend.h"
#include "engine/core/Engine.h"
#include "engine/media/ImageCodec.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"

namespace spotfive {

namespace {
// Runs the game on SDL in one of two modes, fixed at creation by `offscreen`: a real window whose
// frames the platform drives, or a headless screen stepped by this constant, a sixtieth of a
// second per Frame, however long the frame really takes. Both Open functions create the platform
// first and return null if that fails, so a backend they return starts with a platform. The
// window's place goes from the settings into the window options on opening, and from the live
// window back to the settings in the destructor; an empty `settings` turns off both.
constexpr float kVirtualFrame = 1.f / 60.f;
}

engine::WindowPlace SdlBackend::ToPlace(const engine::WindowPlacement& placement) {
    engine::WindowPlace place;
    place.x = placement.x;
    place.y = placement.y;
    place.width = placement.width;
    place.height = placement.height;
    place.maximized = placement.maximized;
    place.fullScreen = placement.fullScreen;
    return place;
}

void SdlBackend::ApplyPlace(const engine::WindowPlace& place, engine::WindowOptions& window) {
    window.x = place.x;
    window.y = place.y;
    window.width = place.width;
    window.height = place.height;
    window.maximized = place.maximized;
    window.fullScreen = place.fullScreen;
    // Marks the options as carrying a stored place, which a size from the command line does not
    // do.
    window.remembered = true;
}

std::unique_ptr<SdlBackend> SdlBackend::OpenWindow(engine::Engine& engine, const Options& options,
                                                   std::string& error) {
    engine::PlatformOptions platformOptions;
    std::optional<engine::WindowSettings> settings;
    // A window played by a script or by the random player is a test's: it neither takes the
    // player's remembered place nor overwrites it.
    if (!options.script && !options.monkey)
        settings.emplace(engine::WindowSettings::DefaultFile(engine::DesktopPaths()), engine.log);
    // An explicit size wins and the stored place is not loaded, but `settings` stays set, so the
    // place at closing is still saved. If only one of the two sizes is above zero, the stored
    // place is used.
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        platformOptions.window.width = options.windowWidth;
        platformOptions.window.height = options.windowHeight;
    } else if (settings) {
        ApplyPlace(settings->Load(), platformOptions.window);
    }
    auto platform = engine::SdlPlatform::Create(engine, platformOptions, error);
    if (!platform) return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SdlBackend> backend(new SdlBackend(std::move(platform), false));
    // Handed over only once the window exists, so a failed opening never reaches the Save in the
    // destructor.
    backend->settings = std::move(settings);
    return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::OpenOffscreen(engine::Engine& engine, int width, int height,
                                                      std::string& error, int roomWidth,
                                                      int roomHeight) {
    engine::PlatformOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.roomWidth = roomWidth;
    options.roomHeight = roomHeight;
    auto platform = engine::SdlPlatform::Create(engine, options, error);
    if (!platform) return nullptr;
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(platform), true));
}

SdlBackend::~SdlBackend() {
    // The members are still alive in the destructor's body, so the window can still be asked for
    // its placement.
    if (settings && platform && !offscreen) settings->Save(ToPlace(platform->Window().Placement()));
}

engine::Renderer& SdlBackend::Renderer() {
    return platform->Renderer();
}

engine::InputSource* SdlBackend::DeviceInput() {
    return platform->Input();
}

void SdlBackend::ShowIcon(engine::Engine& engine) {
    // Set before the attempt, so a missing or unreadable icon is warned about once and not again
    // on every frame.
    iconShown = true;
    const auto bytes = engine.resources.LoadBytes("app_icon");
    if (!bytes) {
        engine.log.Warning("no app_icon sprite in the assets: the window keeps the desktop's icon");
        return;
    }
    try {
        const engine::DecodedImage icon = engine::ImageCodec::Decode(*bytes);
        if (!platform->Window().SetIcon(icon.width, icon.height, icon.pixels.data()))
            engine.log.Warning("the window refused the app_icon sprite as its icon");
    } catch (const std::exception& e) {
        engine.log.Warning(std::string("the app_icon sprite is not a picture: ") + e.what());
    }
}

bool SdlBackend::Frame(engine::Engine& engine) {
    if (!offscreen) {
        // The assets are known once the world is set up, which is before the first frame.
        if (!iconShown) ShowIcon(engine);
        return platform->Frame();
    }
    engine.Step(kVirtualFrame);
    platform->Device().Apply();
    return true;
}

void SdlBackend::AddServices(engine::Engine& world, const Options& options,
                             const std::filesystem::path& dataDir) {
    AddDesktopServices(world, options, dataDir);
}

}  // namespace spotfive

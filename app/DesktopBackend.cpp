// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesktopBackend.h"

#include <iostream>

#include "app/GameApp.h"
#include "app/HeadlessBackend.h"
#include "app/ScriptDataFolder.h"
#include "engine/core/Engine.h"
#include "engine/services/CurlHttpClient.h"
#include "platform/desktop/DesktopNativeHost.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/DesktopWebView.h"
#include "platform/desktop/DiskFaults.h"
#include "platform/desktop/FolderGallery.h"
#include "platform/null/NullUrlOpener.h"
#ifdef SPOT_HAVE_SDL
#include "app/SdlBackend.h"
#endif

namespace spotfive {

namespace {

// Chooses the devices a desktop run plays on and, in a separate step, fills its world with the
// platform's services. OpenDesktopBackend decides by the headless flag and the wish for
// screenshots: a failed offscreen renderer falls back to the null devices, while a failed window
// gives null. AddDesktopServices needs the data folder and decides for each service whether a
// headless or scripted run gets a harmless substitute. GameApp's short constructor passes the
// opener along as a function.
constexpr int kDefaultScreenWidth = 720;
constexpr int kDefaultScreenHeight = 1280;

void Problem(const std::string& text) {
    std::cerr << "spotfive: " << text << '\n';
}

}  // namespace

GameApp::GameApp(Options options) : GameApp(std::move(options), OpenDesktopBackend) {}

std::unique_ptr<Backend> OpenDesktopBackend(engine::Engine& world, const Options& options,
                                            bool screenshots) {
    // A file size limit (`ulimit -f`) makes writes fail, as a full disk does; it must not end
    // the game.
    engine::IgnoreFileSizeSignal();
    // Each side falls back on its own: a width of 500 with a height of 0 gives 500 by 1280. Only
    // the headless backends get these numbers; the window reads the options itself.
    const int width = options.windowWidth > 0 ? options.windowWidth : kDefaultScreenWidth;
    const int height = options.windowHeight > 0 ? options.windowHeight : kDefaultScreenHeight;
    if (options.headless) {
#ifdef SPOT_HAVE_SDL
        // Pictures of the real screens need the real renderer; it draws offscreen.
        if (screenshots) {
            // A failure here is only logged, and control drops out of the block to the
            // HeadlessBackend below.
            std::string error;
            if (auto backend = SdlBackend::OpenOffscreen(
                    world, width, height, error, options.screenRoomWidth, options.screenRoomHeight))
                return backend;
            world.log.Warning("no offscreen renderer (" + error +
                              "); screenshots show the null renderer's rough drawing");
        }
#else
        (void)screenshots;
#endif
        return std::make_unique<HeadlessBackend>(world, width, height);
    }
#ifdef SPOT_HAVE_SDL
    std::string error;
    // There is no fallback for a window, so the caller has to check for null.
    if (auto backend = SdlBackend::OpenWindow(world, options, error)) return backend;
    Problem("cannot open a window: " + error);
    Problem("run with --headless to play without a display");
    return nullptr;
#else
    Problem("this build has no window (built without SDL); run with --headless");
    return nullptr;
#endif
}

void AddDesktopServices(engine::Engine& world, const Options& options,
                        const std::filesystem::path& dataDir) {
    engine::DesktopPaths desktop;
    world.services.Own<engine::NativeHost>(std::make_shared<engine::DesktopNativeHost>(world));
    const std::filesystem::path pictures =
        options.headless ? dataDir / "pictures" : desktop.PicturesDir();
    world.services.Own<engine::Gallery>(
        std::make_shared<engine::FolderGallery>(pictures, world.log));
    // Web addresses go to the desktop's browser; headless and scripted runs only trace them.
    if (options.headless || options.script)
        world.services.Own<engine::UrlOpener>(std::make_shared<engine::NullUrlOpener>(world.log));
    else
        world.services.Own<engine::UrlOpener>(
            std::make_shared<engine::DesktopUrlOpener>(world.log));
    // Stays null in a headless run, and the web view factory below is then made with a null
    // client. Otherwise it borrows the client that the world's services own, so this block has to
    // come before the factory. A scripted run in a window does get a client, though its web
    // addresses are only traced.
    engine::HttpClient* http = nullptr;
    if (!options.headless) {
        engine::CurlHttpClient::Options httpOptions;
        httpOptions.log = &world.log;
        http = &world.services.Own<engine::HttpClient>(
            std::make_shared<engine::CurlHttpClient>(std::move(httpOptions)));
    }
    world.services.Own<engine::WebViewFactory>(
        std::make_shared<engine::DesktopWebView::Factory>(http, world.log));
    // A script's `disk` lines make faults of the data folder's disk.
    if (options.script) world.services.Own<ScriptDisk>(std::make_shared<ScriptDataFolder>(dataDir));
}

}  // namespace spotfive

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WebBackend.h"

#include <iostream>

#include "app/WebLevelMaker.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/AssetFetch.h"
#include "platform/desktop/DesktopNativeHost.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/web/WebFetch.h"
#include "platform/web/WebHttpClient.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebServices.h"
#include "qa/ScriptProbe.h"

namespace spotfive {

WebBackend::WebBackend(std::unique_ptr<engine::WebPlatform> platform)
    : platform(std::move(platform)) {}

// The platform takes its renderer service back as it goes (after the screenshots' wrapper).
WebBackend::~WebBackend() = default;

std::unique_ptr<Backend> WebBackend::Open(engine::Engine& world, const Options&, bool) {
    std::string error;
    auto platform = engine::WebPlatform::Create(world, error);
    if (!platform) {
        std::cerr << "spotfive: cannot draw on the page: " << error << '\n';
        return nullptr;
    }
    return std::unique_ptr<Backend>(new WebBackend(std::move(platform)));
}

engine::Renderer& WebBackend::Renderer() {
    return platform->Sdl().Renderer();
}

engine::InputSource* WebBackend::DeviceInput() {
    return platform->Input();
}

bool WebBackend::Frame(engine::Engine& world) {
    platform->Frame();
    // What became of the saved data's write-outs: the store says a failure as a failed save.
    std::string reason;
    const auto report = engine::WebPage::TakeStorageReport(reason);
    if (report != engine::WebPage::StorageReport::None)
        if (auto* prefs = world.services.Get<engine::Preferences>()) {
            if (report == engine::WebPage::StorageReport::Failed)
                prefs->WriteOutFailed(reason);
            else
                prefs->WriteOutWorked();
        }
    // The level pictures asked for during the splash and the sounds come once it has given
    // way to the main menu, so that the start downloads nothing but the engine and what the
    // first screens show (a loop asked for before starts when its sound is here).
    if (!started && assets)
        if (auto* probe = world.services.Get<ScriptProbe>()) {
            const auto state = probe->ScreenState(world);
            if (state && *state != "Splash") {
                started = true;
                assets->Release();
                assets->RequestFolder("sounds/");
            }
        }
    return true;
}

std::function<std::string()> WebBackend::SavedDataReadable() {
    // An empty /data after a failed read is no new store: writing into it, and out, would
    // replace what the browser keeps.
    return [] { return engine::WebPage::StorageReadProblem(); };
}

void WebBackend::AddServices(engine::Engine& world, const Options&,
                             const std::filesystem::path& dataDir) {
    // Each flush of the store goes out to the browser's storage, so a closed tab loses
    // nothing saved (the page also writes it out when it is hidden).
    if (auto* prefs = world.services.Get<engine::Preferences>())
        prefs->afterFlush = [] { engine::WebPage::SyncStorage(); };
    auto fetch = std::make_shared<engine::WebAssetFetch>(world.resources, world.log,
                                                         "/web/remote-assets.txt");
    assets = fetch.get();
    assets->Hold();
    world.services.Own<engine::WebAssetFetch>(fetch);
    // Levels past the pack and the daily puzzle, made in a worker of the page and kept with
    // the saved data; every other asset the page's fetch brings over.
    auto maker =
        std::make_shared<WebLevelMaker>(world.resources, world.log, dataDir / "levels", *fetch);
    world.services.Provide<engine::AssetFetch>(maker.get());
    world.services.Own<LevelMaker>(maker);
    // The phone host's stand-in, as on the desktop: it answers like a phone host would.
    world.services.Own<engine::NativeHost>(std::make_shared<engine::DesktopNativeHost>(world));
    world.services.Own<engine::Gallery>(std::make_shared<engine::WebGallery>(world.log));
    world.services.Own<engine::UrlOpener>(std::make_shared<engine::WebUrlOpener>(world.log));
    world.services.Own<engine::HttpClient>(std::make_shared<engine::WebHttpClient>(world.log));
    screenshots = std::make_unique<engine::WebScreenshots>(platform->Sdl().Renderer());
    world.services.Provide<engine::Renderer>(screenshots.get());
}

std::unique_ptr<engine::InputSource> WebBackend::ScriptedInput(engine::InputSource& player) {
    engine::InputSource* device = DeviceInput();
    if (!device) return Backend::ScriptedInput(player);
    return std::make_unique<engine::WebTouchRelay>(*device, player, platform->Sdl().Window());
}

}  // namespace spotfive

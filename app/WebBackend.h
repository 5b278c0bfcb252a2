// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "app/Backend.h"

namespace engine {
class WebAssetFetch;
class WebPlatform;
}  // namespace engine

namespace spotfive {

// The browser's page: platform/web's devices, the page's services (HTTP over fetch, the
// gallery as a download, web addresses in a new tab, the level pictures fetched when a level
// needs them and the sounds once the main menu shows, the saved data written out to the browser's
// storage after each flush), and a script played through the page's real input (WebTouchRelay).
class WebBackend : public Backend {
public:
    // Null, with the problem written to stderr, when the canvas cannot be drawn on.
    static std::unique_ptr<Backend> Open(engine::Engine& world, const Options& options,
                                         bool screenshots);
    ~WebBackend() override;

    engine::Renderer& Renderer() override;
    engine::InputSource* DeviceInput() override;
    bool Frame(engine::Engine& engine) override;
    std::function<std::string()> SavedDataReadable() override;
    bool RealTime() const override { return true; }
    void AddServices(engine::Engine& world, const Options& options,
                     const std::filesystem::path& dataDir) override;
    std::unique_ptr<engine::InputSource> ScriptedInput(engine::InputSource& player) override;

    engine::WebPlatform& Platform() { return *platform; }

private:
    explicit WebBackend(std::unique_ptr<engine::WebPlatform> platform);
    std::unique_ptr<engine::WebPlatform> platform;
    std::unique_ptr<engine::Renderer> screenshots;  // the renderer service while it lives
    engine::WebAssetFetch* assets = nullptr;        // the world's AssetFetch service (it owns it)
    bool started = false;  // the splash has given way: the held fetches went out
};

}  // namespace spotfive

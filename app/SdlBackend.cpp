#include "app/SdlBackend.h"

#include "engine/core/Engine.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"

namespace spotfive {

namespace {
constexpr float kVirtualFrame = 1.f / 60.f;
}

std::unique_ptr<SdlBackend> SdlBackend::OpenWindow(engine::Engine& engine, int width, int height,
                                                   std::string& error) {
    engine::PlatformOptions options;
    options.window.width = width;
    options.window.height = height;
    auto platform = engine::SdlPlatform::Create(engine, options, error);
    if (!platform) return nullptr;
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(platform), false));
}

std::unique_ptr<SdlBackend> SdlBackend::OpenOffscreen(engine::Engine& engine, int width, int height,
                                                      std::string& error) {
    engine::PlatformOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    auto platform = engine::SdlPlatform::Create(engine, options, error);
    if (!platform) return nullptr;
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(platform), true));
}

engine::Renderer& SdlBackend::Renderer() {
    return platform->Renderer();
}

engine::InputSource* SdlBackend::DeviceInput() {
    return platform->Input();
}

bool SdlBackend::Frame(engine::Engine& engine) {
    if (!offscreen) return platform->Frame();
    engine.Step(kVirtualFrame);
    platform->Device().Apply();
    return true;
}

}  // namespace spotfive

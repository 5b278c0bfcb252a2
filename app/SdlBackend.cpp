#include "app/SdlBackend.h"

#include <SDL.h>

#include "engine/core/Engine.h"

namespace spotfive {

SdlBackend::SdlBackend(engine::Log& log, std::unique_ptr<engine::SdlWindow> window)
    : log(log), window(std::move(window)) {
    fonts = std::make_unique<engine::FontLibrary>(log);
    renderer = std::make_unique<engine::SdlRenderer>(*this->window, *fonts, log);
    metrics = std::make_unique<engine::SdlFontMetrics>(*fonts);
    touches.SetMapping(this->window->Mapping());
}

SdlBackend::~SdlBackend() {
    // Renderer and fonts before the window they draw into.
    metrics.reset();
    renderer.reset();
    fonts.reset();
    window.reset();
}

std::unique_ptr<SdlBackend> SdlBackend::OpenWindow(engine::Log& log, int width, int height,
                                                   std::string& error) {
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    auto w = engine::SdlWindow::Open(options, error);
    if (!w) return nullptr;
    return std::unique_ptr<SdlBackend>(new SdlBackend(log, std::move(w)));
}

std::unique_ptr<SdlBackend> SdlBackend::OpenOffscreen(engine::Log& log, int width, int height,
                                                      std::string& error) {
    auto w = engine::SdlWindow::OpenOffscreen(width, height, error);
    if (!w) return nullptr;
    return std::unique_ptr<SdlBackend>(new SdlBackend(log, std::move(w)));
}

void SdlBackend::FillScreen(engine::Screen& s) const { window->FillScreen(s); }

bool SdlBackend::PumpEvents(engine::Engine& engine) {
    screen = &engine.screen;
    if (window->Offscreen()) return true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            window->Refresh();
            window->FillScreen(engine.screen);
            touches.SetMapping(window->Mapping());
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            touches.CancelAll();
        events.push_back(e);
    }
    return !quit;
}

void SdlBackend::Poll(engine::Input& input) {
    touches.BeginFrame(static_cast<double>(SDL_GetTicks64()) / 1000.0);
    // An event the emulator refuses (a finger that already changed phase this frame) waits
    // for the next frame, with everything after it, so the order of events is kept.
    while (!events.empty()) {
        if (!touches.Feed(events.front(), input)) break;
        events.pop_front();
    }
    touches.EndFrame(input);
}

void SdlBackend::Present() { renderer->Present(); }

}  // namespace spotfive

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"

namespace engine {

namespace {
// The longest sleep while nothing moves: what arrives without an event (a host's message, a
// download's answer) is taken within this.
constexpr double kLongestRest = 0.25;
}  // namespace

SdlPlatform::SdlPlatform(Engine& engine) : engine(engine) {}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(Engine& engine, const PlatformOptions& options,
                                                 std::string& error) {
    std::unique_ptr<SdlPlatform> p(new SdlPlatform(engine));
    p->window = options.headless ? SdlWindow::OpenOffscreen(options.width, options.height, error,
                                                            options.roomWidth, options.roomHeight)
                                 : SdlWindow::Open(options.window, error);
    if (!p->window) return nullptr;
    p->fonts = std::make_unique<FontLibrary>(engine.log);
    p->renderer = std::make_unique<SdlRenderer>(*p->window, *p->fonts, engine.log);
    p->metrics = std::make_unique<SdlFontMetrics>(*p->fonts);
    if (options.headless) {
        p->audio = std::make_unique<NullAudioDevice>();
        engine.screen.width = options.width;
        engine.screen.height = options.height;
    } else {
        p->audio = std::make_unique<SdlAudioDevice>(engine.resources, engine.log);
        p->input = std::make_unique<SdlInput>(p->window.get(), engine.screen);
        engine.inputSource = p->input.get();
        p->input->RouteWheelThrough(engine);
    }
    p->device = std::make_unique<SdlDevice>(engine, options.version);
    p->pacer = std::make_unique<FramePacer>(p->window->RefreshRate());
    engine.services.Provide<engine::Renderer>(p->renderer.get());
    engine.services.Provide<FontMetrics>(p->metrics.get());
    engine.services.Provide<AudioDevice>(p->audio.get());
    engine.services.Provide<Haptics>(p->device.get());
    return p;
}

SdlPlatform::~SdlPlatform() {
    // The engine's pointers are withdrawn here, before the members they point to are destroyed.
    engine.services.Remove<engine::Renderer>();
    engine.services.Remove<FontMetrics>();
    engine.services.Remove<AudioDevice>();
    engine.services.Remove<Haptics>();
    // An input source that someone else installed since is left in place.
    if (engine.inputSource == input.get()) engine.inputSource = nullptr;
}

bool SdlPlatform::Frame() {
    engine.Step(nextStep);
    device->Apply();
    // A frame that looks like the last one is not presented: the window keeps showing it.
    const bool repaint = input && input->TakeRepaint();
    if (renderer->HasUnshownFrame() || repaint) renderer->Present();
    const double quiet = std::min(engine.QuietSeconds(), kLongestRest);
    if (window->Offscreen() || quiet < pacer->Interval()) {
        nextStep = pacer->Next();
    } else {
        // Nothing moves: sleep until an event comes or the world's next change is due (a
        // delayed call, a script's next line), then step once by the whole time slept.
        const double left = quiet - pacer->SinceLast();
        if (left > 0.0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000.0)));
        nextStep = pacer->Rested(kLongestRest + 0.1);
    }
    return !QuitRequested();
}

void SdlPlatform::Run() {
    while (Frame()) {
    }
}

bool SdlPlatform::QuitRequested() const {
    // Headless there is no input, so this stays false and Run() does not return.
    return input && input->QuitRequested();
}

}  // namespace engine

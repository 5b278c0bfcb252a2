// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/SdlDevice.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "spot_version.h"

namespace engine {

namespace {
// Turns the engine's sleep time-out into SDL's screen saver switch and counts seconds from
// construction with SDL's performance counter. Apply compares the wish with `awake` and calls SDL
// only when the two differ; the destructor reads the same flag to allow the screen saver again.
double NowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

SdlDevice::SdlDevice(Engine& engine, std::string version) : engine(engine), start(NowSeconds()) {
    engine.version = version.empty() ? std::string(SPOT_VERSION_STRING) : std::move(version);
    engine.screen.fullScreen = false;
}

SdlDevice::~SdlDevice() {
    if (awake) SDL_EnableScreenSaver();
}

void SdlDevice::Apply() {
    const bool wantAwake = engine.screen.sleepTimeout == -1;
    if (wantAwake != awake) {
        if (wantAwake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
        awake = wantAwake;
        engine.log.Trace("device", wantAwake ? "screen kept awake" : "screen may sleep");
    }
    // Cleared on every call, so a full-screen request made since the last one does not stay set.
    engine.screen.fullScreen = false;
}

void SdlDevice::Vibrate() {
    engine.log.Trace("device", "vibrate");
}

double SdlDevice::TimeSinceStart() const {
    return NowSeconds() - start;
}

}  // namespace engine

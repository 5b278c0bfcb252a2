// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/core/Haptics.h"

namespace engine {

class Engine;

// The phone's device services as the desktop gives them: the game's sleep time-out keeps the
// screen awake (-1) or leaves it to the desktop; the window stays a window even when the game
// asks for full screen; vibration is a traced no-op; the application's version and the time
// since start.
class SdlDevice : public Haptics {
public:
    // `version` empty: the build's version.
    explicit SdlDevice(Engine& engine, std::string version = {});
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    // Once per frame, after the game's Update.
    void Apply();
    void Vibrate() override;
    double TimeSinceStart() const;
    bool ScreenKeptAwake() const { return awake; }

private:
    Engine& engine;
    double start;
    bool awake = false;
};

}  // namespace engine

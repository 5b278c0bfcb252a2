// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Backend.h"
#include "engine/audio/NullAudioDevice.h"
#include "platform/null/NullClock.h"
#include "platform/null/NullFontMetrics.h"
#include "platform/null/NullHaptics.h"
#include "platform/null/NullRenderer.h"

namespace spotfive {

// No display, no sound card: the null devices and a virtual clock at 60 frames a second. The
// sounds of a frame end with it (see Frame), so a run of any length holds few voices.
// Screenshots are the null renderer's rough drawing of the frame (the offscreen SDL backend
// draws the real picture).
class HeadlessBackend : public Backend {
public:
    HeadlessBackend(engine::Engine& engine, int width, int height);
    ~HeadlessBackend() override;

    engine::Renderer& Renderer() override { return renderer; }
    bool Frame(engine::Engine& engine) override;
    // Frames that a screen would have shown: those whose picture changed (Engine::pictureChanged).
    // Every frame is stepped as before; one that looks like the last is not presented.
    std::uint64_t Presents() const { return presents; }
    // The desktop's (AddDesktopServices).
    void AddServices(engine::Engine& world, const Options& options,
                     const std::filesystem::path& dataDir) override;

private:
    engine::Engine& engine;
    engine::NullRenderer renderer;
    engine::NullFontMetrics fonts;
    engine::NullAudioDevice audio;
    engine::NullHaptics haptics;
    engine::NullClock clock;
    std::uint64_t presents = 0;
};

}  // namespace spotfive

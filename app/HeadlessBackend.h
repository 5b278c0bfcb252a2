#pragma once

#include "app/Backend.h"
#include "engine/audio/NullAudioDevice.h"
#include "platform/null/NullFontMetrics.h"
#include "platform/null/NullRenderer.h"

namespace spotfive {

// No display, no sound card: the null devices. Screenshots are the null renderer's rough
// rasterisation of the draw list (use the offscreen SDL backend for real pictures).
class HeadlessBackend : public Backend {
public:
    HeadlessBackend(engine::Log& log, int width, int height) : renderer(&log, width, height) {}

    engine::Renderer& Renderer() override { return renderer; }
    engine::FontMetrics& Fonts() override { return fonts; }
    engine::AudioDevice& Audio() override { return audio; }

private:
    engine::NullRenderer renderer;
    engine::NullFontMetrics fonts;
    engine::NullAudioDevice audio;
};

}  // namespace spotfive

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HeadlessBackend.h"

#include "app/DesktopBackend.h"
#include "engine/core/Engine.h"

namespace spotfive {

HeadlessBackend::HeadlessBackend(engine::Engine& engine, int width, int height)
    : engine(engine), renderer(&engine.log, width, height), haptics(engine.log), clock(1.f / 60.f) {
    engine.screen.width = width;
    engine.screen.height = height;
    engine.services.Provide<engine::Renderer>(&renderer);
    engine.services.Provide<engine::FontMetrics>(&fonts);
    engine.services.Provide<engine::AudioDevice>(&audio);
    // Silent, but a missing or damaged sound is said as a real device would say it.
    audio.CheckClipsIn(engine.resources, engine.log);
    engine.services.Provide<engine::Haptics>(&haptics);
}

HeadlessBackend::~HeadlessBackend() {
    engine.services.Remove<engine::Renderer>();
    engine.services.Remove<engine::FontMetrics>();
    engine.services.Remove<engine::AudioDevice>();
    engine.services.Remove<engine::Haptics>();
}

bool HeadlessBackend::Frame(engine::Engine& world) {
    clock.Tick(world);
    if (world.pictureChanged) ++presents;
    // No sound card plays a headless run's sounds out: its one-shots end with the frame that
    // started them and none is remembered, so hours of play hold no more voices than a frame
    // (loops still play until stopped). Scripts hear sounds through the trace, not the device.
    audio.FinishOneShots();
    audio.ClearHistory();
    return true;
}

void HeadlessBackend::AddServices(engine::Engine& world, const Options& options,
                                  const std::filesystem::path& dataDir) {
    AddDesktopServices(world, options, dataDir);
}

}  // namespace spotfive

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Haptics.h"
#include "engine/ui/DrawList.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/sdl/SdlTestEnv.h"

using namespace engine;

namespace {

// Runs the platform's whole life against one engine without a display: creating it sets the screen
// size and registers the devices as services, one frame draws through the engine's hook into an
// offscreen target that is read back, and destroying it withdraws the services. The engine is
// declared outside the inner block so that it outlives the platform and can be asked afterwards.
TEST(SdlPlatform, HeadlessProvidesTheDevicesDrawsOffscreenAndTakesThemBack) {
    UseHeadlessSdl();
    Engine engine;
    PlatformOptions options;
    options.headless = true;
    options.width = 180;
    options.height = 320;
    std::string error;
    {
        auto platform = SdlPlatform::Create(engine, options, error);
        ASSERT_TRUE(platform) << error;
        EXPECT_EQ(engine.screen.width, 180);
        EXPECT_EQ(engine.screen.height, 320);
        ASSERT_NE(engine.services.Get<Renderer>(), nullptr);
        ASSERT_NE(engine.services.Get<FontMetrics>(), nullptr);
        ASSERT_NE(engine.services.Get<AudioDevice>(), nullptr);
        EXPECT_EQ(platform->Input(), nullptr);
        // The game reaches the vibration through the world, and it shows in the trace.
        ASSERT_NE(engine.services.Get<Haptics>(), nullptr);
        engine.services.Get<Haptics>()->Vibrate();
        EXPECT_EQ(engine.log.TraceOf("device"), (std::vector<std::string>{"vibrate"}));
        EXPECT_GT(engine.services.Get<FontMetrics>()->Measure("NÍVEL", "", 20, 0).x, 0.f);

        // Frame runs this hook, which finds the renderer through the services as game code would.
        engine.afterRender = [](Engine& e) {
            DrawList list;
            list.background = Color(0, 1, 0, 1);
            e.services.Get<Renderer>()->Draw(list);
        };
        EXPECT_TRUE(platform->Frame());
        int w = 0, h = 0;
        std::vector<std::uint8_t> px;
        ASSERT_TRUE(platform->Renderer().ReadPixels(w, h, px));
        EXPECT_EQ(w, 180);
        // Byte 1 is the green channel of the first RGBA pixel, full because the background is pure
        // green.
        EXPECT_EQ(px[1], 255);
        engine.afterRender = nullptr;
    }
    // The platform ended with the block above; a lookup must now give null, not a pointer to a
    // destroyed device.
    EXPECT_EQ(engine.services.Get<Renderer>(), nullptr);
    EXPECT_EQ(engine.services.Get<AudioDevice>(), nullptr);
    EXPECT_EQ(engine.services.Get<Haptics>(), nullptr);
}

}  // namespace

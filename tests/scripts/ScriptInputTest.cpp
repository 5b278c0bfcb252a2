// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/ScriptInput.h"
#include "engine/core/Engine.h"
#include "platform/null/NullClock.h"
#include "platform/null/NullInput.h"
#include "qa/ScriptParser.h"
#include "qa/ScriptPlayer.h"

namespace spotfive {
namespace {

// The device is still polled (its window events matter) but only the script's fingers count.
TEST(ScriptInput, ReplacesTheDevicesFingersAndKeysWithTheScripts) {
    engine::Engine world;
    LogRecorder recorder;
    recorder.Attach(world.log);
    auto parsed = ScriptParser::Parse("tap @10,10", "s.qa");
    ASSERT_TRUE(parsed.Ok());
    ScriptPlayer player(world, parsed.script, recorder);
    engine::NullInput device;
    // Finger 5 and the escape key must not reach the world; the script's tap arrives as finger 0.
    device.QueueTouch(engine::Touch{5, engine::TouchPhase::Began, {300, 300}, {}, 1});
    device.QueueKey("escape");
    ScriptInput input(&device, player);
    world.inputSource = &input;
    const engine::NullClock clock;

    clock.Tick(world);
    ASSERT_EQ(world.input.TouchCount(), 1);
    EXPECT_EQ(world.input.Touches()[0].fingerId, 0);
    // Scripts count y from the top, the world from the bottom: 1280 - 10 = 1270.
    EXPECT_EQ(world.input.Touches()[0].position, engine::Vec2(10, 1270));
    clock.Tick(world);
    EXPECT_TRUE(world.input.KeysDown().empty());
    EXPECT_EQ(world.input.Touches().at(0).phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(device.Idle());  // both device frames were consumed
}

}  // namespace
}  // namespace spotfive

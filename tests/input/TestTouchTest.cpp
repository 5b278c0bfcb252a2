// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "input/TestTouch.h"
#include "tests/input/InputWorld.h"

using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Marker a takes the movement reported in the touch, while marker b takes the position minus
// lastPos: (130, 90) - (100, 100) = (30, -10). The second finger at (9, 9) affects neither.
TEST(TestTouch, MarkersFollowTheFirstTouchAndTheConsoleShowsBothMovements) {
    inputtest::InputWorld w;
    engine::SceneObject& host = w.engine.CreateObject("debug");
    auto& probe = host.AddComponent<spotfive::TestTouch>();
    engine::SceneObject& a = w.canvas->AddChild("a");
    engine::SceneObject& b = w.canvas->AddChild("b");
    auto& console = w.canvas->AddChild("console").AddComponent<engine::Text>();
    probe.testRTa = &a;
    probe.testRTb = &b;
    probe.console = &console;

    w.Frame({Touch{0, TouchPhase::Began, {100, 100}, {}, 1}});
    // The press only records the position, which the next frame needs as its starting point for
    // measuring.
    EXPECT_EQ(probe.lastPos, (Vec2{100, 100}));
    // The engine's movement and the measured one differ on purpose here.
    w.Frame({Touch{0, TouchPhase::Moved, {130, 90}, {25, -5}, 1},
             Touch{1, TouchPhase::Began, {9, 9}, {}, 1}});
    EXPECT_EQ(a.rect.anchoredPosition, (Vec2{25, -5}));
    EXPECT_EQ(b.rect.anchoredPosition, (Vec2{30, -10}));
    EXPECT_EQ(console.text, "UD:(25.0, -5.0) CD:(30.0, -10.0)");
    // The release repeats the last position, so measuring it as a movement would reset marker b to
    // (0, 0).
    w.Frame({Touch{0, TouchPhase::Ended, {130, 90}, {}, 1}});
    EXPECT_EQ(b.rect.anchoredPosition, (Vec2{30, -10}));
    w.Step();  // no touch: nothing
    EXPECT_EQ(console.text, "UD:(25.0, -5.0) CD:(30.0, -10.0)");
}

}  // namespace

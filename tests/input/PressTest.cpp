// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "input/UiDetectTouch.h"
#include "input/UiHoldableButton.h"
#include "tests/input/InputWorld.h"

using engine::TouchPhase;
using engine::Vec2;
using inputtest::Counter;
using inputtest::InputWorld;

namespace {

// Frames of 1/8 s: 24 of them are exactly 3 seconds.
struct HoldWorld : InputWorld {
    engine::SceneObject* button = nullptr;
    spotfive::UiHoldableButton* hold = nullptr;
    Counter fired;
    const Vec2 at{200, 200};

    HoldWorld() {
        // 1/8 has an exact binary form, so the frame times add up without rounding error and the
        // limit falls exactly on frame 24.
        frame = 0.125f;
        button = &AddPanel("button_reset", {100, 100, 200, 200});
        hold = &button->AddComponent<spotfive::UiHoldableButton>();
        hold->holdSeconds = 3.f;
        fired.Listen(hold->onTouch);
    }
    // Presses, then keeps the finger down until `frames` frames (the press's included) ran.
    void Hold(int frames) {
        // The press frame counts as held time: 24 frames are one Began and 23 Stationary records.
        Touch(TouchPhase::Began, at);
        for (int i = 1; i < frames; ++i) Touch(TouchPhase::Stationary, at);
    }
};

TEST(UiHoldableButton, FiresOnceWhenHeldLongEnough) {
    struct Case {
        int frames;  // of 1/8 s held
        bool release;
        int want;
    };
    // 23 frames are 2.875 s and fall short; 80 frames are 10 s, over three times the limit, and
    // still fire once.
    for (Case c : {Case{23, true, 0}, Case{24, false, 1}, Case{24, true, 1}, Case{80, false, 1}}) {
        HoldWorld w;
        w.Hold(c.frames);
        if (c.release) w.Touch(TouchPhase::Ended, w.at);
        // Another 3.75 s without touches, enough for a hold that wrongly went on counting to fire.
        for (int i = 0; i < 30; ++i) w.Step();
        EXPECT_EQ(w.fired.count, c.want) << c.frames << " frames";
    }
}

TEST(UiHoldableButton, ReleaseCancelsAndTheNextPressStartsFromZero) {
    HoldWorld w;
    w.Hold(20);  // 2.5 s
    w.Touch(TouchPhase::Ended, w.at);
    EXPECT_FALSE(w.hold->holdingFlag);
    // Together the presses last 5 s, but each alone just 2.5 s.
    w.Hold(20);
    EXPECT_EQ(w.fired.count, 0) << "the two presses do not add up";
    w.Hold(24);
    EXPECT_EQ(w.fired.count, 1);
}

TEST(UiHoldableButton, PressCutShortByHidingNeverFiresLater) {
    HoldWorld w;
    w.Hold(16);  // 2 s
    // Hiding the button ends the press without any release record; the 5 s after it is shown again
    // must not complete the hold.
    w.button->SetActive(false);
    w.Step();
    w.button->SetActive(true);
    for (int i = 0; i < 40; ++i) w.Step();
    EXPECT_EQ(w.fired.count, 0);
}

// What the player sees of a hold: a fill that grows with the time held, drains back when the
// finger lifts early, stays full with the done mark once fired, and is empty again when the
// button is hidden.
TEST(UiHoldableButton, ShowsTheHoldGrowingAndItsEnd) {
    HoldWorld w;
    engine::SceneObject& fill = w.button->AddChild("progress");
    engine::SceneObject& done = w.button->AddChild("done");
    w.hold->progressFill = &fill;
    w.hold->doneMark = &done;
    w.hold->drainSeconds = 0.25f;  // two frames
    w.button->SetActive(false);    // as a scene shows it: the fields set, then enabled
    w.button->SetActive(true);
    w.Step();
    EXPECT_FALSE(done.ActiveSelf());
    EXPECT_FLOAT_EQ(fill.rect.anchorMax.x, 0.f);

    w.Hold(12);  // 1.5 s of 3
    EXPECT_NEAR(fill.rect.anchorMax.x, 0.5f, 0.05f);
    w.Touch(TouchPhase::Ended, w.at);
    for (int i = 0; i < 3; ++i) w.Step();
    EXPECT_FLOAT_EQ(fill.rect.anchorMax.x, 0.f) << "drained";
    EXPECT_FALSE(done.ActiveSelf());

    w.Hold(24);
    ASSERT_EQ(w.fired.count, 1);
    w.Touch(TouchPhase::Ended, w.at);
    for (int i = 0; i < 4; ++i) w.Step();
    EXPECT_FLOAT_EQ(fill.rect.anchorMax.x, 1.f) << "a done hold stays full";
    EXPECT_TRUE(done.ActiveSelf());

    w.button->SetActive(false);
    w.button->SetActive(true);
    EXPECT_FLOAT_EQ(fill.rect.anchorMax.x, 0.f);
    EXPECT_FALSE(done.ActiveSelf());
}

TEST(UiDetectTouch, PressRaisesAtOnceReleaseNothing) {
    InputWorld w;
    engine::SceneObject& panel = w.AddPanel("panel", {0, 0, 300, 300});
    auto& detect = panel.AddComponent<spotfive::UiDetectTouch>();
    Counter touched;
    touched.Listen(detect.onTouch);
    w.Touch(TouchPhase::Began, {100, 100});
    EXPECT_EQ(touched.count, 1);
    w.Touch(TouchPhase::Stationary, {100, 100});
    w.Touch(TouchPhase::Ended, {100, 100});
    EXPECT_EQ(touched.count, 1);
    w.Touch(TouchPhase::Began, {500, 500});  // elsewhere
    EXPECT_EQ(touched.count, 1);
}

}  // namespace

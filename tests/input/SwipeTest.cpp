// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "input/UiSwipeSurface.h"
#include "tests/input/InputWorld.h"

using engine::TouchPhase;
using engine::Vec2;
using inputtest::Counter;
using inputtest::InputWorld;

namespace {

// A full-screen swipe surface and a button-sized panel in front of it at the lower left.
struct SwipeWorld : InputWorld {
    // Not owned here: the component belongs to the surface object.
    spotfive::UiSwipeSurface* swipe = nullptr;
    // Listen captures the counter's address, so a SwipeWorld must stay where it was built for as
    // long as its events can fire.
    Counter left, right;

    explicit SwipeWorld(float scale = 1.f) : InputWorld(scale) {
        // The order of these two calls matters. The later child lies in front, so the cover has to
        // be added second to win the corner that both panels share.
        engine::SceneObject& surface = AddPanel("surface", {0, 0, 720, 1280}, "SwipeSurface");
        AddPanel("cover", {0, 0, 100, 100}, "Button");
        swipe = &surface.AddComponent<spotfive::UiSwipeSurface>();
        swipe->canvas = canvas->GetComponent<engine::Canvas>();
        left.Listen(swipe->onSwipeLeft);
        right.Listen(swipe->onSwipeRight);
        Step();
    }
};

// The distance to pass is 80 px times the canvas scale factor, and it must be exceeded: 80 fails
// and 81 passes at scale 1, while scale 2 needs more than 160. Length is taken over both axes, but
// the side comes from x alone, which is why a purely vertical move of 81 px still counts, as a
// right swipe.
TEST(UiSwipeSurface, SwipeWithinTimeAndPastTheDistance) {
    struct Case {
        const char* what;
        float scale;
        Vec2 move;  // from the start point, reached at the last step
        // With 3, the press is followed by two stationary frames and the move, so the move arrives
        // 3 x 0.1 = 0.3 s after the press. With 5 it arrives after 0.5 s, which is too late.
        int steps;  // frames of 0.1 s after the press
        int wantLeft, wantRight;
    };
    const Case cases[] = {
        {"81 px left after 0.3 s", 1.f, {-81, 0}, 3, 1, 0},
        {"81 px right after 0.3 s", 1.f, {81, 0}, 3, 0, 1},
        {"exactly 0 in x, past the distance, counts as right", 1.f, {0, 81}, 3, 0, 1},
        {"80 px is not past the distance", 1.f, {-80, 0}, 3, 0, 0},
        {"81 px left after 0.5 s", 1.f, {-81, 0}, 5, 0, 0},
        {"scale factor 2: 81 px is short of 160", 2.f, {-81, 0}, 3, 0, 0},
        {"scale factor 2: 161 px", 2.f, {-161, 0}, 3, 1, 0},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps counts and touch state from carrying over.
        SwipeWorld w(c.scale);
        const Vec2 start{400, 600};
        w.Touch(TouchPhase::Began, start);
        for (int i = 1; i < c.steps; ++i) w.Touch(TouchPhase::Stationary, start);
        w.Touch(TouchPhase::Moved, start + c.move);
        EXPECT_EQ(w.left.count, c.wantLeft) << c.what;
        EXPECT_EQ(w.right.count, c.wantRight) << c.what;
    }
}

// The moves come 0.1, 0.2 and 0.3 s after the press, all early enough for a swipe, so time is not
// what silences the later ones. The first, at -90, raises the left swipe; -200 and +150 are also
// past 80 px but must add nothing.
TEST(UiSwipeSurface, TouchRaisesAtMostOneSwipe) {
    SwipeWorld w;
    const Vec2 start{400, 600};
    w.Touch(TouchPhase::Began, start);
    w.Touch(TouchPhase::Moved, start + Vec2{-90, 0});
    w.Touch(TouchPhase::Moved, start + Vec2{-200, 0});
    w.Touch(TouchPhase::Moved, start + Vec2{150, 0});
    w.Touch(TouchPhase::Ended, start + Vec2{150, 0});
    EXPECT_EQ(w.left.count, 1);
    EXPECT_EQ(w.right.count, 0);
    // The next touch on the surface starts afresh.
    w.Touch(TouchPhase::Began, start);
    w.Touch(TouchPhase::Moved, start + Vec2{100, 0});
    EXPECT_EQ(w.right.count, 1);
}

// Each finger moves 200 px left within one frame, which would be a swipe for a single finger. Only
// the second finger keeps the count at zero.
TEST(UiSwipeSurface, TwoFingersRaiseNothing) {
    SwipeWorld w;
    w.Frame({{0, TouchPhase::Began, {400, 600}, {}, 1}, {1, TouchPhase::Began, {500, 600}, {}, 1}});
    w.Frame({{0, TouchPhase::Moved, {200, 600}, {}, 1}, {1, TouchPhase::Moved, {300, 600}, {}, 1}});
    EXPECT_EQ(w.left.count + w.right.count, 0);
}

TEST(UiSwipeSurface, TouchThatBeginsOnAnElementInFrontRaisesNothing) {
    SwipeWorld w;
    // A short tap on the surface first: it must not lend its start point to the next touch.
    w.Touch(TouchPhase::Began, {400, 600});
    w.Touch(TouchPhase::Ended, {400, 600});
    w.Touch(TouchPhase::Began, {50, 50});  // on the cover, 550 px from the tap
    w.Touch(TouchPhase::Stationary, {50, 50});
    // This drag runs 250 px to the right of its own press in 0.2 s and ends over the surface, so
    // it would be a right swipe if where the touch began did not matter.
    w.Touch(TouchPhase::Moved, {300, 50});
    EXPECT_EQ(w.left.count + w.right.count, 0);
}

TEST(UiSwipeSurface, RaycastAnswersForTheFrontMostElementOnly) {
    SwipeWorld w;
    EXPECT_TRUE(w.swipe->RaycastForGameSurface({400, 600}));
    EXPECT_FALSE(w.swipe->RaycastForGameSurface({50, 50})) << "covered by the panel in front";
    // x = 900 lies beyond the 720 units that the surface spans.
    EXPECT_FALSE(w.swipe->RaycastForGameSurface({900, 600})) << "nothing there";
    // Hits are listed front to back, so the cover comes before the surface beneath it.
    const auto hits = w.swipe->RaycastUi({50, 50});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].name, "cover");
    EXPECT_EQ(hits[1].name, "surface");
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "input/GameInputController.h"
#include "tests/ui/GameViewWorld.h"

using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;
using gametest::GameViewWorld;

namespace {

// The game view with the game surface input on it, driven by fingers through the real input
// path: both pictures must follow together, whichever picture the fingers are on.
struct DragWorld : GameViewWorld {
    spotfive::GameInputController* surface = nullptr;
    DragWorld() {
        ui->GameSetUi(1);
        surface = &viewGame->AddComponent<spotfive::GameInputController>();
        surface->logicController = logic;
        surface->uiController = ui;
        surface->canvas = canvasObject->GetComponent<engine::Canvas>();
        ShowGame();
    }
    void Fingers(std::vector<Touch> touches) {
        input.Queue({touches, {}, {}, touches.front().position});
        Tick();
    }
    static Touch T(int finger, TouchPhase phase, Vec2 at) { return {finger, phase, at, {}, 1}; }
    void ExpectInStep(const char* what) const {
        const Vec2 a = ScrollA().NormalizedPosition();
        const Vec2 b = ScrollB().NormalizedPosition();
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
        EXPECT_EQ(imageA->rect.localScale, imageB->rect.localScale) << what;
        const Vec2 offA = ScreenOf(*imageA) - ScreenOf(*maskA);
        const Vec2 offB = ScreenOf(*imageB) - ScreenOf(*maskB);
        EXPECT_NEAR(offA.x, offB.x, 1e-2f) << what;
        EXPECT_NEAR(offA.y, offB.y, 1e-2f) << what;
    }
};

TEST(GameViewDrag, AOneFingerDragOnOnePictureMovesBothNotJustTheScrollViewUnderIt) {
    DragWorld w;
    w.ui->GameZoomUpdate(1.f);  // zoomed, so there is room to pan
    w.ExpectInStep("zoomed");
    const Vec2 before = w.ScrollA().NormalizedPosition();
    const Vec2 a = GameViewWorld::ScreenOf(*w.imageA);
    w.Fingers({DragWorld::T(0, TouchPhase::Began, a)});
    for (int i = 1; i <= 12; ++i)
        w.Fingers({DragWorld::T(0, TouchPhase::Moved, a + Vec2{-8.f * i, 0})});
    w.Fingers({DragWorld::T(0, TouchPhase::Ended, a + Vec2{-96, 0})});
    w.Tick(10);  // no inertia of its own either
    w.ExpectInStep("after a drag on picture A");
    EXPECT_GT(w.ScrollA().NormalizedPosition().x, before.x) << "dragged left: the view goes right";
    // The wheel over picture B, which a scroll view would take for itself, moves neither.
    const Vec2 moved = w.ScrollA().NormalizedPosition();
    w.input.Queue({{}, {}, {0.f, 3.f}, GameViewWorld::ScreenOf(*w.imageB)});
    w.Tick();
    w.ExpectInStep("after the wheel");
    EXPECT_EQ(w.ScrollB().NormalizedPosition().y, moved.y);
}

}  // namespace

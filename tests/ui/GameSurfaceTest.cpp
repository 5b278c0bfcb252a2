// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/GameInputController.h"
#include "tests/ui/GameViewWorld.h"

using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;
using gametest::GameViewWorld;

namespace {

// The game surface input on the game view of the presentation, as the main scene places it;
// hits and misses are written down instead of reaching the game.
class SurfaceInput : public spotfive::GameInputController {
public:
    std::vector<std::string> taps;

protected:
    void SendGameHit(int id) override { taps.push_back("hit " + std::to_string(id)); }
    void SendGameMiss(int touchedImage, Vec2) override {
        taps.push_back("miss " + std::to_string(touchedImage));
    }
};

struct SurfaceWorld : GameViewWorld {
    SurfaceInput* surface = nullptr;

    SurfaceWorld() {
        ui->GameSetUi(1);
        ShowGame();
        surface = &viewGame->AddComponent<SurfaceInput>();
        surface->logicController = logic;
        surface->uiController = ui;
        surface->canvas = canvasObject->GetComponent<engine::Canvas>();
        Tick();
    }
    void Frame(std::vector<Touch> touches) {
        input.Queue({std::move(touches), {}, {}, {}});
        Tick();
    }
    Vec2 CentreA() const { return ScreenOf(*imageA); }
};

Touch T(int finger, TouchPhase phase, Vec2 at) {
    return Touch{finger, phase, at, {}, 1};
}

TEST(GameSurface, PinchZoomsBothPicturesAndTheLastFingerPansThemInStep) {
    SurfaceWorld w;
    const Vec2 a = w.CentreA() + Vec2{-100, 0};
    const Vec2 b = w.CentreA() + Vec2{100, 0};
    w.Frame({T(0, TouchPhase::Began, a)});
    w.Frame({T(0, TouchPhase::Stationary, a), T(1, TouchPhase::Began, b)});
    EXPECT_TRUE(w.zoomSprite->ActiveSelf()) << "the zoom indicator shows";
    // 120 px further apart in one frame of 1/60 s: ratio 120 x 0.25 / 60 = 0.5, scale 1.3.
    w.Frame({T(0, TouchPhase::Stationary, a), T(1, TouchPhase::Moved, b + Vec2{120, 0})});
    EXPECT_NEAR(w.surface->ZoomRatio(), 0.5f, 1e-4f);
    EXPECT_NEAR(w.imageA->rect.localScale.x, 1.3f, 1e-4f);
    EXPECT_EQ(w.imageA->rect.localScale, w.imageB->rect.localScale);
    EXPECT_EQ(w.zoomText->text, "50%");

    // The first finger lifts; the second drags 10 px to the right: the pictures follow.
    w.Frame({T(0, TouchPhase::Ended, a), T(1, TouchPhase::Stationary, b + Vec2{120, 0})});
    const Vec2 before = w.ScrollA().NormalizedPosition();
    w.Frame({T(1, TouchPhase::Moved, b + Vec2{130, 0})});
    EXPECT_NEAR(w.ScrollA().NormalizedPosition().x, before.x - 0.04f, 1e-4f);
    EXPECT_EQ(w.ScrollA().NormalizedPosition(), w.ScrollB().NormalizedPosition());
    w.Frame({T(1, TouchPhase::Ended, b + Vec2{130, 0})});
    EXPECT_NEAR(w.imageA->rect.localScale.x, 1.3f, 1e-4f) << "a zoom of 0.5 stays";
    EXPECT_TRUE(w.surface->taps.empty()) << "neither the pinch nor the pan is a tap";

    // Hidden and shown again (the pause view): the pictures stay zoomed and the next pinch goes
    // on from there rather than snapping them back to scale 1.
    w.viewGame->SetActive(false);
    w.viewGame->SetActive(true);
    EXPECT_NEAR(w.imageA->rect.localScale.x, 1.3f, 1e-4f);
    w.Frame({T(0, TouchPhase::Began, a)});
    w.Frame({T(0, TouchPhase::Stationary, a), T(1, TouchPhase::Began, b)});
    EXPECT_NEAR(w.imageA->rect.localScale.x, 1.3f, 1e-4f);
    w.Frame({T(0, TouchPhase::Canceled, a), T(1, TouchPhase::Canceled, b)});

    w.surface->ResetZoom();
    EXPECT_EQ(w.imageA->rect.localScale, Vec2(1.f, 1.f));
    EXPECT_FALSE(w.zoomSprite->ActiveSelf());
    EXPECT_FALSE(w.ui->GameIsZoomActive());
}

TEST(GameSurface, TapsOnTheViewsMarkersAndPicturesResolveByTheirNames) {
    SurfaceWorld w;
    for (int p = 0; p < 2; ++p) {
        const Vec2 at = GameViewWorld::ScreenOf(*w.markers[p][2]);
        w.Frame({T(0, TouchPhase::Began, at)});
        w.Frame({T(0, TouchPhase::Ended, at)});
    }
    // The top left corner of B, where no difference lies.
    const Vec2 blankB = GameViewWorld::ScreenOf(*w.imageB) + Vec2{-350, 250};
    w.Frame({T(0, TouchPhase::Began, blankB + Vec2{0, -5})});
    w.Frame({T(0, TouchPhase::Ended, blankB + Vec2{0, -5})});
    EXPECT_EQ(w.surface->taps, (std::vector<std::string>{"hit 3", "hit 3", "miss 2"}));
}

}  // namespace

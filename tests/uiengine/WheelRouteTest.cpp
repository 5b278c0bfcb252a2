// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/core/WheelRouter.h"
#include "engine/ui/ScrollRect.h"
#include "tests/uiengine/UiWorld.h"

using engine::WheelRoute;
using uitest::UiWorld;
using uitest::Vec2;

namespace {

// A level grid in a scroll view at the top, the game's picture in a fixed scroll view (its mask)
// at the bottom with a marker on it, and a plain panel in between.
struct WheelWorld : UiWorld {
    // Filled in by the constructor and not owned here. The tests reach through these to change one
    // scroll view while the rest of the scene stays as built.
    engine::ScrollRect* grid = nullptr;
    engine::ScrollRect* mask = nullptr;
    engine::SceneObject* picture = nullptr;

    WheelWorld() {
        engine::SceneObject& view = Box("view_levels_grid", {0, 400}, {400, 300});
        view.AddComponent<engine::Image>();
        engine::SceneObject& content = view.AddChild("content");
        content.rect.sizeDelta = {400, 1200};
        Panel(content, "slot_1", {0, 0}, {100, 100});
        grid = &view.AddComponent<engine::ScrollRect>();
        grid->content = &content;
        // The content is 1200 high in a view 300 high, so there are 900 units to travel up and
        // down, and sideways movement is off.
        grid->horizontal = false;

        engine::SceneObject& maskObject = Box("view_game_mask_a", {0, -400}, {400, 300});
        maskObject.AddComponent<engine::Image>();
        picture = &Panel(maskObject, "view_game_image_a", {0, 0}, {400, 300}).Object();
        // The picture and its marker carry different tags, yet a wheel over either is expected to
        // give Pinch.
        picture->SetTag("GameSurface");
        Panel(*picture, "marker", {50, 0}, {40, 40}).Object().SetTag("GameDifference");
        mask = &maskObject.AddComponent<engine::ScrollRect>();
        mask->content = picture;
        mask->horizontal = mask->vertical = false;  // only the game's own zoom moves it

        Panel("label", {0, 0}, {400, 100});
        Tick();
    }
    // Offsets count from the screen centre: on the 720 x 1280 screen {0, 400} asks about the point
    // (360, 1040).
    WheelRoute At(Vec2 offset) { return Ui().RouteWheel(engine, Center(offset)); }
};

// The grid spans x -200..200 and y 250..550 from the centre, so {150, 300} is inside it but beside
// the slot. {330, -50} is on the screen yet clear of the three boxes.
TEST(WheelRoute, TheHitTestUnderThePointerDecides) {
    WheelWorld w;
    struct Case {
        const char* where;
        Vec2 offset;
        WheelRoute route;
    } cases[] = {
        {"a slot of the grid", {0, 400}, WheelRoute::Scroll},
        {"the grid's viewport beside the slot", {150, 300}, WheelRoute::Scroll},
        {"the picture", {-100, -400}, WheelRoute::Pinch},
        {"a marker on the picture", {50, -400}, WheelRoute::Pinch},
        {"a plain panel", {0, 0}, WheelRoute::None},
        {"nothing at all", {330, -50}, WheelRoute::None},
    };
    // Names are compared rather than enum values, so a failure prints readable words.
    for (const auto& c : cases)
        EXPECT_EQ(engine::WheelRouteName(w.At(c.offset)), engine::WheelRouteName(c.route))
            << c.where;
    // The platform finds the same answer among the world's systems.
    engine::WheelRouter* router = w.engine.GetSystem<engine::WheelRouter>();
    ASSERT_NE(router, nullptr);
    EXPECT_EQ(router->RouteWheel(w.engine, w.Center({0, 400})), WheelRoute::Scroll);
}

TEST(WheelRoute, AScrollViewThatCannotMoveOrIsOffIsLookedThrough) {
    WheelWorld w;
    // Without a pinch tag the picture no longer claims the wheel, and the answer rests on whether
    // a scroll view there can move.
    w.events->wheelPinchTag.clear();
    EXPECT_EQ(w.At({-100, -400}), WheelRoute::None) << "the fixed mask does not scroll";
    w.mask->vertical = true;
    EXPECT_EQ(w.At({-100, -400}), WheelRoute::Scroll);
    w.grid->SetEnabled(false);
    EXPECT_EQ(w.At({0, 400}), WheelRoute::None);
    w.events->SetEnabled(false);
    // The grid is on again, so the None below can come only from the disabled event system.
    w.grid->SetEnabled(true);
    EXPECT_EQ(w.At({0, 400}), WheelRoute::None) << "no event system, no hit test";
}

TEST(WheelRoute, AWheelReportedAsScrollMovesTheGrid) {
    WheelWorld w;
    const float before = w.grid->VerticalNormalizedPosition();
    w.Wheel(w.Center({0, 400}), {0, -1});
    EXPECT_LT(w.grid->VerticalNormalizedPosition(), before) << "towards the player: down the list";
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/FocusHandlers.h"

namespace engine {
class Canvas;
}

namespace spotfive {

class GameInputController;

// The keyboard's and a game pad's way over the game's pictures. Its object, spread over both
// pictures, takes the focus like a control; while it has it (and the focus is shown) a mark on
// each picture shows one point of them, the same on both:
//  - an arrow pressed moves the point by `stepUnits`; held past `holdDelay` it runs at `speed`,
//    gaining up to `maxSpeed` over `accelerationSeconds` (canvas units per second); at the edge
//    of a zoomed picture it pans it instead;
//  - Return, Space or a pad's A taps picture A there, as a finger would (a hit or a miss);
//  - "plus" and "minus" ("+" and "-", a pad's Y and X) zoom by `zoomStep` of the zoom's range.
// Tab leaves it for the other controls (the hint, the pause).
class GameCursor : public engine::Component,
                   public engine::ISubmitHandler,
                   public engine::IFocusKeysHandler {
    SPOT_COMPONENT(GameCursor)
public:
    engine::Ref<GameInputController> gameInput;
    engine::Ref<engine::Canvas> canvas;
    engine::ObjectRef pictureA;  // the visible part of each picture (its scroll view)
    engine::ObjectRef pictureB;
    engine::ObjectRef markA;  // shown at the point on each
    engine::ObjectRef markB;
    float stepUnits = 24.f;
    float holdDelay = 0.2f;
    float speed = 240.f;
    float maxSpeed = 1100.f;
    float accelerationSeconds = 0.8f;
    float zoomStep = 0.25f;

    // The point, 0 to 1 across the visible part of each picture from its lower-left corner.
    engine::Vec2 Point() const { return point; }
    void SetPoint(engine::Vec2 value);
    // The point on picture A, screen pixels; none without the picture.
    bool ScreenPoint(engine::Vec2& out) const;

    void OnSubmit(bool down) override;
    bool OnFocusKeys(const engine::Input& input, float deltaSeconds) override;

protected:
    void Update() override;
    bool Moving() const override { return false; }  // answers keys only

private:
    float Scale() const;
    void Place(engine::SceneObject* mark, engine::SceneObject* picture, bool show);

    engine::Vec2 point{0.5f, 0.5f};
    float heldFor = 0.f;
};

}  // namespace spotfive

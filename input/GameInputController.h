// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "input/GameSurfaceTarget.h"

namespace engine {
class Canvas;
struct RaycastHit;
}  // namespace engine

namespace spotfive {

class UiController;

// What the fingers on the game surface are doing.
enum class TouchState : std::int32_t {
    None = 0,   // no finger tracked
    Touch = 1,  // one finger down that may still become a tap
    Pan = 2,    // one finger panning
    Zoom = 3    // two fingers zooming
};

// Touches on the game screen's pictures: a short tap becomes a hit on a difference or a miss,
// reported to the game controller (through GameSurfaceTarget); one finger held or dragged pans
// both pictures, two fingers pinch-zoom them, both carried out by the presentation. It reads the
// touches once per frame while enabled and leaves it to the game controller to ignore taps
// outside a running game.
//
// Scene arrangement: the picture elements that accept touches are tagged "GameSurface" and
// named "image_a" and "image_b" (or with a prefix: "view_game_image_a"); each difference marker, in
// front of its picture, is tagged "GameDifference" and its name ends in its number (1 to 5).
class GameInputController : public engine::Component {
    SPOT_COMPONENT(GameInputController)
public:
    static inline const char* const kSurfaceTag = "GameSurface";
    static inline const char* const kDifferenceTag = "GameDifference";

    engine::Ref<GameSurfaceTarget> logicController;  // the game controller: hits and misses
    engine::Ref<UiController> uiController;          // carries out zoom and pan
    engine::Ref<engine::Canvas> canvas;  // its scale factor turns canvas units into pixels
    float touchPxTolerance = 60.f;       // largest movement of a tap, canvas units
    float panTriggerTime = 0.4f;         // seconds after which a held touch pans
    float zoomSpeed = 0.25f;             // zoom ratio per pixel of spread change and per second
    float panSpeed = 0.004f;             // normalized scroll per pixel of finger movement

    // A zoom that ends this close to none snaps back to the unzoomed view.
    static constexpr float kZoomSnapRatio = 0.01f;

    float ZoomRatio() const { return zoomRatio; }
    TouchState State() const { return touchState; }
    int FingerId1() const { return fingerId1; }
    int FingerId2() const { return fingerId2; }

    // Snaps the pictures back when the zoom ratio is below kZoomSnapRatio.
    void ZoomingEnd();
    // Forgets the fingers and the zoom and unzooms the pictures (the game controller calls it
    // before a hint and at the end of a game).
    void ResetZoom();

    // The keyboard's zoom: the ratio moved by `delta` (kept within 0 to 1), as a pinch would;
    // ending near none snaps back.
    void KeyZoom(float delta);
    // The keyboard's pan: the pictures move as a finger dragged by -`pixels` would move them.
    void KeyPan(engine::Vec2 pixels);

    // True when some element under `screenPos` that accepts touches is tagged "GameSurface".
    bool RaycastForGameSurface(engine::Vec2 screenPos) const;
    // Resolves a tap at `screenPos` into a hit on a difference or a miss.
    void RaycastForGameDifference(engine::Vec2 screenPos);
    // Every element under `screenPos` that accepts touches, front-most first.
    std::vector<engine::RaycastHit> RaycastUi(engine::Vec2 screenPos) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool Moving() const override { return false; }  // answers input only

    // Where the results go; tests watch them here.
    virtual void SendGameHit(int id);
    virtual void SendGameMiss(int touchedImage, engine::Vec2 position);
    virtual void SendZoomStart();
    virtual void SendZoomUpdate(float t);
    virtual void SendZoomPanUpdate(engine::Vec2 positionDelta, float speed);
    virtual void SendZoomReset();

private:
    void TouchStep(const engine::Touch& touch, float deltaTime);
    void Lift(const engine::Touch& touch);
    void ForgetVanishedFingers();
    void Clear();
    float Tolerance() const;

    float zoomRatio = 0.f;
    TouchState touchState = TouchState::None;
    float touchTime = 0.f;
    engine::Vec2 touchPosition;
    int fingerId1 = -1;
    int fingerId2 = -1;
    engine::Touch touch1;
    engine::Touch touch2;
    engine::Vec2 touch1LastPos;
    engine::Vec2 touch2LastPos;
    mutable bool warnedNoCanvas = false;
    mutable bool warnedNoEventSystem = false;
};

}  // namespace spotfive

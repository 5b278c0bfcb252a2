// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/GameInputController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "ui/UiController.h"

namespace spotfive {

using engine::TouchPhase;
using engine::Vec2;

namespace {

// "image_a", or a name that ends in "_image_a" ("view_game_image_a", the presentation's field).
bool NamesPicture(std::string_view name, std::string_view picture) {
    if (name == picture) return true;
    return name.size() > picture.size() && name.ends_with(picture) &&
           name[name.size() - picture.size() - 1] == '_';
}

}  // namespace

void GameInputController::Describe(engine::TypeInfo<GameInputController>& type) {
    type.Field("logicController", &GameInputController::logicController)
        .Field("uiController", &GameInputController::uiController)
        .Field("canvas", &GameInputController::canvas)
        .Field("touchPxTolerance", &GameInputController::touchPxTolerance)
        .Field("panTriggerTime", &GameInputController::panTriggerTime)
        .Field("zoomSpeed", &GameInputController::zoomSpeed)
        .Field("panSpeed", &GameInputController::panSpeed);
    type.Op("ZoomingEnd", &GameInputController::ZoomingEnd)
        .Op("ResetZoom", &GameInputController::ResetZoom);
}

void GameInputController::OnEnable() {
    fingerId1 = fingerId2 = -1;
    touchState = TouchState::None;
    // The pictures keep the zoom they show (back from the pause view, say). The ratio goes on
    // from there, so that the next pinch does not first snap them back to scale 1.
    const UiController* ui = uiController.Get();
    if (!ui || !ui->GameIsZoomActive()) zoomRatio = 0.f;
}

void GameInputController::OnDisable() {
    // Going with its scene: the presentation may be gone already, and there is nothing to unzoom.
    if (IsDestroyed()) return;
    ZoomingEnd();
}

void GameInputController::ZoomingEnd() {
    if (zoomRatio >= kZoomSnapRatio) return;
    zoomRatio = 0.f;
    SendZoomReset();
}

void GameInputController::ResetZoom() {
    fingerId1 = fingerId2 = -1;
    zoomRatio = 0.f;
    touchState = TouchState::None;
    SendZoomReset();
}

void GameInputController::KeyZoom(float delta) {
    if (touchState == TouchState::Zoom) return;  // the fingers have it
    const float next = engine::Clamp01(zoomRatio + delta);
    if (std::isnan(next) || next == zoomRatio) return;
    zoomRatio = next;
    SendZoomStart();
    SendZoomUpdate(zoomRatio);
    ZoomingEnd();
}

void GameInputController::KeyPan(Vec2 pixels) {
    if (zoomRatio <= 0.f) return;
    SendZoomPanUpdate(pixels, panSpeed);
}

std::vector<engine::RaycastHit> GameInputController::RaycastUi(Vec2 screenPos) const {
    engine::EventSystem* events = engine::EventSystem::Current(GetEngine());
    if (!events) {
        if (!warnedNoEventSystem) ReportMissing("an event system (no touch reaches the game)");
        warnedNoEventSystem = true;
        return {};
    }
    return events->RaycastAll(screenPos);
}

bool GameInputController::RaycastForGameSurface(Vec2 screenPos) const {
    const std::vector<engine::RaycastHit> hits = RaycastUi(screenPos);
    return std::any_of(hits.begin(), hits.end(),
                       [](const engine::RaycastHit& h) { return h.tag == kSurfaceTag; });
}

void GameInputController::RaycastForGameDifference(Vec2 screenPos) {
    int id = 0;
    int touchedImage = 0;
    // Front to back: the hindmost picture and the hindmost marker decide. Elements behind the
    // pictures (a backdrop that takes touches) do not hide which picture was touched.
    for (const engine::RaycastHit& h : RaycastUi(screenPos)) {
        if (NamesPicture(h.name, "image_a"))
            touchedImage = 1;
        else if (NamesPicture(h.name, "image_b"))
            touchedImage = 2;
        if (h.tag == kDifferenceTag) {
            const char last = h.name.empty() ? '\0' : h.name.back();
            id = (last >= '0' && last <= '9') ? last - '0' : 0;
        }
    }
    if (id >= 1)
        SendGameHit(id);
    else
        SendGameMiss(touchedImage, screenPos);
}

float GameInputController::Tolerance() const {
    float scale = 1.f;
    if (const engine::Canvas* c = canvas.Get()) {
        scale = c->ScaleFactor();
    } else {
        if (!warnedNoCanvas) ReportMissing("canvas (tap tolerance taken in pixels)");
        warnedNoCanvas = true;
    }
    return touchPxTolerance * scale;
}

void GameInputController::Clear() {
    touchState = TouchState::None;
    fingerId1 = fingerId2 = -1;
}

void GameInputController::Update() {
    const engine::Input& input = GetEngine().input;
    const float deltaTime = GetEngine().time.deltaTime;
    for (int i = 0; i < input.TouchCount(); ++i) {
        const engine::Touch touch = input.Touches()[static_cast<std::size_t>(i)];
        TouchStep(touch, deltaTime);
    }
    ForgetVanishedFingers();
    if (touchState != TouchState::Zoom) return;
    // Spreading the fingers apart zooms in, pinching zooms out; every zooming frame reports.
    const float previous = Vec2::Distance(touch1LastPos, touch2LastPos);
    const float current = Vec2::Distance(touch1.position, touch2.position);
    // Fingers far off the screen make distances whose difference is not a number: that frame
    // leaves the zoom as it was.
    const float next = zoomRatio + (current - previous) * zoomSpeed * deltaTime;
    if (!std::isnan(next)) zoomRatio = engine::Clamp01(next);
    SendZoomUpdate(zoomRatio);
}

void GameInputController::TouchStep(const engine::Touch& touch, float deltaTime) {
    if (touch.phase == TouchPhase::Began) {
        if (touchState == TouchState::Zoom || !RaycastForGameSurface(touch.position)) return;
        if (touchState == TouchState::None) {
            touchState = TouchState::Touch;
            fingerId1 = touch.fingerId;
            touch1 = touch;
            touch1LastPos = touchPosition = touch.position;
            touchTime = 0.f;
        } else {
            // A second finger: the zoom goes on from where it stands.
            touchState = TouchState::Zoom;
            fingerId2 = touch.fingerId;
            touch2 = touch;
            touch2LastPos = touch.position;
            SendZoomStart();
        }
        return;
    }
    if (touch.fingerId != fingerId1 && touch.fingerId != fingerId2) return;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        Lift(touch);
        return;
    }
    switch (touchState) {
        case TouchState::Touch:
            touchTime += deltaTime;
            if (touchTime >= panTriggerTime ||
                Vec2::Distance(touch.position, touchPosition) > Tolerance()) {
                touchState = TouchState::Pan;
                touch1LastPos = touch1.position;
                fingerId1 = touch.fingerId;
                touch1 = touch;  // no movement yet: the pan starts from here
            } else {
                // Kept current so that a pinch started now measures its spread from where the
                // finger is, not from where it went down.
                touch1LastPos = touch1.position;
                touch1 = touch;
            }
            break;
        case TouchState::Pan:
            if (touch.fingerId != fingerId1) break;
            touch1LastPos = touch1.position;
            touch1 = touch;
            // The finger's movement, negated: the pictures follow the finger.
            SendZoomPanUpdate(touch1LastPos - touch.position, panSpeed);
            break;
        case TouchState::Zoom:
            if (touch.fingerId == fingerId1) {
                touch1LastPos = touch1.position;
                touch1 = touch;
            } else {
                touch2LastPos = touch2.position;
                touch2 = touch;
            }
            break;
        case TouchState::None:
            break;
    }
}

void GameInputController::Lift(const engine::Touch& touch) {
    switch (touchState) {
        case TouchState::Touch:
            // The tap counts where the finger went down.
            if (Vec2::Distance(touch.position, touchPosition) <= Tolerance())
                RaycastForGameDifference(touchPosition);
            Clear();
            break;
        case TouchState::Pan:
            Clear();
            break;
        case TouchState::Zoom:
            ZoomingEnd();
            touchState = TouchState::Pan;
            if (touch.fingerId == fingerId1) {
                // The second finger pans on from its last position, without a jump.
                fingerId1 = fingerId2;
                touch1LastPos = touch2.position;
                touch1 = touch2;
            }
            break;
        case TouchState::None:
            break;
    }
}

void GameInputController::ForgetVanishedFingers() {
    // Every finger on the screen reports each frame; one that stops reporting without lifting
    // (its record lost to a focus change, say) must not hold the surface for ever.
    const engine::Input& input = GetEngine().input;
    const bool has1 = input.FindTouch(fingerId1) != nullptr;
    switch (touchState) {
        case TouchState::Touch:
        case TouchState::Pan:
            if (!has1) Clear();
            break;
        case TouchState::Zoom: {
            const bool has2 = input.FindTouch(fingerId2) != nullptr;
            if (has1 && has2) break;
            ZoomingEnd();
            if (!has1 && !has2) {
                Clear();
            } else {
                touchState = TouchState::Pan;
                if (!has1) {
                    fingerId1 = fingerId2;
                    touch1LastPos = touch2.position;
                    touch1 = touch2;
                }
            }
            break;
        }
        case TouchState::None:
            break;
    }
}

void GameInputController::SendGameHit(int id) {
    SPOT_REQUIRE(logicController, "logicController");
    logicController->GameHit(id);
}

void GameInputController::SendGameMiss(int touchedImage, Vec2 position) {
    SPOT_REQUIRE(logicController, "logicController");
    logicController->GameMiss(touchedImage, position);
}

void GameInputController::SendZoomStart() {
    SPOT_REQUIRE(uiController, "uiController");
    uiController->GameZoomStart();
}

void GameInputController::SendZoomUpdate(float t) {
    SPOT_REQUIRE(uiController, "uiController");
    uiController->GameZoomUpdate(t);
}

void GameInputController::SendZoomPanUpdate(Vec2 positionDelta, float speed) {
    SPOT_REQUIRE(uiController, "uiController");
    uiController->GameZoomPanUpdate(positionDelta, speed);
}

void GameInputController::SendZoomReset() {
    SPOT_REQUIRE(uiController, "uiController");
    uiController->GameZoomReset();
}

}  // namespace spotfive

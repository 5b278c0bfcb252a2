// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Graphic;
class SceneObject;

// One element under a screen point, as the hit test reports it. `object` and `graphic` are
// valid during the frame of the hit test only; `name` and `tag` are copies.
struct RaycastHit {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    std::string name;
    std::string tag;
    Vec2 screenPosition;  // the point tested, screen pixels
    int depth = 0;        // drawing order: larger is further in front
};

// What a pointer handler is told about one finger (or the mouse). Screen pixels, origin
// lower-left, y up. Object pointers are valid during the call only; keep a Ref for longer.
struct PointerEventData {
    int fingerId = 0;
    Vec2 position;          // where the finger is now
    Vec2 pressPosition;     // where it went down
    Vec2 delta;             // movement since the last frame
    Vec2 scrollDelta;       // wheel movement (scroll events only), y > 0 away from the player
    bool dragging = false;  // moved past the drag threshold since the press
    bool eligibleForClick = false;        // a release now would be a click
    double pressTime = 0.0;               // engine time of the press, seconds
    SceneObject* pointerPress = nullptr;  // object that took the press (down or click handler)
    SceneObject* pointerDrag = nullptr;   // object that takes the drag
    RaycastHit pointerCurrentRaycast;     // front-most element under `position`
    RaycastHit pointerPressRaycast;       // front-most element under `pressPosition`
    bool used = false;                    // a handler may mark the event as consumed
};

}  // namespace engine

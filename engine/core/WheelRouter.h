// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Engine;

// What the mouse wheel does at a screen point, on a platform whose wheel stands in for touch
// gestures: scroll the view under it, zoom as a two-finger pinch, or nothing.
enum class WheelRoute { None, Scroll, Pinch };

const char* WheelRouteName(WheelRoute route);

// Answers from what lies under the point. The UI system is one (it asks the hit test of the
// world's event system); a platform finds it with Engine::GetSystem<WheelRouter>().
class WheelRouter {
public:
    virtual ~WheelRouter() = default;
    // `screenPoint` in screen pixels, origin lower-left, y up.
    virtual WheelRoute RouteWheel(Engine& engine, Vec2 screenPoint) = 0;
};

}  // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// The view onto the world. The user interface is a screen-space canvas, so world space is screen
// pixels (origin lower-left, y up) and the conversions below are exact inverses of each other.
// The render pass clears the screen to the main camera's background colour.
class Camera : public Component {
    SPOT_COMPONENT(Camera)
public:
    Color backgroundColor{0.f, 0.f, 0.f, 1.f};

    // The active, enabled camera tagged "MainCamera", else the first active, enabled camera, or
    // null.
    static Camera* Main(Engine& engine);

    Vec2 WorldToScreenPoint(Vec2 world) const { return world; }
    Vec2 ScreenToWorldPoint(Vec2 screen) const { return screen; }
    // The point of a screen point in a rectangle's local space (relative to its pivot). False
    // when the rectangle's transform cannot be inverted (zero scale).
    bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                            Vec2& local) const;
    // The world (= screen) position of a rectangle's pivot.
    static Vec2 WorldPosition(const RectTransform& rect);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where the game's screen sits in a window: the largest rectangle of the wanted aspect ratio
// centred in the drawable (letterbox bars around it), and how window coordinates (points,
// y down) become screen pixels (drawable pixels of that rectangle, origin lower-left, y up).
struct ScreenMapping {
    int windowWidth = 720, windowHeight = 1280;      // points
    int drawableWidth = 720, drawableHeight = 1280;  // pixels (high-DPI: more than points)
    int viewX = 0, viewY = 0;                        // screen rectangle in the drawable, y down
    int viewWidth = 720, viewHeight = 1280;

    // `aspect` is width / height (9 / 16 for portrait); 0 or less fills the whole drawable.
    static ScreenMapping Fit(int windowWidth, int windowHeight, int drawableWidth,
                             int drawableHeight, float aspect);

    // A window point (mouse events) to screen pixels.
    Vec2 FromWindow(float x, float y) const;
    // A point normalized to the window, 0..1 (touch events), to screen pixels.
    Vec2 FromNormalized(float x, float y) const;
};

}  // namespace engine

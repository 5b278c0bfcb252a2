// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the object's children to its rectangle (axis-aligned on the screen), in drawing and in
// the hit test. Children whose rectangle lies wholly outside the clip are skipped with their
// whole subtree: content under a mask is expected to stay inside its parents' rectangles.
class RectMask : public Component {
    SPOT_COMPONENT(RectMask)
public:
    // Grows (positive) or shrinks the clip on every side, in the object's units.
    float padding = 0.f;
};

}  // namespace engine

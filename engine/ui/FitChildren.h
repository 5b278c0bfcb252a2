// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Component.h"

namespace engine {

// Shows each child of its object as large as the object's rectangle allows, whole and in its
// own shape: a child of a fixed size (equal anchors) is scaled so that its rectangle just fits
// inside this one, and placed toward the side that this object's pivot names (a pivot of
// (0.5, 0) puts it at the bottom, the centre centres it). Set by the layout pass each time
// this object's size changes, so the children of an area that a layout moves or resizes
// follow it; the children keep their own units (a picture of 720 x 510 stays 720 x 510 inside,
// whatever its size on the screen). Children whose anchors differ are left alone.
class FitChildren : public Component {
    SPOT_COMPONENT(FitChildren)
public:
    float maxScale = 0.f;  // the largest scale given; 0: no limit

    // Scales the children for the object's current size.
    void Fit();

protected:
    void OnRectTransformDimensionsChange() override { Fit(); }
};

}  // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

namespace engine {

// What a graphic's drawing and hit test are given by the UI passes.
struct GraphicContext {
    Affine toScreen;  // the object's local space -> screen pixels
    Rect rect;        // the object's rectangle in its local space
    float alpha = 1;  // product of the group alphas above (and of the object's own group)
    float referencePixelsPerUnit = 100;  // of the canvas: sprite pixels per unit at 1:1
};

// Base of everything the render pass draws and the hit test can find: a colour, and whether
// touches stop on it. Draws nothing itself.
class Graphic : public Component {
    SPOT_COMPONENT(Graphic)
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into `color` by a controlling component (a button's pressed or disabled look).
    // Not saved in scenes.
    Color stateTint = Color::White();

    // The colour drawn: color * stateTint, alpha times `alpha`.
    Color FinalColor(float alpha) const;
    // Appends what this graphic shows to `list`.
    virtual void Render(DrawList& list, const GraphicContext& ctx);
    // Whether a touch at `localPoint` (the object's local space) lands on this graphic.
    virtual bool HitTest(Vec2 localPoint, const GraphicContext& ctx) const;
    // Natural size in the object's units (a sprite's size, a text's extent); zero if none.
    virtual Vec2 PreferredSize() const { return {}; }

    // Operations by name.
    void SetColor(const Color& c) { color = c; }
    void SetAlpha(float a) { color.a = a; }
    void SetRaycastTarget(bool v) { raycastTarget = v; }
};

}  // namespace engine

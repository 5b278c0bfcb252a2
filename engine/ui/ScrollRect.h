// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// A scroll view: moves its `content` object inside the `viewport` (its own object when none is
// set) by drag, with inertia, and by the mouse wheel. The content is clamped to the viewport
// (no elastic edges). The viewport clips its children (a RectMask is added to it on Awake when
// it has none and `clip` is on).
//
// Normalized position, per axis 0..1: 0 shows the left (bottom) edge of the content, 1 its right
// (top) edge; the content moves by that fraction of the amount by which it is larger than the
// viewport. On an axis where the content is not larger the position reads 0 and writing it
// changes nothing.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    SPOT_COMPONENT(ScrollRect)
public:
    ObjectRef content;
    ObjectRef viewport;
    bool horizontal = true;
    bool vertical = true;
    bool clip = true;
    bool inertia = true;
    // Fraction of the velocity kept after one second of free motion.
    float decelerationRate = 0.135f;
    // Content units moved per unit of wheel movement.
    float scrollSensitivity = 40.f;
    // Raised whenever the content moves (drag, inertia, wheel, or a set position).
    Event onValueChanged;
    // Content units per second of the free motion after a drag.
    Vec2 velocity;

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    bool Dragging() const { return dragging; }
    SceneObject* Viewport() const;
    // Moves the content, within its bounds and on the axes that scroll, just so far that
    // `screenRect` (screen pixels, a part of the content) shows whole in the viewport (its
    // lower-left part when it is larger), and stops the motion. The keyboard's focus uses it.
    void ScrollIntoView(const engine::Rect& screenRect);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    // Operations by name.
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    void StopMovement() { velocity = {}; }

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    bool Moving() const override { return dragging || velocity.x != 0.f || velocity.y != 0.f; }

private:
    struct Bounds {
        engine::Rect view;     // the viewport's rect, in viewport space
        engine::Rect content;  // the content's rect, in viewport space
        bool ok = false;
    };
    Bounds ComputeBounds() const;
    // Moves the content by `delta` (viewport units) on the enabled axes, clamped; returns the
    // movement that happened.
    Vec2 MoveContent(Vec2 delta);
    void SetAxis(int axis, float value);

    bool dragging = false;
    Vec2 dragStartLocal;       // pointer at the drag's start, viewport space
    Vec2 dragStartContentMin;  // content's lower-left corner then, viewport space
    Vec2 prevContentMin;       // at the last Update
    bool hasPrev = false;
};

}  // namespace engine

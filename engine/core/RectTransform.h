// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// The layout rectangle of a scene object, positioned relative to its parent's rectangle.
// Units are those of the parent (reference pixels under a scaled canvas); y points up.
//   anchors      fractions (0..1) of the parent's rectangle that the corners follow
//   pivot        fraction of the own rectangle that sits at the anchored position
//   sizeDelta    size minus the size of the anchor rectangle
//   offsets      corners relative to the anchors (offsetMin lower-left, offsetMax upper-right)
// Roots without a parent are laid out in the screen rectangle (pixels).
class RectTransform {
public:
    explicit RectTransform(SceneObject& owner) : owner(&owner) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.f, 0.f};
    Vec2 sizeDelta{100.f, 100.f};
    Vec2 localScale{1.f, 1.f};
    float rotation = 0.f;  // degrees, counter-clockwise, about the axis out of the screen

    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta.Scale(pivot); }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta.Scale(Vec2{1, 1} - pivot); }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Stretches to the whole parent with the given insets.
    void Stretch(Vec2 offMin = {}, Vec2 offMax = {});

    // Size of the own rectangle in own units.
    Vec2 Size() const;
    void SetSize(Vec2 size);  // keeps anchors; changes sizeDelta
    // The own rectangle in own local space, relative to the pivot.
    Rect LocalRect() const;
    // The position of the pivot in the parent's local space.
    Vec2 LocalPosition() const;
    Affine LocalToParent() const;
    Affine LocalToWorld() const;  // world = screen pixels, y up, origin lower-left
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void WorldCorners(Vec2 out[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    Vec2 ScreenToLocal(Vec2 screenPoint) const { return WorldToLocal().Apply(screenPoint); }
    bool ContainsScreenPoint(Vec2 screenPoint) const {
        return LocalRect().Contains(ScreenToLocal(screenPoint));
    }

    SceneObject& Owner() const { return *owner; }
    // The parent's rectangle in the parent's local space (the screen for roots).
    Rect ParentRect() const;

    // Size reported to the components by the last layout pass.
    Vec2 reportedSize{-1.f, -1.f};

private:
    SceneObject* owner;
};

}  // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Derives rectangles and transforms from the anchor, pivot and offset fields afresh on each call,
// so nothing here can go stale. Size asks ParentRect, which asks the parent's LocalRect and so its
// Size, up to a root, which takes the screen. World results chain LocalToParent the same way.
Rect RectTransform::ParentRect() const {
    if (const SceneObject* p = owner->Parent()) return p->rect.LocalRect();
    const Vec2 screen = owner->GetEngine().screen.Size();
    return {0.f, 0.f, screen.x, screen.y};
}

Vec2 RectTransform::Size() const {
    const Rect pr = ParentRect();
    return (anchorMax - anchorMin).Scale(pr.Size()) + sizeDelta;
}

void RectTransform::SetSize(Vec2 size) {
    // Under a parent 800 wide with anchors 0 and 1, a width of 700 stores a sizeDelta of -100.
    const Rect pr = ParentRect();
    sizeDelta = size - (anchorMax - anchorMin).Scale(pr.Size());
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Read before sizeDelta changes, since it is computed from it. With pivot 0.5 and offsets -50
    // and 50, a new minimum of -30 gives size 80 and position 10, so the maximum stays 50.
    const Vec2 offMax = OffsetMax();
    sizeDelta = offMax - v;
    anchoredPosition = v + sizeDelta.Scale(pivot);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 offMin = OffsetMin();
    sizeDelta = v - offMin;
    anchoredPosition = offMin + sizeDelta.Scale(pivot);
}

void RectTransform::Stretch(Vec2 offMin, Vec2 offMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
    // Each setter keeps the opposite corner. A gap at the right or top needs a negative offMax.
    SetOffsetMin(offMin);
    SetOffsetMax(offMax);
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::LocalPosition() const {
    const Rect pr = ParentRect();
    const Vec2 anchorLo = pr.Min() + pr.Size().Scale(anchorMin);
    const Vec2 anchorHi = pr.Min() + pr.Size().Scale(anchorMax);
    // The pivot picks the point between the anchors: anchors 0 and 1 over 800 with pivot 0.25 give
    // 200. Unclamped, so a pivot outside 0..1 works too.
    const Vec2 reference{LerpUnclamped(anchorLo.x, anchorHi.x, pivot.x),
                         LerpUnclamped(anchorLo.y, anchorHi.y, pivot.y)};
    return reference + anchoredPosition;
}

Affine RectTransform::LocalToParent() const {
    return Affine::Translate(LocalPosition()) * Affine::Rotate(rotation) *
           Affine::ScaleBy(localScale);
}

Affine RectTransform::LocalToWorld() const {
    Affine m = LocalToParent();
    // Ancestors multiply from the left, so the innermost transform applies first.
    for (const SceneObject* p = owner->Parent(); p; p = p->Parent())
        m = p->rect.LocalToParent() * m;
    return m;
}

void RectTransform::WorldCorners(Vec2 out[4]) const {
    const Affine m = LocalToWorld();
    const Rect r = LocalRect();
    out[0] = m.Apply({r.XMin(), r.YMin()});
    out[1] = m.Apply({r.XMin(), r.YMax()});
    out[2] = m.Apply({r.XMax(), r.YMax()});
    out[3] = m.Apply({r.XMax(), r.YMin()});
}

Rect RectTransform::WorldRect() const {
    Vec2 c[4];
    WorldCorners(c);
    Vec2 mn = c[0], mx = c[0];
    for (int i = 1; i < 4; ++i) {
        mn = {std::min(mn.x, c[i].x), std::min(mn.y, c[i].y)};
        mx = {std::max(mx.x, c[i].x), std::max(mx.y, c[i].y)};
    }
    return Rect::MinMax(mn, mx);
}

}  // namespace engine

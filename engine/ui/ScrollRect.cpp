// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectMask.h"

namespace engine {

// Moves a content object behind a viewport in response to drags, the wheel, inertia and calls from
// code. ComputeBounds expresses both rectangles in viewport space, and each movement passes
// through MoveContent, which clamps it, applies it and reports the change. Dragging places the
// content relative to where the drag began, while Update measures the resulting speed and lets the
// content glide on after release. Positions are normalized so that 0 shows the content's left or
// bottom end and 1 the opposite end.
void ScrollRect::Describe(TypeInfo<ScrollRect>& type) {
    type.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("clip", &ScrollRect::clip)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Op("StopMovement", &ScrollRect::StopMovement);
}

namespace {

// Serves both as the smallest overflow worth scrolling and as the tolerance for deciding that a
// glide was blocked.
constexpr float kEpsilon = 1e-3f;

// Axis-aligned box around the transformed rectangle. All four corners are needed because under
// rotation any of them can be the extreme one.
engine::Rect BoundsOf(const Affine& m, const engine::Rect& r) {
    const Vec2 c[4] = {m.Apply({r.XMin(), r.YMin()}), m.Apply({r.XMin(), r.YMax()}),
                       m.Apply({r.XMax(), r.YMax()}), m.Apply({r.XMax(), r.YMin()})};
    Vec2 mn = c[0], mx = c[0];
    for (int i = 1; i < 4; ++i) {
        mn = {std::min(mn.x, c[i].x), std::min(mn.y, c[i].y)};
        mx = {std::max(mx.x, c[i].x), std::max(mx.y, c[i].y)};
    }
    return engine::Rect::MinMax(mn, mx);
}

float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxisOf(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

}  // namespace

// Without a separate viewport, the component's own object serves as one.
SceneObject* ScrollRect::Viewport() const {
    if (SceneObject* v = viewport.Get()) return v;
    return &Object();
}

// Gives both rectangles in viewport space. Without content, `ok` is not set, and callers must
// check it before using the rectangles.
ScrollRect::Bounds ScrollRect::ComputeBounds() const {
    Bounds b;
    SceneObject* c = content.Get();
    SceneObject* v = Viewport();
    if (!c || !v) return b;
    b.view = v->rect.LocalRect();
    Affine toView;
    // For a direct child, parent space already is viewport space, so the detour through world
    // space is needed only for deeper or unrelated content.
    if (c->Parent() == v)
        toView = c->rect.LocalToParent();
    else
        toView = v->rect.WorldToLocal() * c->rect.LocalToWorld();
    b.content = BoundsOf(toView, c->rect.LocalRect());
    b.ok = true;
    return b;
}

Vec2 ScrollRect::NormalizedPosition() const {
    const Bounds b = ComputeBounds();
    if (!b.ok) return {};
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        // How far the content overflows the view. With a view of 0 to 100 and content from -50 to
        // 250 this is 200, and the position is 50 / 200 = 0.25. An axis that fits is skipped,
        // which also avoids dividing by zero.
        const float extent = Axis(b.content.Size(), axis) - Axis(b.view.Size(), axis);
        if (extent <= kEpsilon) continue;
        const float v = (Axis(b.view.Min(), axis) - Axis(b.content.Min(), axis)) / extent;
        SetAxisOf(out, axis, Clamp01(v));
    }
    return out;
}

void ScrollRect::ScrollIntoView(const engine::Rect& screenRect) {
    const Bounds b = ComputeBounds();
    if (!b.ok) return;
    const Affine toView = Viewport()->rect.WorldToLocal();
    const Vec2 c[4] = {toView.Apply(screenRect.Min()), toView.Apply(screenRect.Max()),
                       toView.Apply({screenRect.XMin(), screenRect.YMax()}),
                       toView.Apply({screenRect.XMax(), screenRect.YMin()})};
    Vec2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        float lo = Axis(c[0], axis), hi = lo;
        for (const Vec2& p : c) {
            lo = std::min(lo, Axis(p, axis));
            hi = std::max(hi, Axis(p, axis));
        }
        const float viewLo = Axis(b.view.Min(), axis), viewHi = Axis(b.view.Max(), axis);
        // An item that starts before the view, or is larger than it, is aligned by its low edge;
        // otherwise one running past the high edge moves just far enough. In a view of 0 to 100,
        // an item from 120 to 150 gives -50.
        if (lo < viewLo || hi - lo > viewHi - viewLo)
            SetAxisOf(delta, axis, viewLo - lo);
        else if (hi > viewHi)
            SetAxisOf(delta, axis, viewHi - hi);
    }
    // Ends any glide, which would otherwise carry the item away again.
    velocity = {};
    MoveContent(delta);
}

// Takes a movement in viewport space and returns the part actually applied, which Update compares
// with what it asked for. Disabled axes and axes without overflow do not move.
Vec2 ScrollRect::MoveContent(Vec2 delta) {
    SceneObject* c = content.Get();
    const Bounds b = ComputeBounds();
    if (!c || !b.ok) return {};
    Vec2 moved;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float extent = Axis(b.content.Size(), axis) - Axis(b.view.Size(), axis);
        if (extent <= kEpsilon) continue;
        // The content's lower-left corner stays within [view.min - extent, view.min].
        const float viewMin = Axis(b.view.Min(), axis);
        const float now = Axis(b.content.Min(), axis);
        // With a view of 0 to 100 and content 300 long, the low edge may lie from -200 to 0: from
        // -50, a delta of 80 moves only 50. Even a zero delta pulls content that is out of range
        // back in.
        const float target = std::clamp(now + Axis(delta, axis), viewMin - extent, viewMin);
        SetAxisOf(moved, axis, target - now);
    }
    // Leaving here keeps listeners quiet when nothing moved, which matters because Update calls
    // this every frame without a drag.
    if (moved.x == 0.f && moved.y == 0.f) return moved;
    // Viewport space -> the content's parent space.
    Vec2 inParent = moved;
    // anchoredPosition is changed in the parent's space, so a parent with another scale or
    // rotation needs the displacement converted first.
    if (SceneObject* p = c->Parent(); p && p != Viewport())
        inParent = (p->rect.WorldToLocal() * Viewport()->rect.LocalToWorld()).ApplyVector(moved);
    c->rect.anchoredPosition += inParent;
    onValueChanged.Invoke(GetEngine());
    return moved;
}

void ScrollRect::SetAxis(int axis, float value) {
    const Bounds b = ComputeBounds();
    if (!b.ok) return;
    const float extent = Axis(b.content.Size(), axis) - Axis(b.view.Size(), axis);
    if (extent <= kEpsilon) return;
    // The inverse of NormalizedPosition: 0.25 of an extent of 200 puts the content's low edge 50
    // below the view's.
    const float target = Axis(b.view.Min(), axis) - Clamp01(value) * extent;
    Vec2 delta;
    SetAxisOf(delta, axis, target - Axis(b.content.Min(), axis));
    // Setting a position is allowed on an axis the player cannot drag.
    const bool h = horizontal, v = vertical;
    // MoveContent obeys these flags, so exactly the requested axis is enabled for the call and the
    // player's settings are put back afterwards.
    horizontal = axis == 0;
    vertical = axis == 1;
    MoveContent(delta);
    horizontal = h;
    vertical = v;
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetAxis(0, value.x);
    SetAxis(1, value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetAxis(0, value);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetAxis(1, value);
}

// A press alone halts a glide, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    const Bounds b = ComputeBounds();
    if (!b.ok) return;
    dragging = true;
    velocity = {};
    // The finger is tracked in viewport space, which stays put while the content moves under it.
    dragStartLocal = Viewport()->rect.ScreenToLocal(data.position);
    dragStartContentMin = b.content.Min();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging) return;
    const Bounds b = ComputeBounds();
    if (!b.ok) return;
    const Vec2 local = Viewport()->rect.ScreenToLocal(data.position);
    // Computed from the start of the drag rather than by summing frame deltas. Movement lost to
    // clamping therefore builds up no error, and the content stays under the finger once it
    // returns within range.
    const Vec2 target = dragStartContentMin + (local - dragStartLocal);
    MoveContent(target - b.content.Min());
}

// Leaves the velocity as Update last estimated it, so that the glide starts from the drag's speed.
void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    Vec2 d = data.scrollDelta;
    Vec2 move;
    if (vertical && !horizontal) {
        // With one scrolling axis, the stronger wheel direction drives it. Rolling away from the
        // player gives a negative y, moving the content down and revealing its upper part.
        move.y = -(std::abs(d.x) > std::abs(d.y) ? d.x : d.y);
    } else if (horizontal && !vertical) {
        // A plain wheel scrolls a sideways list: away from the player goes towards its start.
        move.x = std::abs(d.y) > std::abs(d.x) ? d.y : -d.x;
    } else {
        move = {-d.x, -d.y};
    }
    velocity = {};
    MoveContent(move * scrollSensitivity);
}

void ScrollRect::Awake() {
    if (!clip) return;
    SceneObject* v = Viewport();
    // A mask already on the viewport is kept along with its padding.
    if (v && !v->GetComponent<RectMask>()) v->AddComponent<RectMask>();
}

void ScrollRect::OnDisable() {
    dragging = false;
    velocity = {};
    // Forgets the last position, so a drag after re-enabling does not take the jump since then for
    // speed.
    hasPrev = false;
}

void ScrollRect::Update() {
    const float dt = GetEngine().time.deltaTime;
    if (!dragging) {
        if (inertia && (velocity.x != 0.f || velocity.y != 0.f) && dt > 0.f) {
            const Vec2 want = velocity * dt;
            const Vec2 moved = MoveContent(want);
            // The rate is the fraction of speed left after one second, so the decay does not
            // depend on the frame rate: 0.25 over half a second keeps 0.5.
            const float keep = std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
            velocity *= keep;
            for (int axis = 0; axis < 2; ++axis) {
                // Moving less than asked means the edge was reached or the axis is off. Only that
                // axis stops; the other glides on until it falls below 1 unit per second.
                const bool stopped = std::abs(Axis(moved, axis) - Axis(want, axis)) > kEpsilon;
                if (stopped || std::abs(Axis(velocity, axis)) < 1.f) SetAxisOf(velocity, axis, 0.f);
            }
        } else if (!inertia) {
            velocity = {};
        }
        MoveContent({});  // back inside the viewport if the content shrank or was moved
    }
    // Measured again because the glide or the clamping above may have moved the content.
    const Bounds b = ComputeBounds();
    if (!b.ok) return;
    if (dragging && inertia && dt > 0.f && hasPrev) {
        const Vec2 now = (b.content.Min() - prevContentMin) / dt;
        // Blends towards the measured speed to even out jitter: a frame of 0.02 s counts for 0.2,
        // and one of 0.1 s or longer replaces the old value entirely.
        velocity = Vec2::Lerp(velocity, now, std::min(1.f, dt * 10.f));
    }
    // Recorded outside drags too, so that a new drag's first estimate compares with the previous
    // frame.
    prevContentMin = b.content.Min();
    hasPrev = true;
}

}  // namespace engine

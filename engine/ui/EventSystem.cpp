// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Turns each frame's touches, wheel and keys into handler calls on scene objects. Process drives
// it: a finger gets a PointerState in the map when first seen, Press picks and stores its targets,
// Move decides whether it has become a drag, and Release ends it and drops the targets. Raycasts
// go through the UI system, and the internal ones share the hits buffer, so results are read out
// of it before a handler runs. Disabling while Process runs is put off to its end, because the
// steps hold references into the map.
void EventSystem::Describe(TypeInfo<EventSystem>& type) {
    type.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .Field("wheelPinchTag", &EventSystem::wheelPinchTag);
}

namespace {

// Checked again for each component just before its call, so one that an earlier handler disabled
// or destroyed gets no event.
bool Takes(const Component& c) {
    return c.Enabled() && c.Awoken() && !c.IsDestroyed();
}

// The first object from `from` up through its parents with an enabled component of kind I.
template <class I>
SceneObject* FindHandler(SceneObject* from) {
    // The search starts at the hit object itself, so a label without handlers inside a button
    // resolves to the button. The object is returned, not the component, because Send then reaches
    // all matching components on it.
    for (SceneObject* o = from; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (Takes(*c) && dynamic_cast<I*>(c.get())) return o;
    return nullptr;
}

// Calls `method` on every enabled component of kind I on `target`, each through the boundary.
template <class I>
void Send(SceneObject* target, PointerEventData& data, void (I::*method)(PointerEventData&),
          const char* name) {
    // A null target is normal: nothing was hit, no parent takes the event, or a stored handle no
    // longer leads to an object.
    if (!target) return;
    Engine& engine = target->GetEngine();
    // Goes by index and reads the size afresh each round, since a handler may add or remove
    // components and that would break an iterator.
    for (std::size_t i = 0; i < target->Components().size(); ++i) {
        Component* c = target->Components()[i].get();
        if (!Takes(*c)) continue;
        if (I* handler = dynamic_cast<I*>(c))
            engine.Guard(c, name, [&] { (handler->*method)(data); });
    }
}

}  // namespace

EventSystem* EventSystem::Current(Engine& engine) {
    if (UiSystem* ui = GetUiSystem(engine))
        for (EventSystem* es : ui->EventSystems())
            if (es->IsActiveAndEnabled()) return es;
    return nullptr;
}

void EventSystem::OnEnable() {
    if (auto* ui = GetUiSystem(GetEngine())) ui->Add(this);
}

void EventSystem::OnDisable() {
    if (auto* ui = GetUiSystem(GetEngine())) ui->Remove(this);
    // Releasing now would destroy the map entries that Press, Move or Release further up the stack
    // still refer to. Process does it when it finishes.
    if (processing) {
        releaseAll = true;  // after the frame's events, not under a handler's feet
        return;
    }
    ReleaseAll();
}

void EventSystem::ReleaseAll() {
    // Fingers that were down are let go without clicks.
    auto held = std::move(pointers);
    // The map is emptied before any handler runs, so Pointer() already returns null for these
    // fingers. The clear is needed because a moved-from map has no guaranteed content.
    pointers.clear();
    for (auto& [id, p] : held) Release(p, p.data.position, true);
}

std::vector<RaycastHit> EventSystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<RaycastHit> out;
    RaycastAll(screenPoint, out);
    return out;
}

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<RaycastHit>& out) const {
    // Cleared first, so that without a UI system the caller gets an empty list and not the hits of
    // an earlier call.
    out.clear();
    if (UiSystem* ui = GetUiSystem(GetEngine())) ui->RaycastAll(GetEngine(), screenPoint, out);
}

bool EventSystem::IsPointerOverUi(Vec2 screenPoint) const {
    // Overwrites the shared buffer, even when a handler calls this in the middle of an event.
    RaycastAll(screenPoint, hits);
    return !hits.empty();
}

const PointerEventData* EventSystem::Pointer(int fingerId) const {
    auto it = pointers.find(fingerId);
    // Points into the map: other fingers coming and going do not move it, but it dangles once this
    // finger's entry is erased.
    return it == pointers.end() ? nullptr : &it->second.data;
}

// The event data carries plain pointers while the state keeps handles. Copying them over before a
// Send keeps a handler from seeing an object that an earlier handler destroyed.
void EventSystem::Refresh(PointerEventData& d, SceneObject* press, SceneObject* drag) const {
    d.pointerPress = press;
    d.pointerDrag = drag;
}

void EventSystem::Process() {
    processing = true;
    // Runs on every way out of Process, after the focus step. The processing flag drops first, so
    // a disable from a handler called by ReleaseAll is not deferred again.
    struct Done {
        EventSystem* self;
        ~Done() {
            self->processing = false;
            if (self->releaseAll) {
                self->releaseAll = false;
                self->ReleaseAll();
            }
        }
    } done{this};
    const Input& input = GetEngine().input;
    // Copied: handlers may change the input (tests) while we go.
    const std::vector<Touch> touches = input.Touches();
    for (const Touch& t : touches) {
        auto it = pointers.find(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began: {
                if (it != pointers.end()) {
                    // The same finger went down again without an end: the old press closes at its
                    // last position, without a click, so its targets still get their up and
                    // end-drag.
                    Release(it->second, it->second.data.position, true);
                    pointers.erase(it);
                }
                Press(pointers[t.fingerId], t.position, t.fingerId);
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (it == pointers.end()) {
                    // A finger we never saw go down (the system was off then): a press now.
                    Press(pointers[t.fingerId], t.position, t.fingerId);
                } else {
                    Move(it->second, t.position);
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (it != pointers.end()) {
                    // Moves first, so travel in the last frame counts. With a threshold of 10, a
                    // finger lifted 15 pixels from its press begins and ends a drag here and does
                    // not click.
                    Move(it->second, t.position);
                    Release(it->second, t.position, t.phase == TouchPhase::Canceled);
                    pointers.erase(t.fingerId);
                }
                break;
        }
    }
    const Vec2 wheel = input.ScrollDelta();
    if (wheel.x != 0.f || wheel.y != 0.f) Scroll(input.PointerPosition(), wheel);
    focus.Process(GetEngine());
}

void EventSystem::Press(PointerState& p, Vec2 at, int fingerId) {
    // With nothing under the finger the state is still kept, so later phases find it and do not
    // start a second press.
    RaycastAll(at, hits);
    PointerEventData& d = p.data;
    d = PointerEventData{};
    d.fingerId = fingerId;
    d.position = d.pressPosition = at;
    d.eligibleForClick = true;
    d.pressTime = GetEngine().time.time;
    if (!hits.empty()) d.pointerCurrentRaycast = d.pointerPressRaycast = hits.front();
    SceneObject* hit = hits.empty() ? nullptr : hits.front().object;
    SceneObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    SceneObject* press = FindHandler<IPointerDownHandler>(hit);
    // Without a down handler the click handler's object counts as pressed, since Release clicks
    // only the object stored as press.
    if (!press) press = clickTarget;
    SceneObject* drag = FindHandler<IDragHandler>(hit);
    p.press = press;
    p.clickTarget = clickTarget;
    p.drag = drag;
    p.pressHit = hit;
    p.dragStarted = false;
    Refresh(d, press, drag);
    Send<IPointerDownHandler>(press, d, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
    // Handles are read again because OnPointerDown may have destroyed either target.
    Refresh(d, p.press.Get(), p.drag.Get());
    Send<IInitializePotentialDragHandler>(
        p.drag.Get(), d, &IInitializePotentialDragHandler::OnInitializePotentialDrag,
        "OnInitializePotentialDrag");
}

void EventSystem::Move(PointerState& p, Vec2 at) {
    PointerEventData& d = p.data;
    d.delta = at - d.position;
    d.position = at;
    const float threshold = static_cast<float>(std::max(0, pixelDragThreshold));
    const float moved = Vec2::Distance(at, d.pressPosition);
    // At the default of 10, a move of 10 pixels passes and 9.9 does not. A threshold of zero needs
    // its own test, as >= would let a finger that has not moved begin a drag.
    const bool past = threshold > 0.f ? moved >= threshold : moved > 0.f;
    if (!p.dragStarted && past) {
        // Past the threshold: no click any more; a drag begins if someone takes drags.
        d.eligibleForClick = false;
        if (SceneObject* drag = p.drag.Get()) {
            p.dragStarted = true;
            d.dragging = true;
            SceneObject* press = p.press.Get();
            // When another object takes the drag, the pressed one gets its up now and is
            // forgotten, so Release sends it neither a second up nor a click. If both are the same
            // object, its up waits for Release.
            if (press && press != drag) {
                Refresh(d, press, drag);
                Send<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
                p.press = nullptr;
            }
            Refresh(d, p.press.Get(), drag);
            Send<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
        }
    }
    // Also runs in the frame the drag begins. Pressed at x 100, then at 106 and 112: the second
    // move gives OnBeginDrag and then OnDrag with a delta of 6, the step since the last frame, not
    // 12.
    if (p.dragStarted && !(d.delta == Vec2{})) {
        Refresh(d, p.press.Get(), p.drag.Get());
        Send<IDragHandler>(p.drag.Get(), d, &IDragHandler::OnDrag, "OnDrag");
    }
}

// Order is up, click, end-drag. Canceling suppresses just the click; up and end-drag still go out,
// so a control is not left pressed or dragging.
void EventSystem::Release(PointerState& p, Vec2 at, bool canceled) {
    PointerEventData& d = p.data;
    d.position = at;
    RaycastAll(at, hits);
    d.pointerCurrentRaycast = hits.empty() ? RaycastHit{} : hits.front();
    SceneObject* press = p.press.Get();
    SceneObject* drag = p.drag.Get();
    Refresh(d, press, drag);
    Send<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
    // A click: released over the object that took the press, before any drag began.
    press = p.press.Get();
    if (!canceled && press && d.eligibleForClick) {
        SceneObject* under = FindHandler<IPointerClickHandler>(d.pointerCurrentRaycast.object);
        // The nearest click handler under the finger must be the pressed object itself; sliding
        // from one part of a button to another still clicks.
        if (under == press) {
            Refresh(d, press, p.drag.Get());
            Send<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick,
                                       "OnPointerClick");
        }
    }
    if (p.dragStarted) {
        d.dragging = false;
        Refresh(d, p.press.Get(), p.drag.Get());
        Send<IEndDragHandler>(p.drag.Get(), d, &IEndDragHandler::OnEndDrag, "OnEndDrag");
    }
    // Forgets the targets, so releasing this state twice sends nothing the second time.
    p.press = nullptr;
    p.drag = nullptr;
    p.dragStarted = false;
}

WheelRoute EventSystem::RouteWheel(Vec2 screenPoint) const {
    // Just the front-most hit and its parents decide; elements behind it are not asked. The
    // nearest match wins, so a tagged picture inside a scroll view pinches, while a scroll view
    // inside a tagged object scrolls.
    RaycastAll(screenPoint, hits);
    if (hits.empty()) return WheelRoute::None;
    for (SceneObject* o = hits.front().object; o; o = o->Parent()) {
        if (!wheelPinchTag.empty() && o->Tag() == wheelPinchTag) return WheelRoute::Pinch;
        // A scroll view fixed in both directions (the pictures' masks) is looked through.
        const ScrollRect* s = o->GetComponent<ScrollRect>();
        if (s && s->IsActiveAndEnabled() && (s->horizontal || s->vertical))
            return WheelRoute::Scroll;
    }
    return WheelRoute::None;
}

void EventSystem::Scroll(Vec2 at, Vec2 delta) {
    RaycastAll(at, hits);
    if (hits.empty()) return;
    // Wheel events use data of their own and leave the fingers' states untouched.
    PointerEventData d;
    d.position = d.pressPosition = at;
    d.scrollDelta = delta;
    d.pointerCurrentRaycast = hits.front();
    SceneObject* target = FindHandler<IScrollHandler>(hits.front().object);
    Send<IScrollHandler>(target, d, &IScrollHandler::OnScroll, "OnScroll");
}

}  // namespace engine

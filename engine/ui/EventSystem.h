// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WheelRouter.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Turns the frame's touches into pointer events for the UI (press, release, click, begin-drag,
// drag, end-drag, scroll; see PointerHandlers.h) and answers hit tests. One per world, on a
// scene object of its own ("event_system"); the UI system runs it in the pointer phase of every
// frame, before Update.
class EventSystem : public Component {
    SPOT_COMPONENT(EventSystem)
public:
    // Screen pixels a finger must move from its press point before a drag begins (and the press
    // stops counting as a click).
    int pixelDragThreshold = 10;
    // Objects with this tag, and what lies on them, zoom under the mouse wheel as under a
    // two-finger pinch (the game's pictures). Empty: the wheel never pinches.
    std::string wheelPinchTag = "GameSurface";

    // The active, enabled event system of the world, or null.
    static EventSystem* Current(Engine& engine);

    // Every element under the screen point that accepts touches (raycastTarget graphics on
    // active, visible objects whose groups block raycasts, inside their clips), front-most first.
    std::vector<RaycastHit> RaycastAll(Vec2 screenPoint) const;
    void RaycastAll(Vec2 screenPoint, std::vector<RaycastHit>& out) const;
    // True when some element accepts touches at the point.
    bool IsPointerOverUi(Vec2 screenPoint) const;
    // What the mouse wheel does at the point, from the front-most element there and its
    // parents, nearest first: on an object tagged wheelPinchTag it pinches; in a scroll view
    // that moves in some direction it scrolls; anywhere else it does nothing.
    WheelRoute RouteWheel(Vec2 screenPoint) const;
    // The state of a finger that is down, or null.
    const PointerEventData* Pointer(int fingerId) const;

    // The keyboard's focus (after the pointers, Process runs its keys).
    FocusNavigator& Focus() { return focus; }
    const FocusNavigator& Focus() const { return focus; }

    // Processes the world's input for this frame (the UI system calls it).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct PointerState {
        PointerEventData data;
        Handle<SceneObject> press;  // took the down (or the click when nothing takes downs)
        Handle<SceneObject> clickTarget;
        Handle<SceneObject> drag;      // nearest drag handler
        Handle<SceneObject> pressHit;  // front-most element at the press
        bool dragStarted = false;
    };
    void Press(PointerState& p, Vec2 at, int fingerId);
    void ReleaseAll();
    void Move(PointerState& p, Vec2 at);
    void Release(PointerState& p, Vec2 at, bool canceled);
    void Scroll(Vec2 at, Vec2 delta);
    void Refresh(PointerEventData& d, SceneObject* press, SceneObject* drag) const;

    std::map<int, PointerState> pointers;
    FocusNavigator focus;
    bool processing = false;
    bool releaseAll = false;
    mutable std::vector<RaycastHit> hits;  // reused
};

}  // namespace engine

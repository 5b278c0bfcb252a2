// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Mix-in interfaces of components that take pointer events. The event system looks for them
// on the front-most element under the finger and, when that element has none, up through its
// parents: the first object with a handler of the kind takes the event. Only components that
// are active and enabled are asked. Every call goes through the engine's exception boundary.
//
//   class HoldButton : public engine::Component,
//                      public engine::IPointerDownHandler, public engine::IPointerUpHandler {...};
//
// Down and up go to the same object (up also when the finger is released elsewhere). A click is
// a release over the pressed object (or one of its children) before the finger moved past the
// drag threshold. Drags go to the nearest drag handler above the pressed element; once a drag
// begins the press no longer counts as a click (and the pressed object gets its up at once
// when it is not the drag handler itself).

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Told at the press, before any drag, so that a drag target can stop its own motion.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

// The object that takes drags is the nearest one with an IDragHandler.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// Mouse wheel over the element (Input::ScrollDelta at Input::PointerPosition).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine

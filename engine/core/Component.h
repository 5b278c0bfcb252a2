// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"

namespace engine {

class Engine;
class Log;
class RectTransform;
class Routine;
class SceneObject;

// Base of every behaviour attached to a scene object. The engine calls the hooks, always
// through its exception boundary:
//   Awake       once, when the object is first active in the hierarchy (after a scene file's
//               fields and references are all set)
//   OnEnable    each time the component becomes active and enabled
//   Start       once, in the first frame step in which it is active and enabled
//   Update      each frame while active, enabled and started
//   OnDisable   each time it stops being active and enabled
//   OnDestroy   once, at the end of the frame it was destroyed in (only if it was awake)
//   OnRectTransformDimensionsChange  when the layout pass finds its rectangle's size changed
class Component : public Identity {
public:
    Component() = default;
    ~Component() override;

    virtual const TypeInfoBase& Type() const = 0;
    static void Describe(TypeInfo<Component>& type);
    static constexpr const char* kTypeName = "Component";

    SceneObject& Object() const { return *owner; }
    Engine& GetEngine() const;
    RectTransform& Rect() const;
    Log& GetLog() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool Awoken() const { return awoken; }
    bool Started() const { return started; }
    // Destroyed, or its object is: it goes at the end of the frame.
    bool IsDestroyed() const;

    template <class T>
    T* GetComponent() const;

    // Delayed calls of this component's own operation by name.
    void Invoke(const std::string& operation, float seconds);
    void CancelInvoke(const std::string& operation);
    void CancelInvoke();  // all of this component's
    bool IsInvoking(const std::string& operation) const;

    // Routines stepped once per frame; stopped when the object becomes inactive or is destroyed.
    void StartRoutine(Routine routine, std::string name = "routine");
    void StopAllRoutines();

    // Calls one of this component's operations by name through the exception boundary.
    // Unknown names and unusable arguments are logged errors. Returns true if it ran.
    bool Call(std::string_view operation, const Arg& arg = {});

    // "TypeName on /path/of/object", for log entries.
    std::string Label() const;
    // Logs an error "<Label>: missing <what>" (a reference the scene should have set, a
    // companion that is not on the object). Reached through SPOT_REQUIRE.
    void ReportMissing(std::string_view what) const;

    // Asked of a component that updates, after a frame step, when the world might rest: true
    // when its next Update may change something on its own (a clock that runs, a fade, an
    // animation, work spread over frames); false when it only answers input and calls, so
    // that the platform may sleep until one comes. Assumed true unless a component says.
    virtual bool Moving() const { return true; }

    // Runs OnRectTransformDimensionsChange through the exception boundary (the UI layout pass
    // calls it when the object's rect size changed). Only while active and enabled.
    void NotifyRectChanged();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Components that do not override Update cost nothing per frame: the base version marks
    // them so the engine stops calling it. Overrides must not call the base version.
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnRectTransformDimensionsChange() {}

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // OnEnable ran last (rather than OnDisable)
    bool destroyPending = false;
    bool updates = true;  // cleared by the base Update: nothing to do each frame
    bool inUpdateList = false;
};

}  // namespace engine

// Inside a component's member function: when `ptr` is null, logs which component on which
// object misses `what`, and returns (with the value given after `what`, if any).
//   SPOT_REQUIRE(view_game, "view_game");
//   SPOT_REQUIRE(group, "a CanvasGroup on " + elem->Path(), false);
#define SPOT_REQUIRE(ptr, what, ...)   \
    do {                               \
        if (!(ptr)) {                  \
            this->ReportMissing(what); \
            return __VA_ARGS__;        \
        }                              \
    } while (0)

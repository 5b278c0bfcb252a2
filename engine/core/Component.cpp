// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

// The part of a behaviour that runs against its owner and the engine: switching it on and off,
// delayed calls, routines and operations called by name. Most methods reach the engine through the
// owning object, so they need one; IsDestroyed, IsActiveAndEnabled, SetEnabled and Label also work
// while detached. Hooks and operations run through Engine::Guard, and `enableCalled` keeps
// OnEnable and OnDisable in strict turn.
Component::~Component() = default;

void Component::Describe(TypeInfo<Component>&) {}

void Component::Update() {
    updates = false;
}

Engine& Component::GetEngine() const {
    return owner->GetEngine();
}
RectTransform& Component::Rect() const {
    return owner->rect;
}
Log& Component::GetLog() const {
    return owner->GetEngine().log;
}

bool Component::IsDestroyed() const {
    return destroyPending || (owner && owner->IsDestroyed());
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner && !IsDestroyed() && owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Before Awake, or under an inactive object, only the flag changes; Engine::WakeNow reads it
    // when it wakes the object.
    if (!owner || !awoken || destroyPending || !owner->ActiveInHierarchy()) return;
    Engine& e = GetEngine();
    Engine::Hold hold(e);  // OnEnable may destroy this; it goes once this call is over
    if (value && !enableCalled) {
        // Set before the hook runs, so that the hook meets the new state if it calls SetEnabled
        // itself.
        enableCalled = true;
        e.Guard(this, "OnEnable", [this] { OnEnable(); });
        // Start runs once in a lifetime, so a component enabled again after it is not queued.
        if (!started) e.QueueStart(*this);
    } else if (!value && enableCalled) {
        enableCalled = false;
        e.Guard(this, "OnDisable", [this] { OnDisable(); });
    }
}

void Component::Invoke(const std::string& operation, float seconds) {
    Engine& e = GetEngine();
    // A negative delay counts as 0: at time 10, a delay of 2.5 is due at 12.5 and one of -1 at 10.
    e.scheduler.Invoke(*this, operation, e.time.time + std::max(0.f, seconds), e.time.frameCount);
}

void Component::CancelInvoke(const std::string& operation) {
    GetEngine().scheduler.Cancel(*this, operation);
}

void Component::CancelInvoke() {
    GetEngine().scheduler.CancelAll(*this);
}

bool Component::IsInvoking(const std::string& operation) const {
    return GetEngine().scheduler.IsInvoking(*this, operation);
}

void Component::StartRoutine(Routine routine, std::string name) {
    GetEngine().StartRoutine(*this, std::move(routine), std::move(name));
}

void Component::StopAllRoutines() {
    GetEngine().StopRoutines(*this);
}

bool Component::Call(std::string_view operation, const Arg& arg) {
    Engine& e = GetEngine();
    const OpInfo* op = Type().FindOp(operation);
    if (!op) {
        e.log.Error(Label() + " has no operation '" + std::string(operation) + "'");
        return false;
    }
    Arg converted;
    if (op->arg == ArgKind::None) {
        // An argument given to an operation that takes none is dropped here, where a binding check
        // would refuse it.
        converted = std::monostate{};
    } else if (!ConvertArg(arg, op->arg, converted)) {
        e.log.Error(
            Label() + "." + std::string(operation) + " needs a " + ArgKindName(op->arg) +
            " argument, not " +
            (KindOf(arg) == ArgKind::None ? std::string("none") : "'" + ArgToString(arg) + "'"));
        return false;
    }
    return e.Guard(this, operation, [&] { op->call(*this, converted); });
}

void Component::NotifyRectChanged() {
    // `enableCalled` is true only between OnEnable and OnDisable, so the hook never runs on a
    // component that has not woken.
    if (!enableCalled || destroyPending) return;
    GetEngine().Guard(this, "OnRectTransformDimensionsChange",
                      [this] { OnRectTransformDimensionsChange(); });
}

std::string Component::Label() const {
    std::string s = Type().Name();
    s += " on ";
    s += owner ? owner->Path() : std::string("(detached)");
    return s;
}

void Component::ReportMissing(std::string_view what) const {
    GetLog().Error(Label() + ": missing " + std::string(what));
}

}  // namespace engine

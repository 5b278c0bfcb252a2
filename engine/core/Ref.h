// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/SceneContext.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// A reference that a scene sets (a widget, a view, a companion component). Reads as none once
// the target is destroyed. Dereferencing an unset reference throws MissingReference, which the
// exception boundary logs: a missing scene reference never takes the game down.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : handle(target) {}  // NOLINT
    Ref& operator=(T* target) {
        handle = Handle<T>(target);
        return *this;
    }
    T* Get() const { return handle.Get(); }
    T* operator->() const { return &Require(); }
    T& operator*() const { return Require(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    T& Require() const {
        T* t = Get();
        if (!t) throw MissingReference(std::string("missing reference to a ") + TypeLabel());
        return *t;
    }
    void Reset() { handle.Reset(); }

private:
    static const char* TypeLabel() {
        if constexpr (std::is_same_v<T, SceneObject>)
            return "scene object";
        else
            return T::kTypeName;
    }
    Handle<T> handle;
};

using ObjectRef = Ref<SceneObject>;

// Scene files name a reference by the path of its object: "/Canvas/view_game", "child",
// "..", ".". A component reference takes the first component of its type on that object; a
// reference to an interface (a class with kTypeName that components may implement beside
// Component) the first component that implements it.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& ref, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            ref.Reset();
            return;
        }
        if (!j.is_string()) throw std::runtime_error("expected a path string or null");
        const std::string path = j.get<std::string>();
        SceneObject* from = ctx.Current();
        const std::string where = ctx.Location();
        ctx.Defer([&ref, path, from, where, &ctx] {
            ctx.SetCurrent(from, where);
            SceneObject& target = ctx.ResolveObject(*from, path);
            if constexpr (std::is_same_v<T, SceneObject>) {
                ref = &target;
            } else {
                T* c = target.GetComponent<T>();
                if (!c) ctx.Fail("no " + std::string(T::kTypeName) + " on '" + path + "'");
                ref = c;
            }
        });
    }
    static Json Write(const Ref<T>& ref, SaveContext& ctx) {
        T* t = ref.Get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return ctx.PathFor(*t);
        } else if constexpr (std::is_base_of_v<Component, T>) {
            return ctx.PathFor(t->Object());
        } else {
            // An interface: the component that implements it.
            const auto* c = dynamic_cast<const Component*>(t);
            if (!c) return nullptr;
            return ctx.PathFor(c->Object());
        }
    }
};

}  // namespace engine

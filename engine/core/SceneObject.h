// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Engine;

// A node of the scene: name, tag, active flag, parent, ordered children and components, and a
// layout rectangle. Objects own their children and components. Create them through
// Engine::CreateObject or AddChild; destroy them with Engine::Destroy (deferred to the end of
// the frame).
class SceneObject : public Identity {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    SceneObject* Parent() const { return parent; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    std::size_t ChildCount() const { return children.size(); }
    SceneObject* Child(std::size_t index) const {
        return index < children.size() ? children[index].get() : nullptr;
    }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // Moves this object under `newParent` (nullptr: a root), keeping its rect fields.
    void SetParent(SceneObject* newParent);

    SceneObject& AddChild(std::string childName);
    // Direct child by name, or a path of names separated by '/'.
    SceneObject* Find(std::string_view path) const;
    // First object of the subtree (itself included) with this name, depth first.
    SceneObject* FindDeep(std::string_view childName);
    // Path from the root: "/Root/Child/Grandchild".
    std::string Path() const;
    bool IsDescendantOf(const SceneObject& other) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // Takes ownership of a component made elsewhere (scene loading).
    Component& Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The first component whose type, or a type it inherits, has this name.
    Component* GetComponentByType(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Calls the operation on every component of this object that has one of that name.
    // Returns the number of components that had it.
    int SendMessage(std::string_view operation, const Arg& arg = {});

    bool IsDestroyed() const { return destroyPending; }
    Engine& GetEngine() const { return *engine; }

    // Kept across scene loads (roots only).
    bool persistent = false;

    RectTransform rect;

    // Visits this object and its descendants, depth first, in order. Return false from
    // `visit` to skip an object's children.
    void Walk(const std::function<bool(SceneObject&)>& visit);

private:
    friend class Engine;

    void ActivationChanged(bool nowActive);
    void Adopt(std::unique_ptr<SceneObject> child, std::size_t index);
    std::unique_ptr<SceneObject> Release(SceneObject& child);

    Engine* engine;
    std::string name;
    std::string tag;
    bool activeSelf = true;
    bool destroyPending = false;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (auto& c : children) {
        if (!includeInactive && !c->activeSelf) continue;
        if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<SceneObject*>(this)->Walk([&](SceneObject& o) {
        if (!includeInactive && !o.activeSelf) return false;
        for (auto& c : o.components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}

}  // namespace engine

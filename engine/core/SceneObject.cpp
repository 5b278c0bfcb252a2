// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// Keeps the scene tree and its activation state. An object in the tree is owned by one list, its
// parent's children or the engine's roots, and moving it hands the unique_ptr from one list to the
// other. Edits to the tree or to an active flag bump the engine's hierarchyVersion. SetActive and
// SetParent compare ActiveInHierarchy before and after the change, and a flip goes to
// ActivationChanged, which wakes or disables the subtree. An Engine::Hold covers the stretches
// where component code may run.
SceneObject::SceneObject(Engine& engine, std::string name)
    : rect(*this), engine(&engine), name(std::move(name)) {
    Register(engine.identities);
}

SceneObject::~SceneObject() {
    // Children and components go first; every handle to them reads as none from here on.
    Unregister();
    children.clear();
    // Unregisters the whole list before freeing any of it, so a component's destructor can't reach
    // a sibling through a handle.
    for (auto& c : components) c->Unregister();
    components.clear();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent)
        if (!o->activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    Engine::Hold hold(*engine);  // the hooks below may destroy what this walks
    // Under an inactive parent this is false both before and after, so only the flag changes and
    // no hook runs.
    const bool was = ActiveInHierarchy();
    activeSelf = value;
    ++engine->hierarchyVersion;
    const bool now = ActiveInHierarchy();
    if (was != now && !destroyPending) ActivationChanged(now);
}

void SceneObject::ActivationChanged(bool nowActive) {
    if (nowActive) {
        engine->WakeSubtree(*this);
        return;
    }
    // Deactivation: disable the components that were enabled, stop their routines.
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The raw pointer stays good if OnDisable adds a component and the vector reallocates; the
        // loop goes by index for the same reason.
        Component* c = components[i].get();
        engine->StopRoutines(*c);
        if (c->enableCalled) {
            // Cleared before the hook, so a nested deactivation from OnDisable doesn't call it a
            // second time.
            c->enableCalled = false;
            engine->Guard(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    // A child whose own flag is off was already inactive, so its branch has nothing to disable.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->activeSelf) children[i]->ActivationChanged(false);
}

// Linear search. The 0 at the end also stands for "not in the list", so it doesn't prove the
// object comes first.
std::size_t SceneObject::SiblingIndex() const {
    const auto& list = parent ? parent->children : engine->roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& list = parent ? parent->children : engine->roots;
    const std::size_t from = SiblingIndex();
    if (list.empty()) return;
    ++engine->hierarchyVersion;
    // The index is the final position, counted with this object taken out. In [A, B, C], moving A
    // to 1 leaves [B, C], then gives [B, A, C]. The empty check above keeps size() - 1 from
    // wrapping.
    index = std::min(index, list.size() - 1);
    auto me = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(me));
}

// The caller becomes the owner: dropping the result destroys the child. Null if `child` is not a
// direct child.
std::unique_ptr<SceneObject> SceneObject::Release(SceneObject& child) {
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->get() == &child) {
            auto owned = std::move(*it);
            children.erase(it);
            ++engine->hierarchyVersion;
            owned->parent = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void SceneObject::Adopt(std::unique_ptr<SceneObject> child, std::size_t index) {
    child->parent = this;
    ++engine->hierarchyVersion;
    // An index past the end appends.
    index = std::min(index, children.size());
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

void SceneObject::SetParent(SceneObject* newParent) {
    if (newParent == parent) return;
    // Moving under itself or a descendant would make the subtree own itself, cut off from the
    // roots.
    if (newParent && (newParent == this || newParent->IsDescendantOf(*this))) return;
    Engine::Hold hold(*engine);
    const bool was = ActiveInHierarchy();
    std::unique_ptr<SceneObject> me;
    if (parent) {
        // Release also sets `parent` to null, which is what a move to the roots relies on below.
        me = parent->Release(*this);
    } else {
        auto& r = engine->roots;
        for (auto it = r.begin(); it != r.end(); ++it)
            if (it->get() == this) {
                me = std::move(*it);
                r.erase(it);
                break;
            }
    }
    if (!me) return;
    if (newParent) {
        newParent->Adopt(std::move(me), newParent->children.size());
    } else {
        engine->roots.push_back(std::move(me));
        ++engine->hierarchyVersion;
    }
    const bool now = ActiveInHierarchy();
    if (was != now && !destroyPending) ActivationChanged(now);
}

SceneObject& SceneObject::AddChild(std::string childName) {
    return engine->CreateObject(std::move(childName), this);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // The last part leaves the path empty, which ends the loop: "a/b" gives "a" with "b" left,
        // then "b" with nothing left. An empty path returns this object, and ".." from a root
        // returns null.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->parent;
            continue;
        }
        const SceneObject* next = nullptr;
        for (auto& c : at->children)
            if (c->name == part && !c->destroyPending) {
                next = c.get();
                break;
            }
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::FindDeep(std::string_view childName) {
    SceneObject* found = nullptr;
    // Walk can't be stopped early; returning false only skips children, so later siblings are
    // still visited and turned away. An object awaiting destruction doesn't match, but its
    // children are still searched.
    Walk([&](SceneObject& o) {
        if (found) return false;
        if (o.name == childName && !o.destroyPending) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

std::string SceneObject::Path() const {
    std::string p;
    // Built from the leaf up by prepending: "/C", "/B/C", "/A/B/C".
    for (const SceneObject* o = this; o; o = o->parent) p = "/" + o->name + p;
    return p;
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
    for (const SceneObject* o = parent; o; o = o->parent)
        if (o == &other) return true;
    return false;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    // Taken before the move below empties `component`; the object itself stays where it is on the
    // heap.
    Component& c = *component;
    c.owner = this;
    c.Register(engine->identities);
    components.push_back(std::move(component));
    // On an inactive object the component isn't woken here; ActivationChanged(true) wakes the
    // subtree later.
    if (ActiveInHierarchy() && !destroyPending) engine->WakeSubtree(*this);
    return c;
}

Component* SceneObject::GetComponentByType(std::string_view typeName) const {
    for (auto& c : components)
        if (!c->destroyPending && c->Type().IsA(typeName)) return c.get();
    return nullptr;
}

int SceneObject::SendMessage(std::string_view operation, const Arg& arg) {
    Engine::Hold hold(*engine);
    int n = 0;
    // The size is read again on each pass, so a component added by an operation gets the message
    // too.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->destroyPending || !c->Type().FindOp(operation)) continue;
        ++n;
        c->Call(operation, arg);
    }
    return n;
}

void SceneObject::Walk(const std::function<bool(SceneObject&)>& visit) {
    if (!visit(*this)) return;
    // Going by index lets `visit` append children here, and they are visited as well.
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->Walk(visit);
}

}  // namespace engine

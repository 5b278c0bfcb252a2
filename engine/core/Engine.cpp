#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/SceneContext.h"
#include "spot_version.h"

namespace engine {

Engine::Engine() : resources(log), version(SPOT_VERSION_STRING) {}

Engine::~Engine() {
    // Tear the tree down while every part of the world still exists. Hooks don't run.
    routines.clear();
    roots.clear();
    systems.clear();
}

// ---------------------------------------------------------------- tree

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *obj;
    ++hierarchyVersion;
    if (parent) {
        parent->Adopt(std::move(obj), parent->children.size());
    } else {
        roots.push_back(std::move(obj));
    }
    return ref;
}

SceneObject* Engine::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : roots) {
        if (r->destroyPending || r->name != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (SceneObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject* Engine::FindByName(std::string_view name) const {
    for (auto& r : roots)
        if (SceneObject* f = r->FindDeep(name)) return f;
    return nullptr;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& r : roots)
        r->Walk([&](SceneObject& o) {
            if (o.destroyPending) return false;
            if (o.tag == tag) out.push_back(&o);
            return true;
        });
    return out;
}

void Engine::Destroy(SceneObject& object) {
    if (object.destroyPending) return;
    object.Walk([](SceneObject& o) {
        o.destroyPending = true;
        return true;
    });
    if (!inFrame) {
        DestroyNow(object);
        return;
    }
    destroyObjects.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyPending) return;
    component.destroyPending = true;
    if (!inFrame) {
        TearDown(component);
        auto& list = component.owner->components;
        std::erase_if(list, [&](const auto& c) { return c.get() == &component; });
        return;
    }
    destroyComponents.emplace_back(&component);
}

void Engine::TearDown(Component& c) {
    LeaveUpdateList(c);
    StopRoutines(c);
    if (c.enableCalled) {
        c.enableCalled = false;
        Guard(&c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (c.awoken) Guard(&c, "OnDestroy", [&c] { c.OnDestroy(); });
    c.Unregister();
}

void Engine::TearDown(SceneObject& object) {
    object.Walk([this](SceneObject& o) {
        for (std::size_t i = 0; i < o.components.size(); ++i) {
            Component* c = o.components[i].get();
            LeaveUpdateList(*c);
            StopRoutines(*c);
            if (c->enableCalled) {
                c->enableCalled = false;
                Guard(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
        return true;
    });
    object.Walk([this](SceneObject& o) {
        for (std::size_t i = 0; i < o.components.size(); ++i) {
            Component* c = o.components[i].get();
            c->destroyPending = true;
            if (c->awoken) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
        return true;
    });
}

void Engine::DestroyNow(SceneObject& object) {
    TearDown(object);
    ++hierarchyVersion;
    std::unique_ptr<SceneObject> owned;
    if (object.parent) {
        owned = object.parent->Release(object);
    } else {
        for (auto it = roots.begin(); it != roots.end(); ++it)
            if (it->get() == &object) {
                owned = std::move(*it);
                roots.erase(it);
                break;
            }
    }
    owned.reset();
}

void Engine::RunDestruction() {
    // Hooks may destroy more; keep going until nothing is left.
    while (!destroyComponents.empty() || !destroyObjects.empty()) {
        auto comps = std::move(destroyComponents);
        destroyComponents.clear();
        for (auto& h : comps) {
            Component* c = h.Get();
            if (!c) continue;
            SceneObject* owner = c->owner;
            TearDown(*c);
            std::erase_if(owner->components, [&](const auto& p) { return p.get() == c; });
        }
        auto objs = std::move(destroyObjects);
        destroyObjects.clear();
        for (auto& h : objs)
            if (SceneObject* o = h.Get()) DestroyNow(*o);
    }
}

// ---------------------------------------------------------------- lifecycle

void Engine::WakeSubtree(SceneObject& root) {
    if (building > 0) return;
    WakeNow(root);
}

void Engine::WakeNow(SceneObject& root) {
    root.Walk([this](SceneObject& o) {
        if (!o.activeSelf || o.destroyPending) return false;
        for (std::size_t i = 0; i < o.components.size(); ++i) {
            if (!o.ActiveInHierarchy()) return false;  // a hook turned it off
            Component* c = o.components[i].get();
            if (c->destroyPending) continue;
            if (!c->awoken) {
                c->awoken = true;
                Guard(c, "Awake", [c] { c->Awake(); });
            }
            if (c->enabled && !c->enableCalled && !c->destroyPending && o.ActiveInHierarchy()) {
                c->enableCalled = true;
                Guard(c, "OnEnable", [c] { c->OnEnable(); });
                if (!c->started) QueueStart(*c);
            }
        }
        return true;
    });
}

void Engine::QueueStart(Component& c) { pendingStarts.emplace_back(&c); }

void Engine::RunStarts() {
    auto batch = std::move(pendingStarts);
    pendingStarts.clear();
    for (auto& h : batch) {
        Component* c = h.Get();
        if (!c || c->started || c->destroyPending || !c->enableCalled) continue;
        c->started = true;
        Guard(c, "Start", [c] { c->Start(); });
        if (c->updates && !c->inUpdateList && !c->destroyPending) {
            c->inUpdateList = true;
            updateList.push_back(c);
        }
    }
}

void Engine::RunUpdates() {
    // Entries may be added while this runs (never removed: removal only marks them).
    for (std::size_t i = 0; i < updateList.size(); ++i) {
        Component* c = updateList[i];
        if (!c || !c->enableCalled || !c->started || c->IsDestroyed()) continue;
        Guard(c, "Update", [c] { c->Update(); });
        if (!c->updates && updateList[i] == c) LeaveUpdateList(*c);
    }
    std::erase(updateList, nullptr);
}

void Engine::LeaveUpdateList(Component& c) {
    if (!c.inUpdateList) return;
    c.inUpdateList = false;
    auto it = std::find(updateList.begin(), updateList.end(), &c);
    if (it != updateList.end()) *it = nullptr;
}

// ---------------------------------------------------------------- routines

void Engine::StartRoutine(Component& owner, Routine routine, std::string name) {
    auto r = std::make_unique<Routine>(std::move(routine));
    if (!Guard(&owner, name, [&] { r->Begin(*this); })) return;
    if (r->Done()) return;
    routines.push_back(RoutineEntry{Handle<Component>(&owner), &owner, std::move(name),
                                    std::move(r)});
}

void Engine::StopRoutines(const Component& owner) {
    for (auto& e : routines)
        if (e.ownerKey == &owner) e.stopped = true;
    if (!steppingRoutines) std::erase_if(routines, [](const RoutineEntry& e) { return e.stopped; });
}

std::size_t Engine::RoutineCount() const {
    return static_cast<std::size_t>(std::count_if(
        routines.begin(), routines.end(), [](const RoutineEntry& e) { return !e.stopped; }));
}

void Engine::RunRoutines() {
    steppingRoutines = true;
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (routines[i].stopped) continue;
        Component* owner = routines[i].owner.Get();
        if (!owner || owner->destroyPending) {
            routines[i].stopped = true;
            continue;
        }
        Routine* r = routines[i].routine.get();
        const std::string name = routines[i].name;
        bool finished = false;
        if (!Guard(owner, name, [&] { finished = r->Step(); })) finished = true;
        if (finished) routines[i].stopped = true;
    }
    std::erase_if(routines, [](const RoutineEntry& e) { return e.stopped; });
    steppingRoutines = false;
}

// ---------------------------------------------------------------- frames

void Engine::AddSystem(std::unique_ptr<FrameSystem> system) { systems.push_back(std::move(system)); }

void Engine::Step(float deltaSeconds) {
    inFrame = true;
    ++time.frameCount;
    time.deltaTime = std::max(0.f, deltaSeconds);
    time.time += time.deltaTime;

    input.BeginFrame();
    if (inputSource) inputSource->Poll(input);
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->PointerPhase(*this);
    RunStarts();
    RunUpdates();
    scheduler.RunDue(time.time, time.frameCount);
    RunRoutines();
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->LayoutPhase(*this);
    RunDestruction();
    if (!pendingScene.empty()) {
        const std::string name = std::exchange(pendingScene, {});
        try {
            LoadScene(name);
        } catch (const std::exception& e) {
            log.Exception("LoadScene " + name, e.what());
        }
    }
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->RenderPhase(*this);
    inFrame = false;
    if (afterRender) afterRender(*this);
}

void Engine::ReportException(const Component* who, std::string_view operation,
                             std::string_view what) noexcept {
    try {
        std::string where = who ? who->Label() : std::string("engine");
        where += ".";
        where += operation;
        log.Exception(where, what);
    } catch (...) {
    }
}

// ---------------------------------------------------------------- scenes

void Engine::RequestSceneLoad(std::string name) {
    if (!inFrame) {
        LoadScene(name);
        return;
    }
    pendingScene = std::move(name);
}

void Engine::LoadScene(std::string_view name) {
    auto text = resources.LoadText(name);
    if (!text) throw SceneError("scene '" + std::string(name) + "' not found in the assets");
    Json doc;
    try {
        doc = Json::parse(*text);
    } catch (const std::exception& e) {
        throw SceneError("scene '" + std::string(name) + "' is not valid JSON: " + e.what());
    }
    for (std::size_t i = roots.size(); i-- > 0;) {
        if (i >= roots.size()) continue;
        if (!roots[i]->persistent) DestroyNow(*roots[i]);
    }
    sceneName = std::string(name);
    BuildFromJson(doc, sceneName, nullptr);
}

}  // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneContext.h"
#include "engine/core/SceneLoadJob.h"
#include "spot_version.h"

namespace engine {

// Runs the world: it owns the object tree, steps each frame through its phases, calls the
// component hooks, and destroys objects and switches scenes at points where that can be done.
// Destroy only marks and queues; Settle later empties the queues and answers a pending scene
// switch. Hooks may add, destroy or load at almost any moment, so the loops go by index, queued
// entries are handles, and flags are set before the hook they stand for. QuietSeconds tells after
// a step how long the next one can wait.
Rect Screen::SafeArea() const {
    // Insets that are not numbers, or that leave no room, give the whole screen.
    const float l = std::isfinite(safeLeft) ? std::max(0.f, safeLeft) : 0.f;
    const float t = std::isfinite(safeTop) ? std::max(0.f, safeTop) : 0.f;
    const float r = std::isfinite(safeRight) ? std::max(0.f, safeRight) : 0.f;
    const float b = std::isfinite(safeBottom) ? std::max(0.f, safeBottom) : 0.f;
    const Vec2 size = Size();
    // Less than or just 1 unit left in either direction counts as no room: on a width of 100,
    // insets of 60 and 39 give the whole screen. With 10 left and 10 right the width is 80.
    if (l + r >= size.x - 1.f || t + b >= size.y - 1.f) return {0.f, 0.f, size.x, size.y};
    return {l, b, size.x - l - r, size.y - t - b};
}

namespace {
// Scene switches answered at one safe point before the engine gives up: a scene that asks
// for another while it wakes, and so on, would otherwise never let the caller go on.
constexpr int kMaxSwitchesAtOnce = 8;
}  // namespace

Engine::Engine() : resources(log), version(SPOT_VERSION_STRING) {}

void Engine::Shutdown() {
    // Held for the whole teardown, as in Settle, so that what hooks ask for joins these rounds.
    ++holds;
    // OnDestroy hooks may make objects of their own; a few rounds take those too.
    for (int round = 0; round < 4 && !roots.empty(); ++round) {
        // Goes from the last root to the first and tests the index again, since a hook may have
        // removed other roots meanwhile.
        for (std::size_t i = roots.size(); i-- > 0;)
            if (i < roots.size()) DestroyNow(*roots[i]);
        RunDestruction();
    }
    pendingSwitch.reset();
    AbandonSceneLoads("the world ended before it was active");
    --holds;
}

Engine::~Engine() {
    // Tear the tree down while every part of the world still exists. Hooks don't run.
    AbandonSceneLoads("the world ended before it was active");
    // Routines go before the components that own them.
    routines.clear();
    roots.clear();
    systems.clear();
}

// ---------------------------------------------------------------- tree

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *obj;
    // QuietSeconds compares this with the count noted at the start of the step, so a new object
    // keeps the world from resting.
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
    // "/UI/Panel/Ok" looks for a root named "UI" and asks it for "Panel/Ok". Without a slash the
    // whole path is the root's name.
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : roots) {
        if (r->destroyPending || r->name != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name, so a miss below one goes on to the next.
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
    // The whole subtree is marked at once, so searches and updates pass over it from now on,
    // though it is freed later.
    object.Walk([](SceneObject& o) {
        o.destroyPending = true;
        return true;
    });
    // Only the top object is queued, as DestroyNow takes everything below it.
    destroyObjects.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyPending) return;
    component.destroyPending = true;
    destroyComponents.emplace_back(&component);
}

void Engine::TearDown(Component& c) {
    // Updates and routines end before the hooks run, so neither reaches the component after
    // OnDisable.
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
    // Two passes: every component of the subtree gets OnDisable before the first OnDestroy runs,
    // so an OnDestroy hook finds its neighbours disabled but still there.
    object.Walk([this](SceneObject& o) {
        for (std::size_t i = 0; i < o.components.size(); ++i) {
            Component* c = o.components[i].get();
            LeaveUpdateList(*c);
            StopRoutines(*c);
            if (c->enableCalled) {
                // Cleared first, so that a SetEnabled(false) inside the hook doesn't run OnDisable
                // again.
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
    Hold hold(*this);
    TearDown(object);
    ++hierarchyVersion;
    // Ownership is taken out of the tree first, so the list of roots or children is whole again by
    // the time the object is freed.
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
        // The batch is moved out because hooks run below may queue more; those land in the emptied
        // list and are taken by the next round.
        auto comps = std::move(destroyComponents);
        destroyComponents.clear();
        for (auto& h : comps) {
            Component* c = h.Get();
            // The handle is empty when the component has already gone, for instance with its
            // object.
            if (!c) continue;
            SceneObject* owner = c->owner;
            TearDown(*c);
            // Frees the component. It is looked up by address, as hooks may have changed the list
            // since.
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
    // While a scene is being built, objects stay asleep, so that Awake doesn't see fields or
    // references not yet set.
    if (building > 0) return;
    WakeNow(root);
}

void Engine::WakeNow(SceneObject& root) {
    Hold hold(*this);
    root.Walk([this](SceneObject& o) {
        if (!o.activeSelf || o.destroyPending) return false;
        for (std::size_t i = 0; i < o.components.size(); ++i) {
            // A hook turned it off or destroyed it.
            if (!o.ActiveInHierarchy() || o.destroyPending) return false;
            Component* c = o.components[i].get();
            if (c->destroyPending) continue;
            if (!c->awoken) {
                // Set before the call, so a second wake started from inside Awake doesn't run it
                // again.
                c->awoken = true;
                Guard(c, "Awake", [c] { c->Awake(); });
            }
            // All tested anew after Awake, which may have disabled or destroyed the component, or
            // switched it off and on so that OnEnable has already run.
            if (c->enabled && !c->enableCalled && !c->destroyPending && o.ActiveInHierarchy()) {
                c->enableCalled = true;
                Guard(c, "OnEnable", [c] { c->OnEnable(); });
                if (!c->started) QueueStart(*c);
            }
        }
        return true;
    });
}

void Engine::QueueStart(Component& c) {
    pendingStarts.emplace_back(&c);
}

void Engine::RunStarts() {
    // Components enabled by a Start hook go into the emptied queue and start in the next step.
    auto batch = std::move(pendingStarts);
    pendingStarts.clear();
    for (auto& h : batch) {
        Component* c = h.Get();
        // Disabling and enabling before the first step queues a component twice; `started` drops
        // the second entry. One disabled by now is dropped too, and queued again when it is next
        // enabled.
        if (!c || c->started || c->destroyPending || !c->enableCalled) continue;
        c->started = true;
        Guard(c, "Start", [c] { c->Start(); });
        // Every component enters the list once; if it has only the base Update, that call clears
        // `updates` and RunUpdates takes it out.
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
        // The slot is compared because the hook may already have taken the component out of the
        // list.
        if (!c->updates && updateList[i] == c) LeaveUpdateList(*c);
    }
    std::erase(updateList, nullptr);
}

void Engine::LeaveUpdateList(Component& c) {
    if (!c.inUpdateList) return;
    c.inUpdateList = false;
    auto it = std::find(updateList.begin(), updateList.end(), &c);
    // The slot is emptied, not erased, so that the index in a running RunUpdates still fits; the
    // gaps are closed at its end.
    if (it != updateList.end()) *it = nullptr;
}

// ---------------------------------------------------------------- routines

void Engine::StartRoutine(Component& owner, Routine routine, std::string name) {
    auto r = std::make_unique<Routine>(std::move(routine));
    // The first part of the routine runs right here. One that throws or finishes in it is never
    // stored.
    if (!Guard(&owner, name, [&] { r->Begin(*this); })) return;
    if (r->Done()) return;
    routines.push_back(
        RoutineEntry{Handle<Component>(&owner), &owner, std::move(name), std::move(r)});
}

void Engine::StopRoutines(const Component& owner) {
    for (auto& e : routines)
        if (e.ownerKey == &owner) e.stopped = true;
    // During RunRoutines entries are only marked, since erasing would shift the list under its
    // index and could free the routine that is running.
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
        if (!owner || owner->IsDestroyed()) {
            routines[i].stopped = true;
            continue;
        }
        // The pointer and the copied name stay good if the routine starts another and the list has
        // to grow; a reference to the entry would not.
        Routine* r = routines[i].routine.get();
        const std::string name = routines[i].name;
        bool finished = false;
        // A routine that threw counts as finished and is not stepped again.
        if (!Guard(owner, name, [&] { finished = r->Step(); })) finished = true;
        if (finished) routines[i].stopped = true;
    }
    std::erase_if(routines, [](const RoutineEntry& e) { return e.stopped; });
    steppingRoutines = false;
}

// ---------------------------------------------------------------- frames

void Engine::AddSystem(std::unique_ptr<FrameSystem> system) {
    systems.push_back(std::move(system));
}

void Engine::Step(float deltaSeconds) {
    log.WritePosted();  // what workers handed over since the last step
    inFrame = true;
    ++time.frameCount;
    // Noted before any phase runs, so that whatever the step creates or removes shows in
    // QuietSeconds.
    hierarchyAtStep = hierarchyVersion;
    pictureChanged = false;
    // A negative step counts as 0, so game time never runs backwards.
    time.deltaTime = std::max(0.f, deltaSeconds);
    time.time += time.deltaTime;

    input.BeginFrame();
    if (inputSource) inputSource->Poll(input);
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->PointerPhase(*this);
    // Starts come before updates, so a component gets its Start and its first Update in the same
    // step.
    RunStarts();
    RunUpdates();
    scheduler.RunDue(time.time, time.frameCount);
    RunRoutines();
    RunSceneLoads();
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->LayoutPhase(*this);
    // Comes before rendering, so that what was destroyed during the step is gone from the tree
    // when it is drawn.
    Settle();
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->RenderPhase(*this);
    inFrame = false;
    if (afterRender) afterRender(*this);
}

double Engine::QuietSeconds() const {
    if (pictureChanged || hierarchyVersion != hierarchyAtStep || !input.Empty()) return 0.0;
    // Work already queued needs a step at once, whatever the clock says.
    if (!pendingStarts.empty() || !destroyObjects.empty() || !destroyComponents.empty() ||
        pendingSwitch || !loads.empty() || RoutineCount() > 0)
        return 0.0;
    for (const Component* c : updateList)
        if (c && c->enableCalled && c->started && !c->IsDestroyed() && c->Moving()) return 0.0;
    // Infinity means that nothing is due. At time 10 with a call due at 12.5 the answer is 2.5, or
    // 1 if the input source is quiet for only 1 second.
    double quiet = std::numeric_limits<double>::infinity();
    if (const auto due = scheduler.NextDue()) quiet = std::max(0.0, *due - time.time);
    if (inputSource) quiet = std::min(quiet, std::max(0.0, inputSource->QuietSeconds(time.time)));
    return quiet;
}

void Engine::ReportException(const Component* who, std::string_view operation,
                             std::string_view what) noexcept {
    // Building the text or logging it can throw too, and an exception leaving a noexcept function
    // would end the program.
    try {
        std::string where = who ? who->Label() : std::string("engine");
        where += ".";
        where += operation;
        log.Exception(where, what);
    } catch (...) {
    }
}

// ---------------------------------------------------------------- scenes

namespace {

Json ReadScene(const Resources& resources, std::string_view name) {
    auto text = resources.LoadText(name);
    if (!text) throw SceneError("scene '" + std::string(name) + "' not found in the assets");
    try {
        return Json::parse(*text);
    } catch (const std::exception& e) {
        // Names the file too: a damaged scene file is what the player has to find.
        const auto path = resources.PathOf(name);
        throw SceneError("scene '" + std::string(name) + "'" +
                         (path ? " (" + path->string() + ")" : std::string()) +
                         " is not valid JSON: " + e.what());
    }
}

}  // namespace

void Engine::RequestSceneLoad(std::string name) {
    // Keeps only the name, so a missing or damaged file shows when Settle reads it. A later
    // request replaces one still waiting.
    pendingSwitch = PendingSwitch{std::move(name), std::nullopt};
    if (!Deferring()) Settle();
}

void Engine::LoadScene(std::string_view name) {
    // Read before anything else, so the caller gets the error even when the switch is put off, and
    // the old scene is still whole.
    Json doc = ReadScene(resources, name);
    if (Deferring()) {
        pendingSwitch = PendingSwitch{std::string(name), std::move(doc)};
        return;
    }
    SwitchScene(std::string(name), doc);
}

void Engine::SwitchScene(const std::string& name, const Json& doc) {
    Hold hold(*this);
    for (std::size_t i = roots.size(); i-- > 0;) {
        if (i >= roots.size()) continue;
        // Persistent roots live on into the new scene.
        if (!roots[i]->persistent) DestroyNow(*roots[i]);
    }
    sceneName = name;
    // The old scene is gone by now, so an error while building doesn't bring it back.
    BuildFromJson(doc, sceneName, nullptr);
}

void Engine::Settle() noexcept {
    // A hook below may ask for a scene and so come back here; it only leaves its request, which
    // the running loop picks up.
    if (settling) return;
    settling = true;
    ++holds;  // what the hooks below destroy joins this round
    int switches = 0;
    for (;;) {
        // Outside a frame step whoever called may hold what was destroyed: the next step's
        // end tears it down. Instantiate freed a copy that destroyed itself in Awake before
        // returning it.
        if (inFrame) RunDestruction();
        if (!pendingSwitch) break;
        PendingSwitch next = std::move(*pendingSwitch);
        // Emptied before the load, so that a request made by the new scene's hooks is kept for the
        // next turn.
        pendingSwitch.reset();
        // Eight switches go through; the ninth is logged and dropped, and the loop goes round once
        // more to finish any destruction.
        if (++switches > kMaxSwitchesAtOnce) {
            log.Error("scenes kept switching while they loaded; '" + next.name + "' is not loaded");
            continue;
        }
        try {
            // LoadScene has already parsed its document; a plain request has only a name.
            if (!next.doc) next.doc = ReadScene(resources, next.name);
            SwitchScene(next.name, *next.doc);
        } catch (const std::exception& e) {
            log.Exception("LoadScene " + next.name, e.what());
            NotifySceneFailure(next.name, e.what());
        }
    }
    --holds;
    settling = false;
}

}  // namespace engine

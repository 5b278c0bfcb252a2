// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneContext.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Services.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

struct SceneLoadJob;

struct Time {
    float deltaTime = 0.f;         // seconds, length of the last frame
    double time = 0.0;             // seconds since the world started (sum of frame lengths)
    std::uint64_t frameCount = 0;  // frame steps begun
};

struct Screen {
    int width = 720;
    int height = 1280;
    float dpi = 320.f;
    // Sleep time-out: -1 never sleep, -2 system setting (the device's own values).
    int sleepTimeout = -2;
    bool fullScreen = false;
    // Pixels along each edge that the device keeps for itself (a notch, rounded corners, a
    // gesture bar): the user interface stays inside; the background still fills them.
    float safeLeft = 0.f, safeTop = 0.f, safeRight = 0.f, safeBottom = 0.f;
    Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // The part of the screen the device leaves to the game (origin lower-left, y up); never
    // smaller than one pixel across.
    Rect SafeArea() const;
};

// A part of the engine that runs at fixed points of every frame (the UI layer: pointer events,
// layout, render pass). Systems run in the order they were added.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void PointerPhase(Engine&) {}
    virtual void LayoutPhase(Engine&) {}
    virtual void RenderPhase(Engine&) {}
};

// One world: the scene tree, its clock, log, random numbers, input, resources, scheduler,
// routines and services. Tests build several independent worlds.
//
// One frame step, in this order:
//   input -> pointer events -> Start of new components -> Update -> due delayed calls ->
//   routine steps -> a slice of a background scene load (or its activation) -> layout ->
//   deferred destruction (and a requested scene load) -> render
//
// Destruction and scene switches never happen while the component that asked for them runs:
// inside a frame step they wait for its end; outside one (the first scene's load, a SetActive
// or AddComponent from code) they wait for the end of the engine work that ran the hook.
class Engine {
public:
    Engine();
    // Frees what is left without running hooks: call Shutdown first where components may
    // still reach devices or services.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    IdentityTable identities;  // first: outlives every object
    Log log;
    Time time;
    Screen screen;
    Random random;
    // The particle effects' own numbers: how an effect is tuned never changes the game's
    // draws (a hint's difference, a miss mark's angle), so a run repeats whatever the effects.
    Random effectsRandom;
    Input input;
    Resources resources;
    TypeRegistry types;
    Scheduler scheduler;
    Services services;
    std::string version;  // the application's version string
    InputSource* inputSource = nullptr;
    // Grows with every change of the tree's shape: activity, parents, sibling order, objects
    // made or removed. Lets the UI layer keep layouts across frames while nothing changed.
    std::uint64_t hierarchyVersion = 0;

    // ---- the scene tree ----
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
    // "/Root/Child" or "Root/Child" from the roots.
    SceneObject* Find(std::string_view path) const;
    // The first object, depth first over all roots, with that name (active or not).
    SceneObject* FindByName(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // Marks the object (or component) at once: from then on it reads as destroyed (no hooks,
    // found by no search). It is torn down at the end of the frame step, the one running or,
    // outside a frame step, the next one (or at Shutdown): one safe point, wherever the call
    // comes from, so that no reference anybody holds is freed under them.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Copies a subtree with its components and fields; references inside the subtree point
    // into the copy. The copy is woken like a freshly loaded scene. A copy that destroys
    // itself while it wakes is returned marked as destroyed and goes at the safe point.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent);

    // ---- scenes ----
    // Replaces the current scene's roots that are not persistent with the scene file named
    // `name` (a resource). The file is read and parsed now: a missing or malformed file throws
    // SceneError naming it. The switch happens now when nothing runs; inside a frame step (or
    // a hook run outside one) at the end of it, where a file that cannot be built is logged.
    void LoadScene(std::string_view name);
    // As LoadScene, but never throws: every problem is logged when the switch happens.
    void RequestSceneLoad(std::string name);
    const std::string& SceneName() const { return sceneName; }

    // Loads the scene file `name` while frames go on: read and parsed off the frame (see
    // sceneLoadSettings), its objects built outside the tree in slices of at most
    // sceneLoadSettings.sliceMilliseconds per frame step, then activated in one step: the
    // current scene's roots that are not persistent go and the new ones wake. Loads run one
    // after another in the order asked. A load that fails leaves the current scene as it is,
    // logs an error naming the file, and calls sceneLoadFailed.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string name);
    // Background loads not yet active (or failed).
    std::size_t SceneLoadsInFlight() const { return loads.size(); }
    SceneLoadSettings sceneLoadSettings;
    // Told about every scene that could not be loaded or switched to, with the error (which
    // names the file): background loads, and switches at the end of a frame step.
    std::function<void(const std::string& scene, const std::string& error)> sceneLoadFailed;

    // ---- frames ----
    void AddSystem(std::unique_ptr<FrameSystem> system);
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    void Step(float deltaSeconds);
    bool InFrame() const { return inFrame; }
    // Ends the world while the devices it uses (audio, renderer, host) still exist: every root,
    // persistent ones too, is torn down with OnDisable and OnDestroy, and a scene switch asked
    // for meanwhile is dropped. The owner calls it before it takes its devices away.
    void Shutdown();
    // Called with every frame's render phase finished (screenshots, frame pacing).
    std::function<void(Engine&)> afterRender;

    // ---- quiet frames ----
    // Set by each frame step's render phase: true when its picture differs from the last one
    // drawn, which the platform then presents; false when it would look the same (or nothing
    // drew at all), and the screen keeps the last picture.
    bool pictureChanged = false;
    // After a frame step: seconds of world time during which the world stays as it is unless
    // input or a call from outside comes (a host's message, a download). 0 when the next
    // frame step may change something by itself: the picture just changed, a component is at
    // work (Component::Moving: a fade, an animation, a running clock), a routine, a scene load,
    // something to start or destroy, input in hand. Otherwise the time until the next delayed
    // call falls due or the input source has input again; infinity when nothing is waited for.
    // The platform sleeps that long (or until an event), then steps once by the time slept.
    double QuietSeconds() const;

    // ---- routines ----
    void StartRoutine(Component& owner, Routine routine, std::string name);
    void StopRoutines(const Component& owner);
    std::size_t RoutineCount() const;

    // ---- the exception boundary ----
    // Runs `fn`; an exception is logged as an exception entry naming the component and the
    // operation, and the frame goes on. Returns false when it threw. What `fn` destroys waits
    // until it has returned.
    template <class F>
    bool Guard(const Component* who, std::string_view operation, F&& fn) noexcept {
        Hold hold(*this);
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            ReportException(who, operation, e.what());
        } catch (...) {
            ReportException(who, operation, "unknown exception");
        }
        return false;
    }
    void ReportException(const Component* who, std::string_view operation,
                         std::string_view what) noexcept;

    // ---- used by scene objects and components ----
    // Wakes the inactive-until-now components of an active subtree (Awake, OnEnable).
    void WakeSubtree(SceneObject& root);
    void QueueStart(Component& c);
    std::vector<SceneObject*> BuildFromJson(const Json& doc, const std::string& source,
                                            SceneObject* parent);

private:
    friend class SceneObject;
    friend class Component;
    friend class Event;
    friend class SceneBuild;

    // While one lives, scene switches are queued; the last one to go (outside a frame step)
    // carries them out.
    class Hold {
    public:
        explicit Hold(Engine& engine) noexcept : engine(engine) { ++engine.holds; }
        ~Hold() {
            if (--engine.holds == 0 && !engine.inFrame) engine.Settle();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        Engine& engine;
    };
    bool Deferring() const { return inFrame || holds > 0; }
    // The safe point: queued destruction (at the end of a frame step), then queued scene
    // switches, until nothing is left.
    void Settle() noexcept;
    void SwitchScene(const std::string& name, const Json& doc);
    void NotifySceneFailure(const std::string& scene, const std::string& error) noexcept;
    void RunSceneLoads();
    void ActivateLoadedScene();
    void AbandonSceneLoads(const std::string& why);

    void WakeNow(SceneObject& root);
    // One object of a scene file, without its children: under `parent`, or with none into
    // `staging` (outside the tree) when given, else a root.
    SceneObject& BuildObject(const Json& node, LoadContext& ctx, SceneObject* parent,
                             std::vector<std::unique_ptr<SceneObject>>* staging);
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunDestruction();
    void DestroyNow(SceneObject& object);
    void TearDown(SceneObject& object);
    void TearDown(Component& component);

    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<std::unique_ptr<FrameSystem>> systems;
    std::vector<Handle<Component>> pendingStarts;
    // Started components that have something to do each frame, in the order they started.
    std::vector<Component*> updateList;
    void LeaveUpdateList(Component& c);
    std::vector<Handle<SceneObject>> destroyObjects;
    std::vector<Handle<Component>> destroyComponents;
    struct RoutineEntry {
        Handle<Component> owner;
        const Component* ownerKey;
        std::string name;
        std::unique_ptr<Routine> routine;
        bool stopped = false;
    };
    std::vector<RoutineEntry> routines;
    std::string sceneName;
    struct PendingSwitch {
        std::string name;
        std::optional<Json> doc;  // parsed already (LoadScene), or read at the switch
    };
    std::optional<PendingSwitch> pendingSwitch;
    std::deque<std::unique_ptr<SceneLoadJob>> loads;
    int holds = 0;
    bool settling = false;
    bool inFrame = false;
    int building = 0;  // scene files being built: components wait to wake
    bool steppingRoutines = false;
    std::uint64_t hierarchyAtStep = 0;  // hierarchyVersion as the last frame step began
};

}  // namespace engine

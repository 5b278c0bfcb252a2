// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <thread>

namespace engine {

// How scenes load in the background (Engine::LoadSceneAsync).
struct SceneLoadSettings {
    // Read and parse the scene file on a worker thread. Off (a platform without threads, such
    // as the web build), the main thread reads and parses it in slices, as it builds.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    bool useThreads = false;
#else
    bool useThreads = true;
#endif
    // Main-thread time each frame step gives a load (building objects, and reading and parsing
    // without threads). Each step does at least one object's worth, however small this is.
    float sliceMilliseconds = 4.f;
    // Under a virtual clock (headless runs, tests) frames cost no time: a frame step waits for
    // the worker's file rather than stepping on without it, so a load takes a number of frames
    // that does not depend on how busy the machine is while the file is read.
    bool waitForWorker = false;
    // Starts the worker thread (unset: a std::thread). It may throw std::system_error when no
    // thread can be had; the main thread then reads and parses the file in slices.
    std::function<std::thread(std::function<void()>)> startWorker;
};

// A scene loading in the background: what LoadSceneAsync hands back. A routine may `co_await`
// it (or the shared_ptr to it): it resumes once IsDone().
//
// Progress() is the raw progress: from 0 while the file is read and parsed and its objects
// built, up to exactly 0.9 once everything is built and only the activation waits; 1 once the
// new scene is active. With allowSceneActivation false the load holds at 0.9; set it true and
// the new scene becomes active at the end of that frame step, all of it in that one step.
class SceneLoadOperation {
public:
    static constexpr float kLoadedProgress = 0.9f;

    explicit SceneLoadOperation(std::string scene) : scene(std::move(scene)) {}

    // Read by the engine every frame step while the scene is loaded and waiting.
    bool allowSceneActivation = true;

    const std::string& SceneName() const { return scene; }
    float Progress() const { return progress; }
    // Active, or failed.
    bool IsDone() const { return done; }
    bool Failed() const { return !error.empty(); }
    // The SceneError of a load that failed: it names the file, the object and the field.
    const std::string& Error() const { return error; }

private:
    friend class Engine;

    std::string scene;
    float progress = 0.f;
    bool done = false;
    std::string error;
};

}  // namespace engine

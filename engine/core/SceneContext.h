// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

// A scene file that cannot be built. The message names the file, the object and the field.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a field codec may use while a scene file (or a copy of a template) is being built.
class LoadContext {
public:
    LoadContext(Engine& engine, std::string source) : engine(&engine), source(std::move(source)) {}

    Engine& GetEngine() const { return *engine; }
    const std::string& Source() const { return source; }
    // The object whose component is being read; references are relative to it.
    SceneObject* Current() const { return current; }
    void SetCurrent(SceneObject* object, std::string where) {
        current = object;
        location = std::move(where);
    }
    // "file: object /A/B, LogicController.field", for messages.
    const std::string& Location() const { return location; }

    // Runs `step` once the whole tree exists (references to objects built later).
    void Defer(std::function<void()> step);
    void RunDeferred() { RunDeferred(std::chrono::steady_clock::time_point::max()); }
    // Runs deferred steps, at least one, until `deadline` has passed. True when none is left.
    bool RunDeferred(std::chrono::steady_clock::time_point deadline);
    std::size_t DeferredCount() const { return deferred.size(); }
    std::size_t DeferredDone() const { return nextDeferred; }

    // Roots made by this build that are not in the tree yet: absolute paths look among them
    // first. With `persistentOnly`, they then look only among the tree's persistent roots (the
    // others are about to be replaced).
    void SetStagedRoots(const std::vector<std::unique_ptr<SceneObject>>* roots,
                        bool persistentOnly) {
        staged = roots;
        onlyPersistent = persistentOnly;
    }

    // Resolves a path: "/Root/Child" from the roots, "Child/Grand", "." and ".." from `from`.
    // Throws SceneError naming the location when nothing is there.
    SceneObject& ResolveObject(SceneObject& from, const std::string& path) const;
    [[noreturn]] void Fail(const std::string& what) const;

private:
    Engine* engine;
    std::string source;
    SceneObject* current = nullptr;
    std::string location;
    std::vector<std::function<void()>> deferred;
    std::size_t nextDeferred = 0;
    const std::vector<std::unique_ptr<SceneObject>>* staged = nullptr;
    bool onlyPersistent = false;
};

// What a field codec may use while a subtree is written out (to copy a template).
class SaveContext {
public:
    explicit SaveContext(const SceneObject* subtreeRoot) : subtreeRoot(subtreeRoot) {}
    void SetCurrent(const SceneObject* object) { current = object; }
    // A path that finds `target` again from the copy: relative when inside the subtree
    // being written, absolute otherwise.
    std::string PathFor(const SceneObject& target) const;

private:
    const SceneObject* subtreeRoot;
    const SceneObject* current = nullptr;
};

}  // namespace engine

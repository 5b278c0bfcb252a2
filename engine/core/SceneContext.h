#pragma once

#include <functional>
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
    void RunDeferred();

    // Resolves a path: "/Root/Child" from the roots, "Child/Grand", "." and ".." from `from`.
    // Throws SceneError naming the location when nothing is there.
    SceneObject& ResolveObject(SceneObject& from, const std::string& path) const;
    [[noreturn]] void Fail(const std::string& what) const;

    // Where the builder records the top-level objects it makes (engine use).
    std::vector<SceneObject*>* built = nullptr;

private:
    Engine* engine;
    std::string source;
    SceneObject* current = nullptr;
    std::string location;
    std::vector<std::function<void()>> deferred;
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

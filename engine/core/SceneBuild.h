// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneContext.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Engine;
class SceneObject;

// The objects of one scene file (or copy of a template), built a slice at a time: the objects
// depth first, then the references between them and the checks of their bindings. Nothing
// wakes here; the caller wakes what was built once it is placed.
//
// With a parent, the top-level objects go under it as they are made. Without one they are
// staged outside the tree (no Find, no frame sees them) until the caller takes them; absolute
// paths then resolve among the staged roots first. A scene that replaces the current one
// (`replacing`) resolves the rest among the persistent roots only, since the others will go.
class SceneBuild {
public:
    using Clock = std::chrono::steady_clock;

    // Objects nested deeper than this fail the build: every walk of the tree recurses, and a
    // few thousand levels overflow the stack (docs/limits.md).
    static constexpr int kMaxDepth = 100;
    // Arrays and objects nested deeper than this in the file fail it too (each level of objects
    // takes two: the object and its "children").
    static constexpr int kMaxJsonDepth = 2 * kMaxDepth + 32;

    // `doc` must outlive the build. Throws SceneError when it holds no list of objects.
    SceneBuild(Engine& engine, const Json& doc, std::string source, SceneObject* parent,
               bool replacing = false);
    // What a build that failed or was abandoned made is destroyed (nothing of it woke).
    ~SceneBuild();
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

    // Builds until `deadline` has passed, at least one object or reference per call. True once
    // everything is built. Throws SceneError, naming the file, the object and the field, and
    // leaves nothing of the file behind.
    bool Step(Clock::time_point deadline);
    // The whole build at once.
    void Run() { Step(Clock::time_point::max()); }
    bool Done() const { return done; }
    // 0 to 1: objects made, then references resolved.
    float Fraction() const;

    // The top-level objects in file order.
    const std::vector<SceneObject*>& Tops() const { return tops; }
    // The built objects stay: the staged roots are handed over (empty with a parent).
    std::vector<std::unique_ptr<SceneObject>> Keep();

private:
    struct Work {
        const Json* node;
        SceneObject* parent;  // null: a top-level object
        int depth = 1;        // 1: a top-level object
    };

    void MakeOne();
    void Discard();

    Engine& engine;
    Json single;  // a file that is one object
    LoadContext ctx;
    SceneObject* parent;
    std::vector<Work> work;  // a stack: the next object last
    std::vector<std::unique_ptr<SceneObject>> staged;
    std::vector<SceneObject*> tops;
    std::size_t total = 0;
    std::size_t made = 0;
    bool objectsDone = false;
    bool done = false;
    bool kept = false;
};

}  // namespace engine

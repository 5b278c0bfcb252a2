// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The engine's side of one background scene load (engine use only).

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/JsonSlices.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/SceneLoad.h"

namespace engine {

struct SceneLoadJob {
    // Filled by the worker thread; read by the main thread once `ready`.
    struct Parsed {
        std::mutex mutex;
        bool ready = false;
        std::optional<Json> doc;
        std::string error;
    };

    explicit SceneLoadJob(std::string name)
        : name(name), op(std::make_shared<SceneLoadOperation>(std::move(name))) {}
    ~SceneLoadJob() {
        if (worker.joinable()) worker.join();
    }
    SceneLoadJob(const SceneLoadJob&) = delete;
    SceneLoadJob& operator=(const SceneLoadJob&) = delete;

    std::string name;
    std::shared_ptr<SceneLoadOperation> op;

    // The file: its path, or its text when the resource is in memory.
    std::optional<std::filesystem::path> path;
    std::string text;

    // With threads: reading and parsing on a worker.
    std::shared_ptr<Parsed> parsed;
    std::thread worker;

    // Without threads: the file read, then parsed, a slice at a time.
    std::ifstream file;
    std::size_t fileSize = 0;
    bool fileRead = false;
    std::unique_ptr<JsonSlices> slices;

    std::unique_ptr<Json> doc;
    std::unique_ptr<SceneBuild> build;
};

}  // namespace engine

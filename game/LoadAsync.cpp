// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/LoadAsync.h"

#include <algorithm>

#include "engine/core/Compat.h"
#include "engine/core/Engine.h"

namespace spotfive {

void LoadAsync::Describe(engine::TypeInfo<LoadAsync>&) {}

void LoadAsync::Start() {
    GetEngine().LoadSceneAsync(kMainScene);
}

std::string LoadAsync::ProgressLine(float percent) {
    char number[32];
    const auto end = engine::ToChars(number, number + sizeof number, percent).ptr;
    return "Loading progress: " + std::string(number, end) + "%";
}

engine::Routine LoadAsync::AsynchronousLoad(std::string scene) {
    // Runs when the routine is started: the world outlives it, this component may not (the
    // load it starts replaces the scene this component is in).
    engine::Engine& engine = GetEngine();
    co_await engine::NextFrame{};

    auto load = engine.LoadSceneAsync(scene);
    load->allowSceneActivation = false;
    float progress = 0.f;
    for (;;) {
        if (load->IsDone()) co_return;
        const float raw = load->Progress();
        progress = std::clamp(raw / engine::SceneLoadOperation::kLoadedProgress, 0.f, 1.f);
        engine.log.Info(ProgressLine(progress * 100.f));
        if (raw == engine::SceneLoadOperation::kLoadedProgress) load->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}

}  // namespace spotfive

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameProbe.h"

#include "engine/core/Engine.h"
#include "game/LogicController.h"

namespace spotfive {

std::optional<std::string> GameScreenState(engine::Engine& world) {
    for (const auto& root : world.Roots()) {
        if (root->IsDestroyed()) continue;
        // Inactive objects too: a script may ask while the controller's object is hidden.
        if (const LogicController* logic = root->GetComponentInChildren<LogicController>(true))
            return std::string(StateName(logic->GetViewState()));
    }
    return std::nullopt;
}

std::shared_ptr<SceneProbe> MakeGameProbe(engine::Engine& world) {
    auto probe = std::make_shared<SceneProbe>();
    engine::Engine* w = &world;
    probe->screenState = [w] { return GameScreenState(*w); };
    return probe;
}

}  // namespace spotfive
